/*
 * Moves a run between its slot's text file and the running game. LoadGame picks the slot that
 * later saves and deletes act on, then has GameManager build the level from the stored run or
 * start afresh. Saving goes the other way: the player's stats and weapon name are gathered into a
 * record, checked, and written if the folder was usable and a valid slot is chosen. A refused save
 * leaves a warning in the log.
 */
#include "persistence/SaveManager.h"

#include "Constants.h"
#include "GameManager.h"
#include "persistence/SaveFile.h"
#include "scripts/CharacterStatsComponent.h"
#include "weapons/Weapon.h"

#include "quorl/Debug.h"
#include "quorl/FileUtilities.h"
#include "quorl/GameObject.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace persistence {
namespace {

// Also false for -1, the value currentSlot holds until LoadGame runs, so nothing is saved or
// deleted before a slot is chosen.
bool IsGameSlot(int slot) { return slot >= 0 && slot < SAVE_SLOT_COUNT; }

// The record of a run in progress, or why there is none.
std::optional<SaveData> RecordOf(const std::shared_ptr<quorl::GameObject>& player, int floorPlayed,
                                 std::string& problem) {
    if (!player) {
        problem = "no player";
        return std::nullopt;
    }
    const auto stats = player->GetComponent<CharacterStatsComponent>();
    if (!stats) {
        problem = "the player has no stats";
        return std::nullopt;
    }
    const auto weapon = player->GetChildOfType<weapons::Weapon>(false);
    if (!weapon) {
        problem = "the player holds no weapon";
        return std::nullopt;
    }
    // The record names the next floor, so 999999 is the last floor that can be saved from, stored
    // as 1000000. Testing before the addition also keeps floorPlayed + 1 from overflowing.
    if (floorPlayed < 1 || floorPlayed >= MAX_SAVED_FLOOR) {
        problem = "floor out of range";
        return std::nullopt;
    }
    SaveData save;
    save.floor = floorPlayed + 1;
    save.hp = stats->hp;
    save.movementSpeed = stats->movementSpeed;
    save.attackDamage = stats->attackDamage;
    save.attackSpeed = stats->attackSpeed;
    save.weaponName = weapon->Name();
    problem = ProblemWith(save);
    if (!problem.empty()) {
        return std::nullopt;
    }
    return save;
}

} // namespace

SaveManager::SaveManager() : SaveManager(SAVES_DIRECTORY) {}

SaveManager::SaveManager(const std::string& folder) : folder(folder) {
    // Creation is tried only when the folder is not there. If that fails too, the object stays
    // usable, but LoadGame starts new runs and SaveRun stops early.
    if (!quorl::io::DirectoryExists(folder) && !quorl::io::CreateDirectory(folder)) {
        QUORL_LOG_WARNING("Could not create saves directory, progress will not be saved");
        savingEnabled = false;
    }
}

std::string SaveManager::GetSaveSlotFilePath(int slot) const {
    return folder + "/slot-" + std::to_string(slot) + ".save";
}

bool SaveManager::HasSaveSlot(int slot) const { return quorl::io::FileExists(GetSaveSlotFilePath(slot)); }

std::optional<SaveData> SaveManager::ReadSaveSlot(int slot) const {
    if (!HasSaveSlot(slot)) {
        return std::nullopt;
    }
    const std::string path = GetSaveSlotFilePath(slot);
    // One byte more than the limit, so that an overlong file gives itself away: a file of 5000
    // bytes fills all 4097 and is turned away below, while one of 4096 is still parsed.
    std::string bytes(LONGEST_SAVE_FILE + 1, '\0');
    quorl::io::OpenFileForReading(path, [&bytes](std::istream& stream) {
        stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A file shorter than the buffer makes read() set the fail bit, but gcount() still tells
        // how many bytes arrived.
        bytes.resize(static_cast<std::size_t>(stream.gcount()));
    });
    std::optional<SaveData> save;
    if (bytes.size() <= LONGEST_SAVE_FILE) {
        std::istringstream record(bytes);
        save = ParseSave(record);
    }
    if (!save) {
        QUORL_LOG_WARNING("Ignoring unreadable save file: " + path);
    }
    return save;
}

void SaveManager::LoadGame(int slot) {
    // Set before the file is read, so a new run started from an empty or unreadable slot is saved
    // in that slot later.
    currentSlot = slot;
    GameManager& game = *GameManager::Instance();
    const std::optional<SaveData> save = savingEnabled ? ReadSaveSlot(slot) : std::nullopt;
    if (save) {
        game.CreateLevelFromSave(*save);
    } else {
        game.CreateInitialLevel();
    }
}

void SaveManager::SaveGame() const {
    GameManager& game = *GameManager::Instance();
    // The level's difficulty serves as the number of the floor being played.
    SaveRun(game.Player(), game.LevelData().difficulty);
}

void SaveManager::SaveRun(const std::shared_ptr<quorl::GameObject>& player, int floorPlayed) const {
    if (!savingEnabled) {
        QUORL_LOG_WARNING("Could not create saves directory, skipping save...");
        return;
    }
    const std::string slotText = std::to_string(currentSlot);
    if (!IsGameSlot(currentSlot)) {
        QUORL_LOG_WARNING("Not saving: no save slot chosen (slot " + slotText + ")");
        return;
    }
    std::string problem;
    const std::optional<SaveData> save = RecordOf(player, floorPlayed, problem);
    if (!save) {
        QUORL_LOG_WARNING("Not saving in slot " + slotText + ": " + problem);
        return;
    }
    const bool written = quorl::io::WriteFileAtomically(GetSaveSlotFilePath(currentSlot),
                                                        [&save](std::ostream& stream) { FormatSave(stream, *save); });
    if (!written) {
        QUORL_LOG_WARNING("Failed to save game in slot: " + slotText);
        return;
    }
    QUORL_LOG("Saved game in slot: " + slotText);
}

void SaveManager::DeleteSave() const {
    const std::string slotText = std::to_string(currentSlot);
    // The slot test comes first, so without a chosen slot no file is touched and only the warning
    // follows.
    if (IsGameSlot(currentSlot) && quorl::io::DeleteFile(GetSaveSlotFilePath(currentSlot))) {
        QUORL_LOG("Deleted save in slot: " + slotText);
    } else {
        QUORL_LOG_WARNING("Failed to delete save in slot: " + slotText);
    }
}

} // namespace persistence
