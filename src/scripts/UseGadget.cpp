/*
 * Turns a press of Space into a thrown bomb and keeps the remaining stock. OnUpdate creates the
 * ball, places it, enters it into the level and only then charges the stock.
 */
#include "scripts/UseGadget.h"

#include "events/Events.h"
#include "events/Send.h"
#include "levelgen/DataTables.h"
#include "levelgen/Play.h"
#include "scripts/TennisBallBehaviour.h"

#include "quorl/GameObject.h"
#include "quorl/Input.h"

void UseGadget::Reset() {
    count = maxCount;
    AnnounceCount();
}

void UseGadget::OnUpdate() {
    if (!quorl::Input::GetKeyDown(quorl::Input::KeyCode::SPACE) || count <= 0) {
        return;
    }
    const auto thrower = GameObject().lock();
    // Once the level scene has gone in this frame a ball would land in whatever screen came next.
    if (!levelgen::InPlay(thrower)) {
        return;
    }
    const levelgen::WeaponStats gadget = levelgen::gadgetOptions.front();
    const auto ball = TennisBallBehaviour::CreateBomb(gadget.name, gadget.sprite);
    if (!ball) {
        return;
    }
    const quorl::Point at = thrower->Transform().position;
    // Y grows downward, so a thrower at (100, 200) puts the ball at (100, 225).
    ball->Transform().position = {at.x, at.y + THROW_OFFSET_Y};
    levelgen::Enter(ball, levelgen::Lies::InRoom);
    // Charged last, so a throw given up above costs no bomb and announces nothing.
    --count;
    AnnounceCount();
}

void UseGadget::AnnounceCount() const {
    events::Send(events::TennisBallBombCountEvent{static_cast<double>(count)});
}
