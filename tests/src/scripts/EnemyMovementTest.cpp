/*
 * Tests how the boss, the slime and the knight chase the player, by reading the force a probe
 * recorded after frames of exactly 1/64 s. The base fixture sets up a room and a player and builds
 * the boss; the slime and knight fixtures add their own enemy and a probe member. Tests move the
 * player by writing his position, step one or more frames and then compare force, facing and
 * animation state. The start delays have to pass first, so the frame counts before the first
 * checks matter.
 */
#include "CombatFixture.h"

#include "scripts/EnemyMovement.h"
#include "scripts/KnightMovement.h"
#include "scripts/SlimeMovement.h"
#include "scripts/WeaponStatsComponent.h"
#include "ui/Theme.h"

#include "quorl/Animator.h"
#include "quorl/AudioSource.h"
#include "quorl/Sprite.h"
#include "quorl/Time.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Enemies chase the game's own player in a shown room. Enemies without a collider get no physics
// body, so their distance to the player stays as placed and every frame's force can be read exactly.
class EnemyMovementTest : public testsupport::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        MakeCurrentRoom();
        player = MakePlayer();
    }

    // Steps the animator at every frame, so its object's sprite shows the facing at once.
    static std::shared_ptr<quorl::Animator> IdleAndWalking() {
        const std::string picture = "assets/sprites/default/enemies/King_Idle_0.png";
        auto animator = std::make_shared<quorl::Animator>(
            1000, std::map<std::string, std::vector<std::string>>{{"idle", {picture}}, {"walking", {picture}}});
        // Starts from idle, so that a later "walking" proves the movement script changed the
        // state.
        animator->CurrentState("idle");
        return animator;
    }
    static bool FacesLeft(const std::shared_ptr<quorl::GameObject>& enemy) {
        return enemy->GetComponent<quorl::Sprite>()->FlipX();
    }
    static std::string State(const std::shared_ptr<quorl::GameObject>& enemy) {
        return enemy->GetComponent<quorl::Animator>()->CurrentState();
    }

    // Hands the new probe back through the parameter, because the caller needs it to read the
    // forces.
    std::shared_ptr<quorl::GameObject> Boss(std::shared_ptr<testsupport::ForceProbe>& probe) {
        probe = std::make_shared<testsupport::ForceProbe>();
        return SpawnInRoom("Morvek Dral", "Boss", {0, 0},
                           {Stats(15.0, 1.0, 150.0), std::make_shared<quorl::Sprite>("", false, false, 0, 0), Body(),
                            std::make_shared<EnemyMovement>(), probe, IdleAndWalking()});
    }

    std::shared_ptr<quorl::GameObject> player;
};

TEST_F(EnemyMovementTest, TheBossWaitsThenChasesWithAForceThatShrinksOnlyNearThePlayer) {
    std::shared_ptr<testsupport::ForceProbe> probe;
    const auto boss = Boss(probe);
    struct Case {
        quorl::Point player;
        quorl::Point force;
        bool facesLeft;
    };
    // The force equals the distance, capped at the boss's speed of 150: 400 pixels away gives 150,
    // 100 gives 100, and (-30, 40) gives (-30, -40) because forces point up where positions grow
    // down. The order matters: the player straight above leaves the facing as the row before set
    // it, to the left.
    const std::vector<Case> cases{
        {{400, 0}, {150, 0}, false}, {{100, 0}, {100, 0}, false}, {{-30, 40}, {-30, -40}, true},
        {{0, -300}, {0, 150}, true}, // straight above: the facing stays
        {{-400, 0}, {-150, 0}, true},
    };
    player->Transform().position = cases.front().player;
    // 32 frames of 1/64 s are exactly the delay, and the boss still stands still in the last of
    // them. The first case below gets the first moving frame.
    Frames(32, EXACT_FRAME); // the start delay of 0.5 s
    for (const auto& force : probe->forces) {
        EXPECT_EQ(force.x, 0.0);
        EXPECT_EQ(force.y, 0.0);
    }
    EXPECT_EQ(State(boss), "idle");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.player.x) + ", " + std::to_string(c.player.y));
        player->Transform().position = c.player;
        Frames(1, EXACT_FRAME);
        EXPECT_NEAR(probe->Last().x, c.force.x, 1e-9);
        EXPECT_NEAR(probe->Last().y, c.force.y, 1e-9);
        EXPECT_EQ(State(boss), "walking");
        EXPECT_EQ(FacesLeft(boss), c.facesLeft);
    }

    // With the player on the very same spot there is no direction to normalise. The force has to
    // be plain zero.
    player->Transform().position = boss->Transform().position;
    Frames(1, EXACT_FRAME);
    EXPECT_EQ(probe->Last().x, 0.0);
    EXPECT_EQ(probe->Last().y, 0.0);
    EXPECT_EQ(State(boss), "walking"); // a zero distance changes nothing
}

TEST_F(EnemyMovementTest, TheBossForceIsNotDividedByTheTimeScale) {
    std::shared_ptr<testsupport::ForceProbe> probe;
    Boss(probe);
    player->Transform().position = {400, 0};
    quorl::Time::TimeScale(2.0);
    // At scale 2 each frame counts 2/64 s, so 16 frames use up the delay. The next one has the
    // full 150, not 75 as a force divided by the time scale would be.
    Frames(16, EXACT_FRAME); // 0.5 s of scaled time
    EXPECT_EQ(probe->Last().x, 0.0);
    Frames(1, EXACT_FRAME);
    EXPECT_DOUBLE_EQ(probe->Last().x, 150.0);
}

class SlimeTest : public EnemyMovementTest {
protected:
    std::shared_ptr<quorl::GameObject> Slime(quorl::Point at, bool withCollider) {
        probe = std::make_shared<testsupport::ForceProbe>();
        // Kept in a member so that tests can read and set the hop timer directly.
        slime = std::make_shared<SlimeMovement>();
        Components components{Stats(1.0, 0.5, 100.0), std::make_shared<quorl::Sprite>("", false, false, 0, 0),
                              Body(5.0f, 1.0)};
        // With a collider the slime gets a physics body and really moves; without one it stays
        // where it was placed and the forces stay comparable.
        if (withCollider) {
            components.push_back(ui::theme::ThemedCollider("enemies/swampy.collider"));
        }
        components.push_back(std::make_shared<quorl::AudioSource>("assets/music/slime_move.wav", false, false, 0.05,
                                                                  false));
        components.push_back(slime);
        components.push_back(probe);
        return SpawnInRoom("Slime", "Enemy", at, components);
    }
    std::shared_ptr<SlimeMovement> slime;
    std::shared_ptr<testsupport::ForceProbe> probe;
};

TEST_F(SlimeTest, TheFirstHopWaitsForTheFloorsDrawThenComesEverySecond) {
    // Seeding twice with the same number lets the test see the draw the slime is about to get.
    // Nothing else may call rand() between the second seed and the slime's own draw.
    Seed(4242);
    const int draw = std::rand();
    Seed(4242);
    Slime({-200, 0}, false);
    player->Transform().position = {0, -20}; // its feet circle on the slime's line
    // The draw gives 0.01 to 1.00 s on top of the fixed 0.5 s. A remainder of 0, for example,
    // makes 0.51 s, or 32.64 frames, and the hop comes in frame 33.
    const double firstDelay = (draw % 100 + 1) / 100.0 + 0.5;
    Frames(1, EXACT_FRAME);
    EXPECT_DOUBLE_EQ(slime->jumpTimer, firstDelay - EXACT_FRAME);

    std::vector<int> hopFrames;
    // Starts at 2 because one frame has already run. Even the longest delay, 1.5 s or 96 frames,
    // leaves room for hops at 96, 160 and 224 within these 256 frames.
    for (int frame = 2; frame <= 64 * 4; ++frame) {
        Frames(1, EXACT_FRAME);
        if (probe->Last().x != 0.0) {
            hopFrames.push_back(frame);
            EXPECT_DOUBLE_EQ(probe->Last().x, 100.0 * SlimeMovement::HOP_FACTOR);
            EXPECT_NEAR(probe->Last().y, 0.0, 1e-9);
        }
    }
    ASSERT_GE(hopFrames.size(), 3u);
    // The small subtraction keeps a product that should be whole, but comes out a trace too large,
    // from being rounded up to the next frame.
    EXPECT_EQ(hopFrames[0], static_cast<int>(std::ceil(firstDelay * 64.0 - 1e-9)));
    EXPECT_EQ(hopFrames[1] - hopFrames[0], 64);
    EXPECT_EQ(hopFrames[2] - hopFrames[1], 64);
}

TEST_F(SlimeTest, AHopGivesTheSameImpulseAtTimeScalesOneAndTwo) {
    std::vector<double> speeds;
    std::vector<double> impulses;
    for (const double scale : {1.0, 2.0}) {
        quorl::Time::TimeScale(scale);
        const auto body = Slime({-200, 0}, true);
        // Skips the random delay: with the timer at zero and the start marked as done, the hop
        // falls in the next frame. Both must be set before that frame is stepped.
        slime->jumpTimer = 0.0;
        slime->Started(true); // its first hop now
        player->Transform().position = {0, -20};
        const double before = body->Transform().position.x;
        Frames(1, EXACT_FRAME);
        speeds.push_back(body->Transform().position.x - before);
        // Multiplying by the scale undoes the division in the force and gives the impulse, which
        // has to match between the two speeds.
        impulses.push_back(probe->Last().x * scale);
        StartAfresh();
    }
    // Without this lower bound, two slimes that didn't hop at all would pass the comparison with
    // equal zeros.
    EXPECT_GT(impulses[0], 1900.0);
    EXPECT_NEAR(impulses[0], impulses[1], 1e-9);
    EXPECT_GT(speeds[0], 0.0);
    EXPECT_NEAR(speeds[0], speeds[1], 1e-4);
}

class KnightTest : public EnemyMovementTest {
protected:
    // The sword is a recording weapon that keeps the aim of every strike. It hangs 18 pixels to
    // the side and 1 down.
    std::shared_ptr<quorl::GameObject> Knight(quorl::Point at) {
        sword = std::make_shared<testsupport::RecordingWeapon>();
        quorl::GameObject::AddComponent(sword, std::make_shared<WeaponStatsComponent>(1.0, 2.0, 1.5));
        probe = std::make_shared<testsupport::ForceProbe>();
        return SpawnWielder("Enemy", at,
                            {Stats(3.0, 1.0, 250.0), std::make_shared<quorl::Sprite>("", false, false, 0, 0), Body(),
                             std::make_shared<KnightMovement>(), probe, IdleAndWalking()},
                            sword, {18, 1});
    }
    std::shared_ptr<testsupport::RecordingWeapon> sword;
    std::shared_ptr<testsupport::ForceProbe> probe;
};

TEST_F(KnightTest, AKnightStrikesAtFortyPixelsButNotAtFortyAndAHundredth) {
    const auto knight = Knight({0, 0});
    player->Transform().position = {40.01, 0};
    // Longer than the 32 frames of the start delay, so the missing strike is due to the distance
    // alone. The force of 40.01 shows that the knight is already walking.
    Frames(40, EXACT_FRAME);
    EXPECT_TRUE(sword->attacks.empty());
    EXPECT_DOUBLE_EQ(probe->Last().x, 40.01);

    // Range is measured to the player's position, exactly 40 here, while the aim goes to his feet:
    // (40, -20) divided by its length of 44.72 gives about (0.894, -0.447).
    player->Transform().position = {40, 0};
    Frames(1, EXACT_FRAME);
    ASSERT_EQ(sword->attacks.size(), 1u);
    // From the knight's centre to the player's feet, 20 pixels below his position: y-up, length 1.
    const quorl::Point aim = sword->attacks.front();
    EXPECT_NEAR(aim.x, 40.0 / std::sqrt(40.0 * 40.0 + 20.0 * 20.0), 1e-9);
    EXPECT_NEAR(aim.y, -20.0 / std::sqrt(40.0 * 40.0 + 20.0 * 20.0), 1e-9);

    // The cooldown of 1 / 1.0 / 1.5 s, strictly passed, in 1/64 s frames: 43 frames.
    Frames(42, EXACT_FRAME);
    EXPECT_EQ(sword->attacks.size(), 1u);
    Frames(1, EXACT_FRAME);
    EXPECT_EQ(sword->attacks.size(), 2u);
}

TEST_F(KnightTest, TheSwordGoesToTheSideTheKnightWalksToAndStaysThereGoingStraightUp) {
    const auto knight = Knight({0, 0});
    player->Transform().position = {-300, 0};
    // One frame more than the start delay, so the knight has taken its first step. The sword's x
    // is mirrored from 18 to -18, while its y stays 1.
    Frames(33, EXACT_FRAME);
    EXPECT_DOUBLE_EQ(sword->Transform().position.x, -18.0);
    EXPECT_DOUBLE_EQ(sword->Transform().position.y, 1.0);
    EXPECT_TRUE(FacesLeft(knight));
    EXPECT_EQ(State(knight), "walking");

    // Straight above there is no sideways part to choose a side from, so sword and sprite keep the
    // left side of the step before.
    player->Transform().position = {0, -300};
    Frames(1, EXACT_FRAME);
    EXPECT_DOUBLE_EQ(sword->Transform().position.x, -18.0);
    EXPECT_TRUE(FacesLeft(knight));

    player->Transform().position = {300, 0};
    Frames(1, EXACT_FRAME);
    EXPECT_DOUBLE_EQ(sword->Transform().position.x, 18.0);
    EXPECT_FALSE(FacesLeft(knight));
}

TEST_F(KnightTest, AKnightWithoutItsSwordStandsStill) {
    const auto knight = Knight({0, 0});
    knight->RemoveAllChildren();
    // At 20 pixels an armed knight would strike, and after 40 frames the start delay is over, so
    // the missing sword alone explains why it stays idle.
    player->Transform().position = {20, 0};
    Frames(40, EXACT_FRAME);
    EXPECT_EQ(probe->Last().x, 0.0);
    EXPECT_EQ(State(knight), "idle");
}

} // namespace
