/*
 * Tests when and in which direction the player attacks while arrow keys are held. Most tests give
 * the player a recording weapon, which notes each attack's direction, and list the frames in which
 * a new entry appears. A timer runs on scaled time, and an attack needs it to have reached one
 * over the product of the player's and the weapon's attack speed; attacking sets it back to zero.
 * With 144 frames to the second, a cooldown of 0.2 s is 28.8 frames, so attacks come every 29th
 * frame.
 */
#include "CombatFixture.h"

#include "scripts/PlayerAttack.h"

#include "quorl/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Key = quorl::Input::KeyCode;
// One over the square root of two: each part of a diagonal direction of length 1.
constexpr double DIAGONAL = 0.7071067811865475;

class PlayerAttackTest : public testsupport::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        MakeCurrentRoom();
        attack = std::make_shared<PlayerAttack>();
    }

    // A recording weapon of the given speed in the player's hand.
    std::shared_ptr<testsupport::RecordingWeapon> Recorder(double attackSpeed) {
        auto weapon = std::make_shared<testsupport::RecordingWeapon>();
        quorl::GameObject::AddComponent(weapon, std::make_shared<WeaponStatsComponent>(1.0, 1.0, attackSpeed));
        return weapon;
    }
    // The frames, counted from 1, in which the player attacked while `key` was held.
    std::vector<int> AttackFrames(const std::shared_ptr<testsupport::RecordingWeapon>& weapon, int frames) {
        std::vector<int> found;
        for (int frame = 1; frame <= frames; ++frame) {
            const std::size_t before = weapon->attacks.size();
            Frames(1);
            // Frames are numbered from 1 again in each call, while the attack timer runs on from
            // the call before.
            if (weapon->attacks.size() > before) {
                found.push_back(frame);
            }
        }
        return found;
    }

    // Shared with the player it is attached to, so that tests can read its timer and cooldown.
    std::shared_ptr<PlayerAttack> attack;
};

TEST_F(PlayerAttackTest, ArrowKeysAimTheWeaponDiagonalsIncluded) {
    // Fast enough that every frame is past the cooldown.
    const auto weapon = Recorder(1000.0);
    SpawnPlayer({0.0, 0.0}, {attack}, weapon);
    const struct {
        // Opposite arrows cancel out. Left with right leaves no direction and so no attack, while
        // up, down and left together leave plain left at full length.
        std::vector<Key> keys;
        std::vector<quorl::Point> attacks;
    } cases[] = {
        {{Key::RIGHT}, {{1.0, 0.0}}},
        {{Key::LEFT}, {{-1.0, 0.0}}},
        {{Key::UP}, {{0.0, 1.0}}},
        {{Key::DOWN}, {{0.0, -1.0}}},
        {{Key::UP, Key::RIGHT}, {{DIAGONAL, DIAGONAL}}},
        {{Key::UP, Key::LEFT}, {{-DIAGONAL, DIAGONAL}}},
        {{Key::DOWN, Key::RIGHT}, {{DIAGONAL, -DIAGONAL}}},
        {{Key::DOWN, Key::LEFT}, {{-DIAGONAL, -DIAGONAL}}},
        {{Key::LEFT, Key::RIGHT}, {}},
        {{Key::UP, Key::DOWN}, {}},
        {{Key::UP, Key::DOWN, Key::LEFT}, {{-1.0, 0.0}}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.keys.size()) + " arrows");
        weapon->attacks.clear();
        for (const Key key : c.keys) {
            Press(key);
        }
        Frames(1);
        // Released after the frame, so that no key is still held in the next case.
        for (const Key key : c.keys) {
            Release(key);
        }
        ASSERT_EQ(weapon->attacks.size(), c.attacks.size());
        for (std::size_t i = 0; i < c.attacks.size(); ++i) {
            // Compared with a small tolerance, because scaling a diagonal to length 1 can round.
            EXPECT_NEAR(weapon->attacks[i].x, c.attacks[i].x, 1e-12);
            EXPECT_NEAR(weapon->attacks[i].y, c.attacks[i].y, 1e-12);
        }
    }
}

TEST_F(PlayerAttackTest, CooldownIsOneOverBothAttackSpeedsInScaledTime) {
    const struct {
        double weaponSpeed;
        double timeScale;
        // The timer restarts from zero and the excess is dropped. At scale 2 the cooldown takes
        // 14.4 frames, so attacks fall on 15, 30, 45; carrying the rest over would bring the
        // second one at 29. At weapon speed 2.5 it takes 57.6 frames, hence 58.
        std::vector<int> frames;
    } cases[] = {
        {5.0, 1.0, {29, 58, 87}}, // the rusty knife: every 0.2 s
        {5.0, 2.0, {15, 30, 45, 60, 75, 90}},
        {2.5, 1.0, {58}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("weapon speed " + std::to_string(c.weaponSpeed) + " at time scale " +
                     std::to_string(c.timeScale));
        quorl::Time::TimeScale(c.timeScale);
        const auto weapon = Recorder(c.weaponSpeed);
        SpawnPlayer({0.0, 0.0}, {attack}, weapon);
        Press(Key::RIGHT);
        EXPECT_EQ(AttackFrames(weapon, 90), c.frames);
        // Time scale does not change the cooldown itself, only how fast the timer gets there.
        EXPECT_DOUBLE_EQ(attack->Cooldown(), 1.0 / c.weaponSpeed);
        StartAfresh();
    }
}

TEST_F(PlayerAttackTest, TheRustyKnifeSlashesEveryFifthOfASecond) {
    SpawnPlayer({0.0, 0.0}, {attack}, weapons::CreateWeapon("Rusty knife"));
    Press(Key::UP);
    std::vector<std::shared_ptr<quorl::GameObject>> seen;
    std::vector<int> slashFrames;
    for (int frame = 1; frame <= 90; ++frame) {
        Frames(1);
        for (const auto& slash : AllNamed("Slash")) {
            // A slash lives for several frames, so only those not met before are counted. Keeping
            // them in the list also keeps them alive, so a new slash cannot get the address of an
            // old one and be missed.
            if (std::find(seen.begin(), seen.end(), slash) == seen.end()) {
                seen.push_back(slash);
                slashFrames.push_back(frame);
                EXPECT_EQ(slash->Transform().rotation, -180.0); // straight up
            }
        }
    }
    EXPECT_EQ(slashFrames, (std::vector<int>{29, 58, 87}));
}

TEST_F(PlayerAttackTest, ANewAttackSpeedCountsFromTheNextFrame) {
    const auto weapon = Recorder(5.0);
    SpawnPlayer({0.0, 0.0}, {attack}, weapon);
    Press(Key::RIGHT);
    ASSERT_EQ(AttackFrames(weapon, 29), std::vector<int>{29});
    playerStats->attackSpeed = 2.0; // a potion: the cooldown halves to 0.1 s
    // The timer was reset by the attack in frame 29. The new cooldown is 1 / (2.0 * 5.0) = 0.1 s
    // or 14.4 frames, so the next attacks come 15 and 30 frames later.
    EXPECT_EQ(AttackFrames(weapon, 30), (std::vector<int>{15, 30}));
    EXPECT_DOUBLE_EQ(attack->Cooldown(), 0.1);
}

TEST_F(PlayerAttackTest, HoldingAnArrowDuringTheCooldownQueuesNothingAndAPauseAttacksAtOnce) {
    const auto weapon = Recorder(5.0);
    SpawnPlayer({0.0, 0.0}, {attack}, weapon);
    Frames(200); // long past the cooldown, no arrow held
    // The timer goes on past the 0.2 s cooldown while no arrow is held; 200 frames are about 1.39
    // s.
    EXPECT_GT(attack->Timer(), 1.0);
    Press(Key::LEFT);
    // The long wait is worth one attack, not several: the first comes at once, the next a full 29
    // frames later.
    EXPECT_EQ(AttackFrames(weapon, 30), (std::vector<int>{1, 30}));
}

TEST_F(PlayerAttackTest, TheCooldownFollowsTheWeaponInHandNotAnyChildWithWeaponStats) {
    // A slash still alive right after a swap sits before the new weapon among the children.
    const auto player = SpawnPlayer({0.0, 0.0}, {attack});
    const auto slash = SpawnInRoom("Slash", ui::tags::PlayerAttack, {0.0, 0.0},
                                   {std::make_shared<WeaponStatsComponent>(1.0, 1.0, 100.0)});
    // Added before the weapon. If its speed of 100 were used, the cooldown would be 0.01 s and the
    // attacks would come far sooner than frame 29.
    quorl::GameObject::AddChild(player, slash);
    const auto weapon = Recorder(5.0);
    Hold(player, weapon, {20.0, 0.0});
    Press(Key::RIGHT);
    EXPECT_EQ(AttackFrames(weapon, 29), std::vector<int>{29});
    EXPECT_DOUBLE_EQ(attack->Cooldown(), 0.2);
}

TEST_F(PlayerAttackTest, MissingStatsAreLoggedEveryFrameWithTheTimerStopped) {
    const auto player = SpawnPlayer({0.0, 0.0}, {attack});
    {
        testsupport::LogCapture log;
        Frames(3);
        // Having no weapon at all gives the same message as having one without stats, and it comes
        // although no arrow is held.
        EXPECT_EQ(log.Count("Player weapon missing stats component, cancelling attack"), 3);
    }
    // Made without Recorder, so it has no WeaponStatsComponent.
    const auto weapon = std::make_shared<testsupport::RecordingWeapon>();
    Hold(player, weapon, {18.0, 10.0});
    {
        testsupport::LogCapture log;
        Frames(2);
        EXPECT_EQ(log.Count("Player weapon missing stats component, cancelling attack"), 2);
    }
    player->RemoveComponent(playerStats);
    {
        testsupport::LogCapture log;
        Press(Key::RIGHT);
        Frames(2);
        EXPECT_EQ(log.Count("Player missing stats component, cancelling attack"), 2);
        // The weapon still lacks its stats too, but only one error is logged per frame: the
        // player's stats are checked first and end the attempt.
        EXPECT_EQ(log.Count("ERROR"), 2);
    }
    // No time was added in any of the seven frames, so nothing has built up for when the stats are
    // there.
    EXPECT_EQ(attack->Timer(), 0.0);
    EXPECT_TRUE(weapon->attacks.empty());
}

} // namespace
