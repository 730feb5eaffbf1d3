#include "scripts/EnemyMovement.h"

#include "GameManager.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/EnemySteering.h"

#include "quorl/Animator.h"
#include "quorl/RigidBody.h"
#include "quorl/Time.h"

void EnemyMovement::OnUpdate() {
    if (startDelay > 0.0) {
        startDelay -= quorl::Time::ScaledDeltaTime();
        return;
    }
    const auto player = GameManager::Instance()->Player();
    const auto self = GameObject().lock();
    if (!player || !self) {
        return;
    }
    const auto stats = self->GetComponent<CharacterStatsComponent>();
    const auto body = self->GetComponent<quorl::RigidBody>();
    if (!stats || !body) {
        return;
    }
    const auto applied = EnemySteering::Chase(*self, *player, stats->movementSpeed, *body);
    const auto animator = self->GetComponent<quorl::Animator>();
    if (!applied || !animator) {
        return;
    }
    EnemySteering::ShowWalking(*animator, *applied);
    EnemySteering::Face(*animator, *applied);
}
