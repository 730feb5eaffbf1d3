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
    const std::string path = GetSaveSlotFilePath(slot);
    const quorl::io::FileStart start = quorl::io::ReadFileStart(path, LONGEST_SAVE_FILE);
    std::string problem;
    std::optional<SaveData> save;
    switch (start.status) {
    // Nothing there, or a folder, is simply no save; a pipe or a device in its place is worth a word.
    case quorl::io::FileStart::Status::missing:
    case quorl::io::FileStart::Status::directory:
        return std::nullopt;
    case quorl::io::FileStart::Status::notRegularFile:
        problem = "not a regular file";
        break;
    case quorl::io::FileStart::Status::notOpened:
        problem = start.openFailure;
        break;
    case quorl::io::FileStart::Status::read:
        if (start.longer) {
            problem = "longer than " + std::to_string(LONGEST_SAVE_FILE) + " bytes";
        } else {
            std::istringstream record(start.bytes);
            save = ParseSave(record, problem);
        }
        break;
    }
    if (!save) {
        QUORL_LOG_WARNING("Ignoring unreadable save file: " + path + " (" + problem + ")");
    }
    return save;
}

void SaveManager::LoadGame(int slot) {
    currentSlot = slot;
    GameManager& game = *GameManager::Instance();
    const std::optional<SaveData> save = savingEnabled ? ReadSaveSlot(slot) : std::nullopt;
    if (save) {
        game.CreateLevelFromSave(*save);
    } else {
        game.CreateInitialLevel();
    }
}

bool SaveManager::SaveGame() const {
    GameManager& game = *GameManager::Instance();
    return SaveRun(game.Player(), game.LevelData().difficulty);
}

bool SaveManager::SaveRun(const std::shared_ptr<quorl::GameObject>& player, int floorPlayed) const {
    if (!savingEnabled) {
        QUORL_LOG_WARNING("Could not create saves directory, skipping save...");
        return false;
    }
    const std::string slotText = std::to_string(currentSlot);
    if (!IsGameSlot(currentSlot)) {
        QUORL_LOG_WARNING("Not saving: no save slot chosen (slot " + slotText + ")");
        return false;
    }
    std::string problem;
    const std::optional<SaveData> save = RecordOf(player, floorPlayed, problem);
    if (!save) {
        QUORL_LOG_WARNING("Not saving in slot " + slotText + ": " + problem);
        return false;
    }
    const bool written = quorl::io::WriteFileAtomically(GetSaveSlotFilePath(currentSlot),
                                                        [&save](std::ostream& stream) { FormatSave(stream, *save); });
    if (!written) {
        QUORL_LOG_WARNING("Failed to save game in slot: " + slotText);
        return false;
    }
    QUORL_LOG("Saved game in slot: " + slotText);
    return true;
}

void SaveManager::DeleteSave() const {
    const std::string slotText = std::to_string(currentSlot);
    if (IsGameSlot(currentSlot) && quorl::io::DeleteFile(GetSaveSlotFilePath(currentSlot))) {
        QUORL_LOG("Deleted save in slot: " + slotText);
    } else {
        QUORL_LOG_WARNING("Failed to delete save in slot: " + slotText);
    }
}

} // namespace persistence
