/*
 * Throws bombs with the Space key in a shown room and steps real frames to check their count,
 * fuse, explosion and damage. The fixture gives a thrower a gadget with three bombs and records
 * the count events sent on the bus. Tests throw, run frames and then search the room's object list
 * by name. A ball and its explosion are both named "Tennisball", so one bomb shows up as one entry
 * while the fuse burns, two while it explodes and none afterwards. Time-critical tests use frames
 * of 1/64 s and count updates instead of seconds.
 */
#include "GameFixture.h"
#include "LogCapture.h"

#include "events/Events.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/EnemyTakeDamage.h"
#include "scripts/PlayerTakeDamage.h"
#include "scripts/TennisBallBehaviour.h"
#include "scripts/UseGadget.h"
#include "scripts/WeaponStatsComponent.h"
#include "ui/Theme.h"

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"
#include "quorl/EventBus.h"
#include "quorl/Input.h"
#include "quorl/RigidBody.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using quorl::Input::KeyCode;

// Tamblo throws his bombs in a shown room with the real physics.
class TennisBallTest : public testsupport::GameFixture {
protected:
    // The base comes first because the room and the spawns need its engine. The listener is
    // registered last, so counts holds only what is sent after the player has been spawned.
    void SetUp() override {
        GameFixture::SetUp();
        room = ShowRoom();
        gadget = std::make_shared<UseGadget>(3);
        tamblo = SpawnPlayer({0, 0}, {gadget});
        countsId = Engine().EventBus()->Register<events::TennisBallBombCountEvent>(
            [this](const events::TennisBallBombCountEvent& event) { counts.push_back(event.value); });
    }
    // The listener captures this fixture, so it has to leave the bus before the fixture is
    // destroyed, and before the base tears its own part down.
    void TearDown() override {
        Engine().EventBus()->Unregister(countsId);
        GameFixture::TearDown();
    }

    // Space goes down in one frame of `seconds` and up again before the next.
    static void Throw(double seconds = FRAME) {
        Press(KeyCode::SPACE);
        Frames(1, seconds);
        Release(KeyCode::SPACE);
    }

    // Returns the matches in the order of the room's list, or an empty vector. The copies share
    // ownership, so a found object stays readable after the room has dropped it.
    std::vector<std::shared_ptr<quorl::GameObject>> InRoomNamed(const std::string& name) const {
        std::vector<std::shared_ptr<quorl::GameObject>> found;
        std::copy_if(room->gameObjects.begin(), room->gameObjects.end(), std::back_inserter(found),
                     [&name](const auto& object) { return object->Name() == name; });
        return found;
    }
    // Gives null when there is no ball, so callers assert before they use it. Call it straight
    // after a throw: once the bomb explodes, a second object answers to the same name.
    std::shared_ptr<quorl::GameObject> Ball() const {
        const auto balls = InRoomNamed("Tennisball");
        return balls.empty() ? nullptr : balls.front();
    }
    // The explosion is the ball's first child. A null result covers both a missing ball and one
    // whose fuse is still burning.
    static std::shared_ptr<quorl::GameObject> ExplosionOf(const std::shared_ptr<quorl::GameObject>& ball) {
        return ball && !ball->Children().empty() ? ball->Children().front() : nullptr;
    }

    std::shared_ptr<levelgen::Room> room;
    std::shared_ptr<UseGadget> gadget;
    std::shared_ptr<quorl::GameObject> tamblo;
    // Kept from Register, since TearDown needs it to unregister this one listener.
    std::uint32_t countsId = 0;
    std::vector<double> counts;
};

TEST_F(TennisBallTest, ThreeThrowsCountDownAndAFourthDoesNothingUntilAReset) {
    for (int i = 0; i < 4; ++i) {
        Throw();
        // One frame with the key up parts the throws, so each Press is a new press and not a held
        // key.
        Frames(1);
    }
    // The fourth press must send no event at all; a repeated 0 would make the list one entry too
    // long.
    EXPECT_EQ(counts, (std::vector<double>{2, 1, 0}));
    EXPECT_EQ(gadget->count, 0);
    const auto balls = InRoomNamed("Tennisball");
    // Only eight short frames have passed, far less than the two-second fuse, so no explosion adds
    // to the number of objects with this name.
    ASSERT_EQ(balls.size(), 3u);
    for (const auto& ball : balls) {
        EXPECT_EQ(ball->Tag(), "Gadget");
        EXPECT_EQ(ball->Parent().lock(), room->roomObject);
    }

    // A reset also sends its count on the bus, which is how listeners learn that it is back at 3.
    gadget->Reset();
    EXPECT_EQ(counts.back(), 3);
    EXPECT_EQ(gadget->count, 3);
}

TEST_F(TennisBallTest, TheBallLandsJustBelowTheThrowerAsASolidDampedBody) {
    // Without his feet the ball, solid, would be pushed off them by the physics step of the throw.
    tamblo->RemoveComponent(tamblo->GetComponent<quorl::CircleCollider>());
    // A place off the origin on both axes, so a ball made at {0, 0} would fail the position checks
    // below.
    tamblo->ForcePositionTo({-40, 30});
    Frames(1);
    Throw();
    const auto ball = Ball();
    ASSERT_NE(ball, nullptr);
    EXPECT_DOUBLE_EQ(ball->Transform().position.x, tamblo->Transform().position.x);
    EXPECT_DOUBLE_EQ(ball->Transform().position.y, tamblo->Transform().position.y + UseGadget::THROW_OFFSET_Y);
    const auto circle = ball->GetComponent<quorl::CircleCollider>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(circle->IsTrigger());
    EXPECT_DOUBLE_EQ(circle->radius, 16.0);
    EXPECT_EQ(ball->GetComponent<quorl::RigidBody>()->Type(), quorl::BodyType::dynamicBody);
    EXPECT_FLOAT_EQ(ball->GetComponent<quorl::RigidBody>()->LinearDamping(), 3.0f);
}

// Updates are counted from the frame after the throw. At speed 1 each is worth 1/64 s: 128 make
// the 2 s fuse, and 162 - 128 = 34 more make 0.53 s. At speed 2 each is worth 1/32 s: 64 make the
// fuse and 82 - 64 = 18 more make 0.56 s.
struct Timing {
    double timeScale;
    int explodesInUpdate; // of the ball's own updates
    int removedInUpdate;
};

class TennisBallTimingTest : public TennisBallTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(TennisBallTimingTest, FuseAndExplosionRunOnScaledTime) {
    const Timing timing = GetParam();
    quorl::Time::TimeScale(timing.timeScale);
    // A frame of 1/64 s has an exact binary value, so the sums carry no rounding error that could
    // move the explosion to a neighbouring update.
    Throw(EXACT_FRAME);
    const auto ball = Ball();
    ASSERT_NE(ball, nullptr);
    // Stops one update short of the explosion; the single frame after the check must then bring
    // it.
    Frames(timing.explodesInUpdate - 1, EXACT_FRAME);
    EXPECT_EQ(ExplosionOf(ball), nullptr);
    Frames(1, EXACT_FRAME);
    const auto explosion = ExplosionOf(ball);
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(InRoomNamed("Tennisball").size(), 2u);

    // For the first case this is 162 - 128 - 1 = 33 frames, after which both objects must still be
    // there. The next frame takes both away together.
    Frames(timing.removedInUpdate - timing.explodesInUpdate - 1, EXACT_FRAME);
    EXPECT_EQ(InRoomNamed("Tennisball").size(), 2u);
    Frames(1, EXACT_FRAME);
    EXPECT_TRUE(InRoomNamed("Tennisball").empty());
    // Leaving the room's list is not enough, as the scene has a list of its own. The pointers held
    // here keep both objects alive, so the search compares against valid addresses.
    const auto& contents = Engine().PeekScene()->Contents();
    EXPECT_EQ(std::count(contents.begin(), contents.end(), ball), 0);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), explosion), 0);
}

// 2 s of fuse and then more than 0.5 s of explosion, in frames of 1/64 s.
INSTANTIATE_TEST_SUITE_P(TimeScales, TennisBallTimingTest,
                         ::testing::Values(Timing{1.0, 128, 162}, Timing{2.0, 64, 82}));

// Each target gets a trigger journal that writes one line per contact into the shared list. Lines
// for an explosion are marked with its damage, so the test can pick them out and show that each
// target in reach was entered once.
TEST_F(TennisBallTest, OneExplosionReachesTheThrowerAndAnEnemyOnceEachWithItsDamage) {
    const auto enemy = SpawnInRoom("Slime", "Enemy", {60, 30},
                                   {std::make_shared<quorl::RigidBody>(1.0, 1.0, quorl::BodyType::dynamicBody, 25.0f),
                                    ui::theme::ThemedCollider("enemies/swampy.collider")});
    // Stands 200 below the thrower, out of the explosion's reach; no Knight line may appear in the
    // result.
    const auto far = SpawnInRoom("Knight", "Enemy", {0, 200},
                                 {std::make_shared<quorl::RigidBody>(1.0, 1.0, quorl::BodyType::dynamicBody, 25.0f),
                                  ui::theme::ThemedCollider("enemies/knight.collider")});
    std::vector<std::string> hits;
    for (const auto& target : {tamblo, enemy, far}) {
        auto journal = std::make_shared<testsupport::TriggerJournal>(hits, target->Name());
        journal->onEnter = [&hits](const std::shared_ptr<quorl::Collider>& other) {
            const auto owner = other->GameObject().lock();
            const auto stats = owner ? owner->GetComponent<WeaponStatsComponent>() : nullptr;
            // The ball itself is tagged "Gadget", so the tag together with weapon stats singles
            // out the explosion from other contacts.
            if (owner && owner->Tag() == "Neutral" && stats) {
                // Extends the line the journal has just written for this contact. std::to_string
                // prints six decimals, hence "3.000000" in the expected text.
                hits.back() += " damage " + std::to_string(stats->damage);
            }
        };
        quorl::GameObject::AddComponent(target, journal);
    }
    Throw();
    // Long enough for the 2 s fuse and the half second of explosion that follows.
    Frames(FramesFor(2.6));
    std::vector<std::string> explosionHits;
    std::copy_if(hits.begin(), hits.end(), std::back_inserter(explosionHits),
                 [](const std::string& line) { return line.find("damage") != std::string::npos; });
    // The order in which the targets are touched is not part of the check, so the lines are sorted
    // before they are compared.
    std::sort(explosionHits.begin(), explosionHits.end());
    EXPECT_EQ(explosionHits, (std::vector<std::string>{"Slime.enter:Tennisball damage 3.000000",
                                                       "Tamblo.enter:Tennisball damage 3.000000"}));
}

TEST_F(TennisBallTest, TheGamesPlayerLosesThreeHitPointsOnceToHisOwnBomb) {
    // The fixture's thrower at {0, 0} answers the same key press, so this player stands 300 away
    // from him. One explosion costs 3, which leaves 5 - 3 = 2.
    const auto player = PlaceInRoom(MakePlayer(), {300, 0});
    const auto stats = player->GetComponent<CharacterStatsComponent>();
    Throw();
    Frames(FramesFor(2.6));
    EXPECT_DOUBLE_EQ(stats->hp, 2.0);
    EXPECT_TRUE(InRoomNamed("Tennisball").empty());
}

// Frame length in seconds, game speed.
using ExplosionCase = std::tuple<double, double>;

class ExplosionDamageTest : public TennisBallTest, public ::testing::WithParamInterface<ExplosionCase> {};

// The explosion outlasts the enemies' half-second cooldown, and at long frames the player's second
// of safety too: it must still hurt each one of them only once.
TEST_P(ExplosionDamageTest, EachCharacterInReachLosesTheDamageOnce) {
    const auto [frameSeconds, timeScale] = GetParam();
    quorl::Time::TimeScale(timeScale);
    // Added here and not in SetUp, because the other tests do not read this thrower's hit points.
    quorl::GameObject::AddComponent(tamblo, std::make_shared<PlayerTakeDamage>());
    // Makes a new body on each call, so the slime and the boss do not share one.
    const auto body = [] { return std::make_shared<quorl::RigidBody>(1.0, 1.0, quorl::BodyType::dynamicBody, 25.0f); };
    const auto slime = SpawnInRoom("Slime", "Enemy", {60, 25},
                                   {std::make_shared<CharacterStatsComponent>(10.0, 1.0, 1.0, 1.0, false), body(),
                                    ui::theme::ThemedCollider("enemies/swampy.collider"),
                                    std::make_shared<EnemyTakeDamage>()});
    const auto boss = SpawnInRoom("Koning Morvek Dral", "Boss", {-90, 0},
                                  {std::make_shared<CharacterStatsComponent>(15.0, 1.0, 1.0, 1.0, false), body(),
                                   std::make_shared<quorl::BoxCollider>(55.0, 85.0, false, 0.0, 36.0, true),
                                   std::make_shared<EnemyTakeDamage>()});
    const auto hp = [](const std::shared_ptr<quorl::GameObject>& character) {
        return character->GetComponent<CharacterStatsComponent>()->hp;
    };

    Throw(frameSeconds);
    // Fuse and explosion run on scaled time, so the real duration is their sum divided by the
    // speed: 2.5 s of game time takes 5 s at speed 0.5 and 1.25 s at speed 2.
    const double bombSeconds = (TennisBallBehaviour::FUSE_SECONDS + TennisBallBehaviour::EXPLOSION_SECONDS) / timeScale;
    FramesFor(bombSeconds + 4 * frameSeconds, frameSeconds);
    ASSERT_TRUE(InRoomNamed("Tennisball").empty()) << "ball and explosion are gone";
    // One explosion costs 3: the slime goes from 10 to 7 and the boss from 15 to 12. A second hit
    // would show as 4 or 9.
    EXPECT_DOUBLE_EQ(hp(slime), 7.0);
    EXPECT_DOUBLE_EQ(hp(boss), 12.0);
    EXPECT_DOUBLE_EQ(hp(tamblo), 2.0);
}

// Eighteen combinations. The coarsest, 0.5 s at speed 2, moves game time by a whole second per
// update, twice the length of the explosion.
INSTANTIATE_TEST_SUITE_P(FramesAndSpeeds, ExplosionDamageTest,
                         ::testing::Combine(::testing::Values(1.0 / 144.0, 1.0 / 64.0, 1.0 / 30.0, 0.1, 0.25, 0.5),
                                            ::testing::Values(0.5, 1.0, 2.0)));

// The level scene is popped for an end screen by a script earlier in the frame's list, in the
// frame in which a bomb is thrown, explodes or goes.
TEST_F(TennisBallTest, NothingIsMadeOrDestroyedInTheScreenThatReplacedTheLevelInTheSameFrame) {
    // This pointer keeps the level alive while it is off the stack, so that the same scene can be
    // pushed again.
    const auto level = Engine().PeekScene();
    const auto endScreen = std::make_shared<quorl::Scene>();
    std::function<bool()> leaveNow;
    HookFirst([&] {
        if (leaveNow && leaveNow()) {
            // Disarmed before the swap, so each condition replaces the scene only once.
            leaveNow = nullptr;
            Engine().PopScene();
            Engine().PushScene(endScreen);
        }
    });
    const auto backToLevel = [&] {
        Engine().PopScene();
        Engine().PushScene(level);
    };

    // The swap happens in the throwing frame, before the gadget's turn. No ball may land in the
    // end screen, and the bomb must not be used up either.
    leaveNow = [] { return true; };
    Throw();
    EXPECT_TRUE(endScreen->Contents().empty());
    EXPECT_EQ(gadget->count, 3);

    backToLevel();
    Throw();
    const auto ball = Ball();
    ASSERT_NE(ball, nullptr);
    const auto fuse = ball->GetComponent<TennisBallBehaviour>();
    // The hook runs before the ball's update, so it looks one frame ahead: it leaves in the frame
    // whose time would complete the fuse.
    leaveNow = [&] { return fuse->elapsed + FRAME >= TennisBallBehaviour::FUSE_SECONDS; };
    Frames(FramesFor(2.1));
    EXPECT_TRUE(endScreen->Contents().empty());
    EXPECT_EQ(ExplosionOf(ball), nullptr);

    backToLevel();
    // The explosion was put off, not lost: the first frame back in the level sets it off.
    Frames(1);
    ASSERT_TRUE(fuse->exploded);
    // Leaves once the explosion's time is over, ahead of the ball's own update in that frame,
    // which would otherwise remove the ball.
    leaveNow = [&] { return fuse->elapsed > TennisBallBehaviour::EXPLOSION_SECONDS; };
    testsupport::LogCapture log;
    Frames(FramesFor(0.6));
    EXPECT_EQ(log.Count("ERROR"), 0) << log.All();
    EXPECT_EQ(InRoomNamed("Tennisball").size(), 2u); // left with the room, as it was
}

} // namespace
