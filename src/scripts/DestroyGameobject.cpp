#include "scripts/DestroyGameobject.h"

#include "levelgen/Play.h"
#include "scripts/CurrentRoom.h"

#include "quorl/Debug.h"
#include "quorl/GameObject.h"
#include "quorl/Time.h"

DestroyGameobject::DestroyGameobject(double seconds) : timeLeft(seconds) {}

void DestroyGameobject::OnUpdate() {
    timeLeft -= quorl::Time::ScaledDeltaTime();
    if (timeLeft >= 0.0) {
        return;
    }
    const auto self = GameObject().lock();
    if (!self) {
        QUORL_LOG_ERROR("Timed object no longer exists");
        return;
    }
    // Its scene was popped earlier in this frame: the object goes with the scene.
    if (!levelgen::InPlay(self)) {
        return;
    }
    CurrentRoom::Remove(self);
    quorl::GameObject::Destroy(self);
}
