/*
 * Counts scaled time down at each update and retires its object once the count is below zero.
 */
#include "scripts/DestroyGameobject.h"

#include "levelgen/Play.h"

#include "quorl/Debug.h"
#include "quorl/GameObject.h"
#include "quorl/Time.h"

DestroyGameobject::DestroyGameobject(double seconds) : timeLeft(seconds) {}

void DestroyGameobject::OnUpdate() {
    timeLeft -= quorl::Time::ScaledDeltaTime();
    // Exactly zero still waits: 0.5 seconds at 0.25 a frame ends on the third update.
    if (timeLeft >= 0.0) {
        return;
    }
    const auto self = GameObject().lock();
    if (!self) {
        QUORL_LOG_ERROR("Timed object no longer exists");
        return;
    }
    levelgen::Retire(self);
}
