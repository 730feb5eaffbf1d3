/*
 * Drives the player's movement script with held keys and with doors, and checks what comes out of
 * real frames. For walking, a probe component on the same player records the force the script
 * sets, and later checks look at position, animation and mirroring. For doors, a derived fixture
 * links four neighbour rooms to the current one and puts trigger boxes on the player's feet. The
 * subscription made in SetUp gathers the resulting GoToRoomEvents in goToRoom, which door cases
 * must empty before the next case counts them.
 */
#include "CombatFixture.h"

#include "events/Events.h"
#include "scripts/PlayerMovement.h"

#include "quorl/BoxCollider.h"
#include "quorl/EventBus.h"
#include "quorl/Input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Key = quorl::Input::KeyCode;
// Each axis of a diagonal gets 96 / sqrt(2), about 67.88, so that the two together again have the
// length 96.
constexpr double DIAGONAL_FORCE = 96.0 * 0.7071067811865475;

class PlayerMovementTest : public testsupport::CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        room = MakeCurrentRoom();
        probe = std::make_shared<testsupport::ForceProbe>();
        weapon = weapons::CreateWeapon("Sword");
        player = SpawnPlayer({0.0, 0.0}, {std::make_shared<PlayerMovement>(), probe}, weapon);
        // The callback writes into this fixture through the captured pointer, so the registration
        // may not outlive it; TearDown ends it by the id kept here.
        goToRoomId = Engine().EventBus()->Register<events::GoToRoomEvent>(
            [this](const events::GoToRoomEvent& event) { goToRoom.push_back(event); });
    }
    void TearDown() override {
        Engine().EventBus()->Unregister(goToRoomId);
        CombatFixture::TearDown();
    }

    // One frame with exactly these keys held; returns the force the script handed to the body.
    quorl::Point ForceWith(const std::vector<Key>& keys) {
        // All keys go down before the single frame, so the script sees them as one combination.
        // The force is read before they are released, and no frame follows the release: the
        // animation state a caller checks next is still that of the held keys.
        for (const Key key : keys) {
            Press(key);
        }
        Frames(1);
        const quorl::Point force = probe->Last();
        for (const Key key : keys) {
            Release(key);
        }
        return force;
    }

    std::shared_ptr<levelgen::Room> room;
    std::shared_ptr<testsupport::ForceProbe> probe;
    std::shared_ptr<weapons::Weapon> weapon;
    std::shared_ptr<quorl::GameObject> player;
    std::uint32_t goToRoomId = 0;
    std::vector<events::GoToRoomEvent> goToRoom;
};

TEST_F(PlayerMovementTest, HeldKeysGiveAForceOfOneLengthTimesTheMovementSpeed) {
    // Forces have y pointing up, so W is +96. Opposite keys cancel before the length is set: W, S
    // and A together give a full 96 to the left, not the 67.88 of a diagonal.
    const struct {
        std::vector<Key> keys;
        quorl::Point force;
    } cases[] = {
        {{}, {0.0, 0.0}},
        {{Key::W}, {0.0, 96.0}},
        {{Key::S}, {0.0, -96.0}},
        {{Key::A}, {-96.0, 0.0}},
        {{Key::D}, {96.0, 0.0}},
        {{Key::W, Key::D}, {DIAGONAL_FORCE, DIAGONAL_FORCE}},
        {{Key::W, Key::A}, {-DIAGONAL_FORCE, DIAGONAL_FORCE}},
        {{Key::S, Key::D}, {DIAGONAL_FORCE, -DIAGONAL_FORCE}},
        {{Key::S, Key::A}, {-DIAGONAL_FORCE, -DIAGONAL_FORCE}},
        {{Key::W, Key::S}, {0.0, 0.0}},
        {{Key::W, Key::S, Key::A}, {-96.0, 0.0}},
        {{Key::A, Key::D, Key::W}, {0.0, 96.0}},
        {{Key::W, Key::A, Key::S, Key::D}, {0.0, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys.size()) + " keys, expecting " + std::to_string(c.force.x) + ", " +
                     std::to_string(c.force.y));
        const quorl::Point force = ForceWith(c.keys);
        EXPECT_NEAR(force.x, c.force.x, 1e-9);
        EXPECT_NEAR(force.y, c.force.y, 1e-9);
    }
    // Guards the constant itself, since the table above would agree with any value shared by test
    // and script.
    EXPECT_NEAR(DIAGONAL_FORCE, 67.88, 0.01);
}

TEST_F(PlayerMovementTest, TheForceGrowsWithTheMovementSpeed) {
    // The player was spawned in SetUp with the old speed, so this passes only if the script reads
    // the current value: 96 * 1.3 = 124.8 straight, and about 88.25 on each axis of a diagonal.
    playerStats->movementSpeed = 1.3; // after a speed potion
    EXPECT_NEAR(ForceWith({Key::D}).x, 124.8, 1e-9);
    EXPECT_NEAR(ForceWith({Key::W, Key::D}).y, 124.8 * 0.7071067811865475, 1e-9);
}

TEST_F(PlayerMovementTest, WalkingMovesThePlayerInTheScreensDirection) {
    Press(Key::W);
    Press(Key::D);
    Frames(30);
    EXPECT_GT(player->Transform().position.x, 10.0);
    EXPECT_LT(player->Transform().position.y, -10.0); // W is up the screen
    Release(Key::W);
    Release(Key::D);
    // Sixty frames without keys let the speed die away; only then is a position taken and compared
    // with the one ten frames later.
    Frames(60);
    const quorl::Point stopped = player->Transform().position;
    Frames(10);
    EXPECT_NEAR(player->Transform().position.x, stopped.x, 0.5); // the damping brings it to rest
}

TEST_F(PlayerMovementTest, WalkingOrIdleAnimationButAGhostStaysAGhost) {
    ForceWith({Key::A});
    EXPECT_EQ(playerAnimator->CurrentState(), "walking");
    ForceWith({});
    EXPECT_EQ(playerAnimator->CurrentState(), "idle");
    // Set by hand, as no death happens here. The walking frame and the idle frame that follow must
    // both leave it alone.
    playerAnimator->CurrentState("ghost");
    EXPECT_NEAR(ForceWith({Key::A}).x, -96.0, 1e-9); // the dead still walk
    EXPECT_EQ(playerAnimator->CurrentState(), "ghost");
    ForceWith({});
    EXPECT_EQ(playerAnimator->CurrentState(), "ghost");
}

TEST_F(PlayerMovementTest, FacesTheWayItMovesSidewaysAndKeepsItGoingStraightUpOrDown) {
    const auto playerSprite = player->GetComponent<quorl::Sprite>();
    const auto weaponSprite = weapon->GetComponent<quorl::Sprite>();
    // The steps are a sequence, not independent cases: W, S and no key keep the side chosen by the
    // last A or D. After A they stay left, and after D with S a lone S stays right.
    const struct {
        std::vector<Key> keys;
        bool facesLeft;
    } steps[] = {
        {{Key::A}, true}, {{Key::W}, true}, {{Key::S}, true}, {{}, true}, {{Key::D, Key::S}, false},
        {{Key::S}, false}, {{Key::A, Key::W}, true},
    };
    for (bool ghost : {false, true}) {
        if (ghost) {
            playerAnimator->CurrentState("ghost");
        }
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(ghost ? "ghost, " : "") + std::to_string(step.keys.size()) + " keys");
            ForceWith(step.keys);
            // The keys are already up in this extra frame, so it also shows that standing still
            // does not turn the player.
            Frames(1); // the animator hands its mirroring to the sprite at its next step
            EXPECT_EQ(playerSprite->FlipX(), step.facesLeft);
            EXPECT_EQ(weaponSprite->FlipX(), step.facesLeft);
            // The weapon changes sides with the player, 18 to the left or right, while its height
            // of 10 stays the same.
            EXPECT_EQ(weapon->Transform().position.x, step.facesLeft ? -18.0 : 18.0);
            EXPECT_EQ(weapon->Transform().position.y, 10.0);
        }
    }
}

TEST_F(PlayerMovementTest, NoBodyNoMoveAndNoWeaponSpriteNoMirroring) {
    weapon->RemoveComponent(weapon->GetComponent<quorl::Sprite>());
    // With its sprite the weapon would go to -18 on this key; without it, it keeps the 18 it
    // started with.
    ForceWith({Key::A});
    EXPECT_EQ(weapon->Transform().position.x, 18.0);
    player->RemoveComponent(player->GetComponent<quorl::RigidBody>());
    testsupport::LogCapture log;
    ForceWith({Key::D});
    EXPECT_EQ(playerAnimator->CurrentState(), "walking"); // left from the last move
    EXPECT_EQ(log.Count("ERROR"), 0);
}

// Adds four neighbours to the current room. The links go one way only: the neighbours do not point
// back.
class DoorCrossingTest : public PlayerMovementTest {
protected:
    void SetUp() override {
        PlayerMovementTest::SetUp();
        // Loops over the members' addresses, because a list of the shared pointers themselves
        // would hold copies and leave the members null.
        for (auto* side : {&north, &east, &south, &west}) {
            *side = std::make_shared<levelgen::Room>(levelgen::Room{0, 0, levelgen::RoomType::Normal, false, false});
        }
        room->north = north;
        room->east = east;
        room->south = south;
        room->west = west;
    }
    // A door as the populator makes it: a 96 px trigger square, here right on the player's feet.
    std::shared_ptr<quorl::GameObject> Door(const std::string& name, const std::string& tag = ui::tags::Door) {
        return SpawnInRoom(name, tag, {0.0, 0.0}, {std::make_shared<quorl::BoxCollider>(96.0, 96.0, true, 0.0, 2.0)});
    }
    // Takes away everything but the player and his weapon. A door left from one case would go on
    // sending events under his feet and break the next case's count.
    void Clear() {
        Engine().PeekScene()->Contents().erase(
            std::remove_if(Engine().PeekScene()->Contents().begin(), Engine().PeekScene()->Contents().end(),
                           [](const auto& object) { return object->Tag() != ui::tags::Player &&
                                                           object->Tag() != ui::tags::Weapon; }),
            Engine().PeekScene()->Contents().end());
        Physics().ResetWorld();
        goToRoom.clear();
    }

    std::shared_ptr<levelgen::Room> north, east, south, west;
};

TEST_F(DoorCrossingTest, ADoorOfAClearedRoomLeadsJustInsideTheMatchingDoorNextDoor) {
    // Positions have y pointing down, so leaving by the north door enters at the bottom of the
    // next room, at y = 217.6, and leaving by the east door enters at its left, at x = -233.6.
    const struct {
        const char* door;
        const std::shared_ptr<levelgen::Room>* neighbour;
        quorl::Point entry;
    } cases[] = {
        {"Door_North", &north, {0.0, 217.6}},
        {"Door_East", &east, {-233.6, -16.0}},
        {"Door_South", &south, {0.0, -217.6}},
        {"Door_West", &west, {233.6, -16.0}},
    };
    for (const auto& c : cases) {
        for (bool cleared : {false, true}) {
            SCOPED_TRACE(std::string(c.door) + (cleared ? " of a cleared room" : " of a room with enemies"));
            room->cleared = cleared;
            Door(c.door);
            // Exactly one frame, because the player keeps standing in the door and a single event
            // is expected.
            Frames(1);
            if (cleared) {
                ASSERT_EQ(goToRoom.size(), 1u);
                EXPECT_EQ(goToRoom[0].room, *c.neighbour);
                EXPECT_EQ(goToRoom[0].position.x, c.entry.x);
                EXPECT_EQ(goToRoom[0].position.y, c.entry.y);
            } else {
                EXPECT_TRUE(goToRoom.empty());
            }
            Clear();
        }
    }
}

TEST_F(DoorCrossingTest, OnlyTheFourDoorNamesOnADoorLeadAnywhere) {
    // With the room cleared and a north neighbour in place, only the unknown name and the wrong
    // tag can keep these two doors silent.
    room->cleared = true;
    Door("Door_Up");
    Door("Door_North", ui::tags::Wall);
    Frames(3);
    EXPECT_TRUE(goToRoom.empty());
}

TEST_F(DoorCrossingTest, ADoorWithoutNeighbourSendsAnEmptyRoomAndChangesNothing) {
    room->cleared = true;
    // The room and the fixture both own the neighbour, so both let go. The event is still sent,
    // with a null room, and its handler must then leave the current room and the player's parent
    // as they are.
    room->west.reset();
    west.reset();
    Door("Door_West");
    Frames(1);
    ASSERT_EQ(goToRoom.size(), 1u);
    EXPECT_FALSE(goToRoom[0].room);
    EXPECT_EQ(GameManager::Instance()->LevelData().currentRoom, room);
    EXPECT_EQ(player->Parent().lock(), room->roomObject);
}

TEST_F(DoorCrossingTest, AGoneObjectIsLoggedAndLeadsNowhere) {
    room->cleared = true;
    testsupport::LogCapture log;
    // This collider was never given to an object, so the script finds none behind it. The hook is
    // called directly, without a physics step.
    auto stray = std::make_shared<quorl::BoxCollider>(1.0, 1.0, true);
    player->GetComponent<PlayerMovement>()->OnTriggerStay2D(stray);
    EXPECT_EQ(log.Count("GameObject is null"), 1);
    EXPECT_TRUE(goToRoom.empty());
}

} // namespace
