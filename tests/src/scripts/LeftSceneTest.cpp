#include "CombatFixture.h"
#include "LogCapture.h"

#include "scripts/DestroyGameobject.h"
#include "scripts/PlayerAttack.h"
#include "scripts/ProjectileMovement.h"
#include "ui/DamageIndicator.h"

#include "quorl/Input.h"
#include "quorl/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A floor won or lost is popped by a script in the middle of the update, the next screen pushed;
// the floor's objects after it still run in that frame. Whatever was due then (a slash's timer, a
// shot that hit, a faded damage number, an attack) must neither act on the new screen nor complain
// about it: the objects simply go with their floor.
class LeftSceneTest : public testsupport::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        MakeCurrentRoom();
        floor = Engine().PeekScene();
        HookFirst([this] {
            if (leaveNow && leaveNow()) {
                leaveNow = nullptr;
                Engine().PopScene();
                Engine().PushScene(nextScreen);
            }
        });
    }

    std::shared_ptr<quorl::Scene> floor;
    const std::shared_ptr<quorl::Scene> nextScreen = std::make_shared<quorl::Scene>();
    std::function<bool()> leaveNow;
};

TEST_F(LeftSceneTest, WhatIsDueInTheFrameItsFloorIsPoppedStaysWithTheFloor) {
    const auto timed = [this] {
        const auto object = SpawnInRoom("Slash", ui::tags::PlayerAttack, {0.0, 0.0},
                                        {std::make_shared<DestroyGameobject>(0.0)});
        leaveNow = [] { return true; };
        return object;
    };
    const auto spentShot = [this] {
        const auto flight = std::make_shared<ProjectileMovement>(1.0, 0.0, false);
        const auto shot = SpawnInRoom("Shot", ui::tags::PlayerProjectile, {0.0, 0.0},
                                      {flight, Body(), std::make_shared<quorl::CircleCollider>(5.0, true),
                                       std::make_shared<WeaponStatsComponent>(1.0, 0.0, 0.0)});
        SpawnInRoom("Wall", ui::tags::Wall, {10.0, 0.0},
                    {std::make_shared<quorl::BoxCollider>(20.0, 20.0, false, 0.0, 0.0, true)});
        leaveNow = [flight] { return flight->HasHit(); };
        return shot;
    };
    const auto fadedNumber = [this] {
        DamageIndicator::Spawn({0.0, 0.0}, 1.0, ui::tags::Enemy);
        const auto number = std::dynamic_pointer_cast<quorl::Text>(floor->Contents().back());
        number->TextColor(quorl::Color(1.0, 1.0, 1.0, 0.0));
        leaveNow = [] { return true; };
        return std::static_pointer_cast<quorl::GameObject>(number);
    };
    const auto attacker = [this] {
        const auto player =
            SpawnPlayer({0.0, 0.0}, {std::make_shared<PlayerAttack>()}, weapons::CreateWeapon("Rusty knife"));
        playerStats->attackSpeed = 1000.0; // past the cooldown in every frame
        Press(quorl::Input::KeyCode::RIGHT);
        Frames(1);
        leaveNow = [] { return true; };
        return player;
    };
    const struct {
        const char* what;
        std::function<std::shared_ptr<quorl::GameObject>()> make;
    } cases[] = {{"a timed slash", timed}, {"a shot that hit", spentShot}, {"a faded damage number", fadedNumber},
                 {"the player attacking", attacker}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        const auto object = entry.make();
        testsupport::LogCapture log;
        for (int frame = 0; frame < 144 && leaveNow; ++frame) {
            Frames(1);
        }
        ASSERT_EQ(Engine().PeekScene(), nextScreen);
        EXPECT_TRUE(nextScreen->Contents().empty()) << "nothing made or taken away on the next screen";
        EXPECT_EQ(log.Count("ERROR"), 0) << log.All();
        EXPECT_EQ(std::count(floor->Contents().begin(), floor->Contents().end(), object), 1) << "left with its floor";

        Release(quorl::Input::KeyCode::RIGHT);
        Engine().PopScene();
        Engine().PushScene(floor);
        leaveNow = nullptr;
    }
}

} // namespace
