/*
 * Runs the save manager against real slot files in a folder of the test's own and watches its
 * results, its log lines and the scene it opens. LoadGame picks the slot that SaveRun and
 * DeleteSave then act on, so it comes before them, and it also starts the run on a transition
 * scene. SaveRun takes the floor just played and stores the next one. Refused or failed saves must
 * leave the slot's former bytes in place, and two tests use a child process without root rights to
 * provoke failures of file access.
 */
#include "GameFixture.h"
#include "LogCapture.h"
#include "SavesFolder.h"
#include "TempFolder.h"

#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelTransitionScene.h"
#include "scripts/CharacterStatsComponent.h"
#include "weapons/Weapon.h"

#include "quorl/GameObject.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace {

using testsupport::LogCapture;
using testsupport::SavesFolder;

// The smallest weapon that can be held: Attack does nothing, since saving needs only the name
// passed to the base class.
class HeldWeapon : public weapons::Weapon {
public:
    explicit HeldWeapon(const std::string& name) : weapons::Weapon(name, "Weapon", 3) {}
    void Attack(double, double) override {}
};

class SaveManagerTest : public testsupport::GameFixture {
protected:
    // A player as the game makes it, as far as a save reads it.
    static std::shared_ptr<quorl::GameObject> PlayerWith(double hp, double attackDamage, double movementSpeed,
                                                         double attackSpeed, const std::string& weapon) {
        // The stats go in as hp, attack damage, movement speed, attack speed, which is not the
        // order of the save file, where movement speed comes before attack damage.
        auto player = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(
            {std::make_shared<CharacterStatsComponent>(hp, attackDamage, movementSpeed, attackSpeed, false)},
            "Tamblo", "Player", 3);
        // An empty name means no weapon child at all, not a weapon without a name. The case of a
        // player without a weapon relies on this.
        if (!weapon.empty()) {
            quorl::GameObject::AddChild(player, std::make_shared<HeldWeapon>(weapon));
        }
        return player;
    }
    static std::shared_ptr<quorl::GameObject> StartingPlayer() { return PlayerWith(5, 1, 1, 1, "Rusty knife"); }

    SavesFolder saves;
    // A reference to a manager that the fixture does not own, so a test should choose its slot
    // with LoadGame rather than count on the one it finds.
    persistence::SaveManager& manager = SavesFolder::Manager();
};

TEST_F(SaveManagerTest, SlotPathsKeepTheSlotNumberAsWritten) {
    // A manager of its own, on which LoadGame is not called, shows the default folder and the slot
    // -1 that stands for none chosen. Paths are built without a range check, hence the double dash
    // for slot -1.
    const persistence::SaveManager game;
    EXPECT_EQ(game.GetSaveSlotFilePath(0), "saves/slot-0.save");
    EXPECT_EQ(game.GetSaveSlotFilePath(2), "saves/slot-2.save");
    EXPECT_EQ(game.GetSaveSlotFilePath(-1), "saves/slot--1.save");
    EXPECT_EQ(game.CurrentSlot(), -1);
}

TEST_F(SaveManagerTest, AFreshPlayerAfterFloorOneWritesTheExactRecord) {
    manager.LoadGame(0);
    LogCapture capture;
    // Floor 1 was played, so the record starts with 2, the floor on which the run goes on.
    EXPECT_TRUE(manager.SaveRun(StartingPlayer(), 1));
    EXPECT_EQ(saves.Read(0), "2;5;1;1;1;Rusty knife;");
    EXPECT_EQ(capture.Count("Saved game in slot: 0"), 1);
    EXPECT_FALSE(std::filesystem::exists(saves.SlotPath(0) + ".tmp"));
    // Counts the entries of the folder, so a leftover file is noticed under whatever name, not
    // just with the ending tested above.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saves.Path()), std::filesystem::directory_iterator()), 1)
        << "no temporary file left";
}

TEST_F(SaveManagerTest, ASavedRunReadsBackAsItWasPlayed) {
    manager.LoadGame(1);
    // The four stats all differ, so two that change places between player and file would show
    // here. The starting player could not reveal that, as three of its stats are 1. Floor 3 played
    // is stored as 4.
    manager.SaveRun(PlayerWith(7.5, 1.4, 1.2, 0.9, "Morning star"), 3);
    const std::optional<persistence::SaveData> save = manager.ReadSaveSlot(1);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->floor, 4);
    EXPECT_EQ(save->hp, 7.5);
    EXPECT_EQ(save->attackDamage, 1.4);
    EXPECT_EQ(save->movementSpeed, 1.2);
    EXPECT_EQ(save->attackSpeed, 0.9);
    EXPECT_EQ(save->weaponName, "Morning star");
    EXPECT_FALSE(manager.ReadSaveSlot(0)) << "other slots untouched";
}

TEST_F(SaveManagerTest, AMalformedFileIsNoSaveAndIsNamedInAWarning) {
    saves.Write(2, "2;5;");
    LogCapture capture;
    // HasSaveSlot is true for a file whose content cannot be read, so its answer does not promise
    // that ReadSaveSlot returns a record.
    EXPECT_TRUE(manager.HasSaveSlot(2));
    EXPECT_FALSE(manager.ReadSaveSlot(2));
    EXPECT_EQ(capture.Count("WARN"), 1);
    EXPECT_EQ(capture.Count(saves.SlotPath(2)), 1);
}

TEST_F(SaveManagerTest, AFileLongerThanAnyRecordIsNoSave) {
    const std::string record = "2;5;1;1;1;";
    // Fills the name so that the file is exactly as long as allowed. With the limit of 4096 bytes,
    // the 10 characters of the record's start and the closing semicolon leave 4085 for the name,
    // and slot 1 gets one more, 4097 in all.
    const std::string longest(persistence::LONGEST_SAVE_FILE - record.size() - 1, 'x');
    saves.Write(0, record + longest + ";");
    EXPECT_TRUE(manager.ReadSaveSlot(0)) << "a file of the longest length still reads";
    saves.Write(1, record + longest + "x;");
    // A whole record followed by about a million line breaks. Trailing separators are harmless on
    // their own, so only the length can be the reason for refusing it.
    saves.Write(2, "2;5;1;1;1;Sword;" + std::string(1 << 20, '\n'));
    for (const int slot : {1, 2}) {
        const LogCapture capture;
        EXPECT_FALSE(manager.ReadSaveSlot(slot));
        EXPECT_EQ(capture.Count("Ignoring unreadable save file: " + saves.SlotPath(slot)), 1);
    }
}

TEST_F(SaveManagerTest, TheWarningForAnUnreadableSlotSaysWhy) {
    const std::string tooLong = "2;5;1;1;1;" + std::string(persistence::LONGEST_SAVE_FILE, 'x') + ";";
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::string reason;
    };
    // The inner lambda copies the bytes, because the parameter is a reference to a temporary
    // string that is gone by the time the table's entries are called.
    const auto holding = [](const std::string& bytes) {
        return [bytes](const std::string& path) { std::ofstream(path, std::ios::binary) << bytes; };
    };
    // The pipe has no writer, and opening such a pipe for reading normally blocks, so the manager
    // has to look at the kind of file before it opens it.
    const Case cases[] = {
        {"a field missing", holding("2;5;"), "movement speed missing"},
        {"a number that is none", holding("2;5;1;fast;1;Sword;"), "attack damage unreadable"},
        {"a run that cannot attack", holding("2;5;1;1;0;Sword;"), "attack speed not above 0"},
        {"too long", holding(tooLong), "longer than 4096 bytes"},
        {"a pipe", [](const std::string& path) { mkfifo(path.c_str(), 0666); }, "not a regular file"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        // Each case needs a free path, as mkfifo fails where a file already exists. Removing a
        // file that is not there, as in the first round, is no error.
        std::filesystem::remove(saves.SlotPath(1));
        entry.make(saves.SlotPath(1));
        const LogCapture capture;
        EXPECT_FALSE(manager.ReadSaveSlot(1));
        EXPECT_EQ(capture.Count("WARN"), 1);
        EXPECT_EQ(capture.Count("Ignoring unreadable save file: " + saves.SlotPath(1) + " (" + entry.reason + ")"), 1);
    }

    // A file the player may not read, as a user other than root (who may read anything).
    saves.Write(2, "2;5;1;1;1;Sword;");
    // Nobody has the right to read the file now, not even its owner. The folder is opened to
    // everyone in the next step, so the refusal comes from the file and not from the way to it.
    std::filesystem::permissions(saves.SlotPath(2), std::filesystem::perms::owner_write);
    std::filesystem::permissions(saves.Path(), std::filesystem::perms::all);
    // In this style the child process starts the test program afresh and runs this test from its
    // beginning up to the death test, so the setup above happens there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The user is changed only in the child, and the parent keeps its rights for the tests that
    // follow. Failed expectations in the child would not reach the parent, so the result travels
    // in the exit code: 0 when the slot was refused with the system's own words for a denied
    // permission, 1 otherwise.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) {
                // If root rights cannot be given up, the test fails instead of passing without
                // proof, and 3 tells this apart from a wrong result.
                std::exit(3);
            }
            const LogCapture capture;
            const bool read = manager.ReadSaveSlot(2).has_value();
            const std::string denied = std::make_error_code(std::errc::permission_denied).message();
            std::exit(!read && capture.Count("Ignoring unreadable save file: " + saves.SlotPath(2) + " (" + denied +
                                             ")") == 1
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SaveManagerTest, ADirectoryNamedLikeASlotFileIsNoSave) {
    std::filesystem::create_directory(saves.SlotPath(0));
    LogCapture capture;
    EXPECT_FALSE(manager.HasSaveSlot(0));
    EXPECT_FALSE(manager.ReadSaveSlot(0));
    // A directory counts as an empty slot and is passed over in silence, unlike the pipe above,
    // which earns a warning.
    EXPECT_EQ(capture.All(), "");
}

TEST_F(SaveManagerTest, AFailedWriteKeepsTheOldSaveAndSaysSo) {
    manager.LoadGame(0);
    saves.Write(0, "3;5;1;1;1;Sword;");
    // As a user who may write the slot's file but not its folder (root may write anything): the
    // temporary file cannot be made.
    std::filesystem::permissions(saves.SlotPath(0), static_cast<std::filesystem::perms>(0666));
    // The file is open to all but the folder only to its owner. For the child's user, overwriting
    // the file in place would succeed and lose the old save, so a refusal shows that the new
    // record first goes to another file in the folder.
    std::filesystem::permissions(saves.Path(), static_cast<std::filesystem::perms>(0755));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) {
                // As above, 3 means that the user could not be changed, so nothing was tested.
                std::exit(3);
            }
            const LogCapture capture;
            const bool saved = manager.SaveRun(StartingPlayer(), 5);
            const bool kept = saves.Read(0) == "3;5;1;1;1;Sword;";
            const bool said = capture.Count("Failed to save game in slot: 0") == 1 &&
                              capture.Count("Saved game in slot") == 0 &&
                              capture.Count(std::make_error_code(std::errc::permission_denied).message()) == 1;
            std::exit(!saved && kept && said ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(saves.Read(0), "3;5;1;1;1;Sword;");
}

TEST_F(SaveManagerTest, AFolderThatBecameAFileFailsTheSaveWithAWarning) {
    manager.LoadGame(0);
    // The folder was usable when the slot was loaded and disappears afterwards, so the failure
    // appears at the moment of writing. A folder that is missing from the start gives another
    // message, tested further down.
    std::filesystem::remove_all(saves.Path());
    std::ofstream(saves.Path()) << "not a folder";
    LogCapture capture;
    manager.SaveRun(StartingPlayer(), 1);
    EXPECT_EQ(capture.Count("Failed to save game in slot: 0"), 1);
    EXPECT_EQ(capture.Count("Saved game in slot"), 0);
    std::filesystem::remove(saves.Path());
}

TEST_F(SaveManagerTest, RunsThatCannotBeStoredLeaveTheSlotAsItWas) {
    struct Case {
        const char* what;
        int slot;
        std::shared_ptr<quorl::GameObject> player;
        int floorPlayed;
    };
    // This player has a weapon but no stats, so the missing stats are the one thing wrong with it.
    auto statless = quorl::GameObject::Create<quorl::GameObject>("Tamblo", "Player", 3);
    quorl::GameObject::AddChild(statless, std::make_shared<HeldWeapon>("Sword"));
    // Slots run from 0 to SAVE_SLOT_COUNT - 1, so the count itself is already one too far. Playing
    // MAX_SAVED_FLOOR is refused because the record would have to hold the floor after it.
    const Case cases[] = {
        {"no slot chosen", -1, StartingPlayer(), 1},
        {"a slot past the last", persistence::SAVE_SLOT_COUNT, StartingPlayer(), 1},
        {"no player", 0, nullptr, 1},
        {"a player without stats", 0, statless, 1},
        {"a player without a weapon", 0, PlayerWith(5, 1, 1, 1, ""), 1},
        {"a name with ';'", 0, PlayerWith(5, 1, 1, 1, "Sword;2"), 1},
        {"a name with a line break", 0, PlayerWith(5, 1, 1, 1, "Sword\n"), 1},
        {"a dead player", 0, PlayerWith(0, 1, 1, 1, "Sword"), 1},
        {"no attack damage", 0, PlayerWith(5, 0, 1, 1, "Sword"), 1},
        {"a standing player", 0, PlayerWith(5, 1, 0, 1, "Sword"), 1},
        {"a player who cannot attack", 0, PlayerWith(5, 1, 1, 0, "Sword"), 1},
        {"a negative attack speed", 0, PlayerWith(5, 1, 1, -1, "Sword"), 1},
        {"a stat that is no number", 0, PlayerWith(5, std::numeric_limits<double>::quiet_NaN(), 1, 1, "Sword"), 1},
        {"a floor past the last", 0, StartingPlayer(), persistence::MAX_SAVED_FLOOR},
        {"no floor played yet", 0, StartingPlayer(), 0},
    };
    saves.Write(0, "3;5;1;1;1;Sword;");
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        manager.LoadGame(entry.slot);
        // Opened after LoadGame, so the single warning counted below comes from SaveRun alone.
        LogCapture capture;
        EXPECT_FALSE(manager.SaveRun(entry.player, entry.floorPlayed));
        EXPECT_EQ(capture.Count("WARN"), 1);
        EXPECT_EQ(capture.Count("Saved game in slot"), 0);
        EXPECT_EQ(saves.Read(0), "3;5;1;1;1;Sword;");
    }
}

TEST_F(SaveManagerTest, DeletingRemovesOnlyTheCurrentSlotAndAMissingFileIsAWarning) {
    saves.Write(0, "2;5;1;1;1;Sword;");
    saves.Write(1, "2;5;1;1;1;Sword;");
    manager.LoadGame(1);
    LogCapture capture;
    manager.DeleteSave();
    EXPECT_EQ(capture.Count("Deleted save in slot: 1"), 1);
    EXPECT_FALSE(manager.HasSaveSlot(1));
    EXPECT_TRUE(manager.HasSaveSlot(0));

    // The current slot is still 1 after the deletion, so the second call looks for the same file,
    // finds none and leaves slot 0 alone.
    manager.DeleteSave();
    EXPECT_EQ(capture.Count("Failed to delete save in slot: 1"), 1);
    EXPECT_TRUE(manager.HasSaveSlot(0));
}

TEST_F(SaveManagerTest, AFolderThatCannotBeMadeSwitchesSavingOff) {
    const testsupport::TempFolder parent;
    std::ofstream(parent / "blocked") << "a file where the folder should go";
    LogCapture capture;
    // The path leads through a plain file, so no folder can be created below it, whatever rights
    // the user has.
    persistence::SaveManager blocked(parent / "blocked" + "/saves");
    EXPECT_FALSE(blocked.SavingEnabled());
    EXPECT_EQ(capture.Count("Could not create saves directory, progress will not be saved"), 1);

    // No slot was chosen on this manager, yet the message is about the folder: that check speaks
    // before the slot matters.
    blocked.SaveRun(StartingPlayer(), 1);
    EXPECT_EQ(capture.Count("Could not create saves directory, skipping save..."), 1);
}

TEST_F(SaveManagerTest, LoadingASavedSlotContinuesItsRunAndAnyOtherStartsFloorOne) {
    saves.Write(1, "4;6;1;1;1;Bow;");
    saves.Write(2, "4;0;1;1;1;Bow;"); // dead: not a run to continue
    struct Case {
        int slot;
        int floor;
    };
    for (const Case entry : {Case{1, 4}, Case{0, 1}, Case{2, 1}}) {
        SCOPED_TRACE(entry.slot);
        manager.LoadGame(entry.slot);
        // The slot becomes current even when it holds no run to continue, so the new run is saved
        // there.
        EXPECT_EQ(manager.CurrentSlot(), entry.slot);
        const auto transition = TopAs<LevelTransitionScene>();
        ASSERT_TRUE(transition);
        EXPECT_EQ(transition->Level(), entry.floor);
        // Takes the transition away again, so the next round finds its own scene on top and not
        // this one.
        Engine().PopScene();
    }
}

TEST_F(SaveManagerTest, ASavedRunsLevelSceneGetsItsOwnCopyOfTheSave) {
    saves.Write(0, "7;6;1;1;1;Bow;");
    PushTestScene();
    manager.LoadGame(0);
    // Rewrites the file between loading and the start of the level. The level must still show
    // floor 7 from the first record, so the save is read once in LoadGame and not again when the
    // scene changes.
    saves.Write(0, "2;5;1;1;1;Sword;");
    FramesFor(1.8);
    const auto level = TopAs<LevelScene>();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Level(), 7);
}

TEST_F(SaveManagerTest, ASaveWithAStatBeyondAMillionStartsANewRunInstead) {
    // The number is finite and readable but far above the limit of 1e6, so the whole record is
    // dropped, its floor 4 included, and the run begins on floor 1.
    saves.Write(0, "4;5;1e300;1;1;Bow;");
    const LogCapture capture;
    manager.LoadGame(0);
    const auto transition = TopAs<LevelTransitionScene>();
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->Level(), 1);
    EXPECT_EQ(capture.Count("Ignoring unreadable save file: " + saves.SlotPath(0)), 1);
}

TEST_F(SaveManagerTest, AContinuedRunAtTheLargestSavedSpeedKeepsThePlayerInTheRoom) {
    // The lambda is called at once, so the file is written before it is read and the result can
    // still be const. The speed is the largest that a save may hold.
    const std::optional<persistence::SaveData> save = [this] {
        saves.Write(0, "3;5;1e+06;1;1;Rusty knife;");
        return manager.ReadSaveSlot(0);
    }();
    ASSERT_TRUE(save);
    PushLevelScene(*save);
    Press(quorl::Input::KeyCode::D);
    Frames(20);
    Release(quorl::Input::KeyCode::D);
    Frames(2);
    const quorl::Point position = GameManager::Instance()->Player()->Transform().position;
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y)) << position.x << ", " << position.y;
    // At this speed one frame could carry the player far past a wall, so the position must stay
    // within 16 * 32 = 512 units of the origin on both axes.
    EXPECT_LT(std::abs(position.x), 16 * 32.0);
    EXPECT_LT(std::abs(position.y), 16 * 32.0);
}

} // namespace
