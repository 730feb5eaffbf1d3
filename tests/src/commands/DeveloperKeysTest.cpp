/*
 * Presses the developer keys as queued input, runs whole frames and checks what changed: the time
 * scale, the room and scene lists, the weapon in hand, the scene stack, the log and the save. A
 * GameBehaviour made in SetUp binds the keys. Floor tests push a level scene and run a frame
 * before they press anything, so that there is a player and a current room to act on. The
 * parameterised test at the end repeats the next-floor key on screens where it must do nothing.
 */
#include "GameFixture.h"
#include "GlobalLocale.h"
#include "LogCapture.h"
#include "SaveText.h"
#include "SavesFolder.h"

#include "commands/GameBehaviour.h"
#include "events/Events.h"
#include "events/Send.h"
#include "levelgen/Room.h"
#include "scenes/ChooseSaveScene.h"
#include "scenes/LevelCompleteScene.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelTransitionScene.h"
#include "scenes/PauseScene.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/PlayerTakeDamage.h"
#include "ui/Tags.h"
#include "weapons/Weapon.h"

#include "quorl/EventBus.h"
#include "quorl/GameObject.h"
#include "quorl/Input.h"
#include "quorl/Time.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using quorl::Input::KeyCode;

// A knight's sword for the tests: any weapon held as an enemy's child.
class TestSword : public weapons::Weapon {
public:
    // The tag matters to the tests that tell weapons from other children.
    TestSword() : weapons::Weapon("Knight sword", ui::tags::Weapon, 3) {}
    void Attack(double, double) override {}
};

// The player's death as his damage script makes it: ghost, death screen, the wait for the game-over
// screen. The save goes with it, so a test that dies needs its own saves folder.
void KillPlayer() {
    const auto player = GameManager::Instance()->Player();
    // Set by hand because PlayerDied is called directly, without a hit that would have brought the
    // health down. The player must already exist with both components, as neither lookup is
    // checked.
    player->GetComponent<CharacterStatsComponent>()->hp = 0.0;
    player->GetComponent<PlayerTakeDamage>()->PlayerDied();
}

// Adds the bound keys to the game fixture, with helpers that look objects up by pointer, so that
// two slimes of the same name are not confused.
class DeveloperKeysTest : public testsupport::GameFixture {
protected:
    // As at start-up: the keys are bound once the engine runs.
    void SetUp() override {
        GameFixture::SetUp();
        keys.emplace();
    }
    void TearDown() override {
        // Reverses the order of SetUp: the key bindings go before the base fixture takes down what
        // they were made on.
        keys.reset();
        GameFixture::TearDown();
    }

    // Looks in the scene on top, so with a pause screen pushed it no longer sees the floor's
    // objects. There must be a scene on the stack.
    static bool InScene(const std::shared_ptr<quorl::GameObject>& object) {
        const auto& list = Engine().PeekScene()->Contents();
        return std::find(list.begin(), list.end(), object) != list.end();
    }
    // Looks in the current room whatever scene is on top, which makes it the check to use under a
    // pause screen. An object of another room counts as absent.
    static bool InRoom(const std::shared_ptr<quorl::GameObject>& object) {
        const auto& list = GameManager::Instance()->LevelData().currentRoom->gameObjects;
        return std::find(list.begin(), list.end(), object) != list.end();
    }
    // After the transition: floor `level` on top with the same Tamblo, and nothing saved.
    void ExpectOnNextFloorUnsaved(int level, const std::shared_ptr<quorl::GameObject>& player,
                                  const testsupport::LogCapture& log) {
        // Long enough for the transition to give way to the floor. A failed ASSERT below leaves
        // this helper but not the test that called it.
        FramesFor(1.8);
        const auto next = TopAs<LevelScene>();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->Level(), level);
        EXPECT_EQ(GameManager::Instance()->Player(), player);
        EXPECT_EQ(log.Count("Saved game"), 0);
    }
    // Gives the first child tagged as a weapon, or null without one. It would not notice a second
    // weapon, so the test that cares about that counts the children itself.
    static std::shared_ptr<quorl::GameObject> HeldWeapon() {
        for (const auto& child : GameManager::Instance()->Player()->Children()) {
            if (child->Tag() == ui::tags::Weapon) {
                return child;
            }
        }
        return nullptr;
    }

    // Optional so that it can be made after the base SetUp and destroyed before the base TearDown,
    // rather than live as long as the fixture.
    std::optional<GameBehaviour> keys;
};

TEST_F(DeveloperKeysTest, PageUpDownAndHomeStepTheTimeScaleWithinItsLimits) {
    const testsupport::LogCapture log;
    for (int i = 0; i < 10; ++i) {
        Tap(KeyCode::PAGEUP);
    }
    // EXPECT_EQ compares doubles exactly, so any drift from adding 0.1 ten times would fail here.
    EXPECT_EQ(quorl::Time::TimeScale(), 2.0) << "ten steps of 0.1 land exactly on the limit";
    EXPECT_EQ(log.Count("Modifying timescale with: 0.1 to: 1.1"), 1);
    EXPECT_EQ(log.Count("Modifying timescale with: 0.1 to: 1.5"), 1);
    EXPECT_EQ(log.Count("Modifying timescale with: 0.1 to: 2.0"), 1);
    // A press at the limit changes nothing but is still logged with the limited value, hence the
    // second line for 2.0.
    Tap(KeyCode::PAGEUP);
    EXPECT_EQ(quorl::Time::TimeScale(), 2.0);
    EXPECT_EQ(log.Count("Modifying timescale with: 0.1 to: 2.0"), 2);

    Tap(KeyCode::HOME);
    EXPECT_EQ(quorl::Time::TimeScale(), 1.0);
    EXPECT_EQ(log.Count("Resetting timescale to: 1.0"), 1);

    // Five steps go from 1.0 to 0.5 and the last two stay there, so 0.5 is logged by the fifth,
    // sixth and seventh press: three times.
    for (int i = 0; i < 7; ++i) {
        Tap(KeyCode::PAGEDOWN);
    }
    EXPECT_EQ(quorl::Time::TimeScale(), 0.5);
    EXPECT_EQ(log.Count("Modifying timescale with: -0.1 to: 0.9"), 1);
    EXPECT_EQ(log.Count("Modifying timescale with: -0.1 to: 0.5"), 3);
    Tap(KeyCode::HOME);
    EXPECT_EQ(quorl::Time::TimeScale(), 1.0);
}

TEST_F(DeveloperKeysTest, SpeedLogUsesAPointInAnyGlobalLocale) {
    const testsupport::LogCapture log;
    {
        // A decimal comma would turn the logged 0.1 and 1.1 into 0,1 and 1,1. The block ends this
        // locale object before the log is read.
        const testsupport::GlobalLocale comma(testsupport::GlobalLocale::Comma());
        Tap(KeyCode::PAGEUP);
    }
    EXPECT_EQ(log.Count("Modifying timescale with: 0.1 to: 1.1"), 1);
}

TEST_F(DeveloperKeysTest, EachCommandRunsOncePerPressWhateverElseGoesDownMeanwhile) {
    // Held: the repeats run nothing.
    Press(KeyCode::PAGEUP);
    Frames(1);
    testsupport::RepeatKey(KeyCode::PAGEUP);
    Frames(1);
    // Up from 1.0 by one step, although the key went down and then repeated.
    EXPECT_DOUBLE_EQ(quorl::Time::TimeScale(), 1.1);

    // Another key in a frame where Page Up repeats: still one step.
    testsupport::RepeatKey(KeyCode::PAGEUP);
    Press(KeyCode::A);
    Frames(1);
    EXPECT_DOUBLE_EQ(quorl::Time::TimeScale(), 1.1);
    Release(KeyCode::A);
    Release(KeyCode::PAGEUP);
    Frames(1);

    // Two bound keys and an unbound one in one frame: each bound command once, in key-table order.
    const testsupport::LogCapture log;
    // The scale is 1.1 here. Page Down first brings it to 1.0, then Home resets it to 1.0. In the
    // other order Page Down would log 0.9 and leave the scale there, so the checks also pin the
    // order.
    Press(KeyCode::PAGEDOWN);
    Press(KeyCode::A);
    Press(KeyCode::HOME);
    Frames(1);
    EXPECT_EQ(quorl::Time::TimeScale(), 1.0);
    EXPECT_EQ(log.Count("Modifying timescale with: -0.1 to: 1.0"), 1);
    EXPECT_EQ(log.Count("Resetting timescale to: 1.0"), 1);
    Release(KeyCode::PAGEDOWN);
    Release(KeyCode::A);
    Release(KeyCode::HOME);
    Frames(1);

    // Pressed again after the release: runs again.
    Tap(KeyCode::PAGEUP);
    EXPECT_DOUBLE_EQ(quorl::Time::TimeScale(), 1.1);
}

TEST_F(DeveloperKeysTest, F1TakesThePlayerIntoTheBossRoomAndShowsTheBossBar) {
    const auto scene = PushLevelScene();
    Frames(1);
    // A reference to the live level data, so currentRoom below is read afresh after the key.
    const auto& floor = GameManager::Instance()->LevelData();
    ASSERT_NE(floor.currentRoom, floor.bossRoom);
    Tap(KeyCode::F1);
    EXPECT_EQ(floor.currentRoom, floor.bossRoom);
    const auto player = GameManager::Instance()->Player();
    // The height at which the key sets the player down in the boss room.
    EXPECT_EQ(player->Transform().position.y, 208.0);
    EXPECT_TRUE(InScene(player));
    const auto title = quorl::GameObject::Find("BossBarTitle");
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->Active());
}

TEST_F(DeveloperKeysTest, F2TakesEveryEnemyTheirSwordsAndTheBossOutOfRoomAndScene) {
    PushLevelScene();
    Frames(1);
    std::vector<std::shared_ptr<quorl::GameObject>> gone;
    for (const double x : {-100.0, 0.0, 100.0}) {
        gone.push_back(SpawnInRoom("Slime", ui::tags::Enemy, {x, 100.0}, {}));
    }
    // The knight's sword: its child, and in room and scene like every object gameplay shows.
    const auto sword = std::make_shared<TestSword>();
    // gone.back() is still the slime at x = 100 here. Once the boss is appended it would be the
    // boss, so the sword has to be attached first.
    quorl::GameObject::AddChild(gone.back(), sword);
    GameManager::Instance()->LevelData().currentRoom->gameObjects.push_back(sword);
    Engine().PeekScene()->Contents().push_back(sword);
    gone.push_back(SpawnInRoom("Koning Morvek Dral", ui::tags::Boss, {0.0, -64.0}, {}));
    gone.push_back(sword);
    const auto player = GameManager::Instance()->Player();

    Press(KeyCode::F2);
    Frames(1);
    // Checked after a single frame with the key still held: the removal may not wait for the
    // release or for a later frame.
    for (const auto& object : gone) {
        EXPECT_FALSE(InScene(object)) << object->Name();
        EXPECT_FALSE(InRoom(object)) << object->Name();
    }
    EXPECT_TRUE(quorl::GameObject::FindGameObjectsWithTag(ui::tags::Enemy).empty());
    EXPECT_TRUE(InScene(player)) << "the player stays";
    Release(KeyCode::F2);
    Frames(1);
}

TEST_F(DeveloperKeysTest, F2EmptiesEveryPopulatedRoomOfAFloorOfItsEnemiesAndTheirWeapons) {
    const testsupport::SavesFolder saves; // the boss room's end of floor saves
    PushLevelScene();
    Frames(1);
    const auto& floor = GameManager::Instance()->LevelData();
    std::vector<std::shared_ptr<levelgen::Room>> rooms;
    std::copy_if(floor.rooms.begin(), floor.rooms.end(), std::back_inserter(rooms),
                 [&floor](const auto& room) { return room != floor.bossRoom; });
    rooms.push_back(floor.bossRoom); // last: the floor ends with the boss
    int removed = 0;
    for (const auto& room : rooms) {
        // Changes the room by event, without doors, so that the loop reaches every room however
        // the floor is laid out.
        quorl::Engine::Instance().EventBus()->Dispatch(events::GoToRoomEvent{room, {0.0, 0.0}});
        std::vector<std::shared_ptr<quorl::GameObject>> gone;
        // Gathered before the key is pressed, because afterwards the room no longer lists them.
        // The shared pointers keep the objects alive for the comparison.
        for (const auto& object : room->gameObjects) {
            if (object->Tag() == ui::tags::Enemy || object->Tag() == ui::tags::Boss) {
                gone.push_back(object);
                if (const auto weapon = object->GetChildOfType<weapons::Weapon>(false)) {
                    gone.push_back(weapon);
                }
            }
        }
        Press(KeyCode::F2);
        Frames(1);
        Release(KeyCode::F2);
        for (const auto& object : gone) {
            EXPECT_FALSE(InScene(object)) << object->Name();
            EXPECT_FALSE(InRoom(object)) << object->Name();
        }
        removed += static_cast<int>(gone.size());
        Frames(1);
    }
    // With 8 rooms, at least 8 objects must have gone. Weapons count too, and the sum is for the
    // whole floor, so a single empty room does not fail the test.
    EXPECT_GT(removed, static_cast<int>(rooms.size()) - 1) << "ordinary rooms hold enemies, the boss room its boss";
}

// The boss room is shown and its boss gone before the room's first update.
TEST_F(DeveloperKeysTest, F1AndF2InOneFrameWinTheFloorAsAKilledBossDoes) {
    const testsupport::SavesFolder saves;
    // The slot has to be chosen before the floor is won, as the save is expected in slot 1.
    testsupport::SavesFolder::Choose(1);
    PushLevelScene(2);
    Frames(1);
    // Kept as an own pointer, so that the room can still be examined after the floor has ended.
    const auto bossRoom = GameManager::Instance()->LevelData().bossRoom;
    int cleared = 0;
    const std::uint32_t clearedId = Engine().EventBus()->Register<events::RoomClearedEvent>(
        [&cleared](const events::RoomClearedEvent&) { ++cleared; });
    const testsupport::LogCapture log;
    // F1 has to take effect before F2 within the frame: otherwise F2 would clear the starting room
    // and leave the boss standing.
    Press(KeyCode::F1);
    Press(KeyCode::F2);
    Frames(1);
    Release(KeyCode::F1);
    Release(KeyCode::F2);
    Frames(1);
    EXPECT_TRUE(TopAs<LevelCompleteScene>());
    EXPECT_EQ(log.Count("Saved game in slot: 1"), 1);
    const auto saved = testsupport::SaveFromText(saves.Read(1));
    ASSERT_TRUE(saved);
    // Floor 2 was won, so the save names the floor to play next.
    EXPECT_EQ(saved->floor, 3);
    EXPECT_FALSE(bossRoom->cleared) << "a boss room ends the floor instead";
    EXPECT_EQ(cleared, 0);
    Engine().EventBus()->Unregister(clearedId);
}

TEST_F(DeveloperKeysTest, F3GivesThePlayerAnotherWeapon) {
    PushLevelScene();
    Frames(1);
    const auto before = HeldWeapon();
    ASSERT_TRUE(before);
    Tap(KeyCode::F3);
    const auto after = HeldWeapon();
    ASSERT_TRUE(after);
    // Compared by name and not just by pointer: another copy of the same weapon would not do.
    EXPECT_NE(after->Name(), before->Name());
    EXPECT_TRUE(InScene(after));
    EXPECT_FALSE(InScene(before));
}

// The swap is the level scene's; under the pause screen it still leaves Tamblo one weapon.
TEST_F(DeveloperKeysTest, TheWeaponSwapUnderThePauseScreenLeavesOneWeaponInHand) {
    PushLevelScene();
    Frames(1);
    const auto before = HeldWeapon();
    ASSERT_TRUE(before);
    Tap(KeyCode::ESCAPE);
    ASSERT_TRUE(TopAs<PauseScene>());
    // Sent directly because F3 itself does nothing while the pause screen is on top.
    events::Send(events::SpawnRandomWeaponEvent{});
    int held = 0;
    for (const auto& child : GameManager::Instance()->Player()->Children()) {
        held += child->Tag() == ui::tags::Weapon ? 1 : 0;
    }
    EXPECT_EQ(held, 1);
    EXPECT_NE(HeldWeapon(), before);
    // Asks the room and not the scene, since the scene on top is now the pause screen, which would
    // not list the weapon either way.
    EXPECT_FALSE(InRoom(before));
}

TEST_F(DeveloperKeysTest, F4GoesToTheNextFloorWithTheSamePlayerAndWithoutSaving) {
    PushLevelScene(3);
    Frames(1);
    const auto player = GameManager::Instance()->Player();
    // Starts after the floor is up, so it holds just what the key and the transition write.
    const testsupport::LogCapture log;
    Tap(KeyCode::F4);
    EXPECT_EQ(log.Count("Saved game"), 0);
    ASSERT_TRUE(TopAs<LevelTransitionScene>());
    EXPECT_EQ(Stack().size(), 1u) << "the old floor left the stack";
    ExpectOnNextFloorUnsaved(4, player, log);
}

TEST_F(DeveloperKeysTest, FloorKeysDoNothingBeforeAFloorOrUnderAMenu) {
    const KeyCode floorKeys[] = {KeyCode::F1, KeyCode::F2, KeyCode::F3, KeyCode::F4};

    // Before any floor: a menu-like scene on top, no player, no rooms.
    PushTestScene();
    for (const KeyCode key : floorKeys) {
        Tap(key);
        EXPECT_EQ(Stack().size(), 1u);
        EXPECT_FALSE(GameManager::Instance()->LevelData().currentRoom);
    }
    // Clears the stack, so that the level and the pause screen make exactly the two scenes counted
    // below.
    Engine().PopScene();

    // Under the pause screen, all but the next floor's key.
    PushLevelScene();
    Frames(1);
    const auto enemy = SpawnInRoom("Slime", ui::tags::Enemy, {0.0, 100.0}, {});
    const auto room = GameManager::Instance()->LevelData().currentRoom;
    const auto weapon = HeldWeapon();
    Engine().PushScene(std::make_shared<PauseScene>());
    for (const KeyCode key : {KeyCode::F1, KeyCode::F2, KeyCode::F3}) {
        Tap(key);
        EXPECT_EQ(Stack().size(), 2u);
        EXPECT_TRUE(TopAs<PauseScene>());
        // One witness for each key: F1 would change the room, F2 would remove the slime and F3
        // would swap the weapon.
        EXPECT_EQ(GameManager::Instance()->LevelData().currentRoom, room);
        EXPECT_TRUE(InRoom(enemy));
        EXPECT_EQ(HeldWeapon(), weapon);
    }
}

TEST_F(DeveloperKeysTest, F4OnThePauseScreenLeavesPauseAndFloorForTheNextFloor) {
    PushLevelScene(2);
    Frames(1);
    const auto player = GameManager::Instance()->Player();
    Engine().PushScene(std::make_shared<PauseScene>());
    const testsupport::LogCapture log;
    Tap(KeyCode::F4);
    ASSERT_TRUE(TopAs<LevelTransitionScene>());
    // Two scenes were on the stack, the level and the pause screen above it. The transition has
    // replaced both.
    EXPECT_EQ(Stack().size(), 1u) << "pause screen and old floor left the stack";
    EXPECT_EQ(log.Count("Going to floor: 3"), 1);
    ExpectOnNextFloorUnsaved(3, player, log);
}

TEST_F(DeveloperKeysTest, FloorKeysDoNothingWhileThePlayerIsDead) {
    const testsupport::SavesFolder saves;
    PushLevelScene();
    Frames(1);
    const auto enemy = SpawnInRoom("Slime", ui::tags::Enemy, {0.0, 100.0}, {});
    const auto level = Engine().PeekScene();
    const auto room = GameManager::Instance()->LevelData().currentRoom;
    const auto weapon = HeldWeapon();
    KillPlayer();
    // Lets the death take hold before the first key, with the level still on top and the game-over
    // screen yet to come.
    Frames(1);
    const testsupport::LogCapture log;
    for (const KeyCode key : {KeyCode::F1, KeyCode::F2, KeyCode::F3, KeyCode::F4}) {
        SCOPED_TRACE(static_cast<int>(key));
        Tap(key);
        ASSERT_EQ(Stack().size(), 1u);
        EXPECT_EQ(Engine().PeekScene(), level);
        EXPECT_EQ(GameManager::Instance()->LevelData().currentRoom, room);
        EXPECT_TRUE(quorl::GameObject::Find("deathlabel")) << "the death screen stays";
        EXPECT_TRUE(quorl::GameObject::Find("deathOverlay"));
        EXPECT_TRUE(InRoom(enemy));
        EXPECT_EQ(HeldWeapon(), weapon);
    }
    EXPECT_EQ(log.Count("Going to floor"), 0);
}

// Screens reached from a floor, with its player and its rooms still held by the game.
struct OffTheFloor {
    // Becomes the end of the test's name, so it must be unique and made of characters GoogleTest
    // accepts there, without spaces.
    const char* screen;
    // A plain function pointer takes lambdas without captures, which is why these reach the game
    // through its singletons.
    void (*reach)();
};

// Joins the key fixture with a parameter, so the test body has both the bound keys and GetParam().
class NextFloorKeyOffTheFloorTest : public DeveloperKeysTest, public ::testing::WithParamInterface<OffTheFloor> {};

TEST_P(NextFloorKeyOffTheFloorTest, F4DoesNothing) {
    const testsupport::SavesFolder saves;
    PushLevelScene();
    Frames(1);
    GetParam().reach();
    Frames(1);
    // A copy of the whole stack: the comparison after the key covers which scenes there are and
    // their order, not just their number.
    const auto before = Stack();
    const testsupport::LogCapture log;
    Tap(KeyCode::F4);
    EXPECT_EQ(Stack(), before);
    EXPECT_EQ(log.Count("Going to floor"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, NextFloorKeyOffTheFloorTest,
    ::testing::Values(
        OffTheFloor{"MainMenu", [] { GameManager::Instance()->GetSceneManager().PopToMainMenu(); }},
        OffTheFloor{"SaveChoice",
                    [] {
                        GameManager::Instance()->GetSceneManager().PopToMainMenu();
                        quorl::Engine::Instance().PushScene(std::make_shared<ChooseSaveScene>());
                    }},
        OffTheFloor{"LevelComplete",
                    [] {
                        // The level is taken off first, so the level-complete screen replaces it
                        // instead of lying on top of it.
                        quorl::Engine::Instance().PopScene();
                        quorl::Engine::Instance().PushScene(std::make_shared<LevelCompleteScene>());
                    }},
        OffTheFloor{"DeathWaitPaused",
                    [] {
                        // Here the level is still on the stack. F4 on a pause screen normally goes
                        // to the next floor, so it is the player's death that must hold it back.
                        KillPlayer();
                        quorl::Engine::Instance().PushScene(std::make_shared<PauseScene>());
                    }}),
    [](const ::testing::TestParamInfo<OffTheFloor>& info) { return std::string(info.param.screen); });

} // namespace
