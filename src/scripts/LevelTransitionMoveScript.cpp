/*
 * Adds a rightward force to its object's body each update, sized by frame time: 0.01 seconds give
 * 480.
 */
#include "scripts/LevelTransitionMoveScript.h"

#include "quorl/GameObject.h"
#include "quorl/RigidBody.h"
#include "quorl/Time.h"

void LevelTransitionMoveScript::OnUpdate() {
    const auto owner = GameObject().lock();
    if (!owner) {
        return;
    }
    if (const auto body = owner->GetComponent<quorl::RigidBody>()) {
        body->AddForce({quorl::Time::DeltaTime() * PUSH_PER_SECOND, 0});
    }
}
