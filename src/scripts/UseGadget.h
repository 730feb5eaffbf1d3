#pragma once

#include "quorl/BehaviourScript.h"

// On the player: the stock of tennis-ball bombs. Space throws one just below the player while any
// are left; every change of the stock is sent as events::TennisBallBombCountEvent.
class UseGadget : public quorl::BehaviourScript {
public:
    // How far below the thrower's position a ball lands, in pixels.
    static constexpr double THROW_OFFSET_Y = 25.0;

    explicit UseGadget(int count) : maxCount(count), count(count) {}

    // A full stock again, announced.
    void Reset();
    void OnUpdate() override;

    const int maxCount;
    int count;

private:
    void AnnounceCount() const;
};
