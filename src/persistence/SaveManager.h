#pragma once

#include "persistence/SaveData.h"

#include <memory>
#include <optional>
#include <string>

namespace quorl {
class GameObject;
}

namespace persistence {

// The slots the save choice offers.
constexpr int SAVE_SLOT_COUNT = 3;

// The three save slots, one small text file each in the saves folder. Holds no file open between
// calls; the slot chosen last is the one every later save and delete acts on.
class SaveManager {
public:
    // Over the game's saves folder, made when missing; saving is switched off when it cannot be.
    SaveManager();
    explicit SaveManager(const std::string& folder);

    std::string GetSaveSlotFilePath(int slot) const;
    // A regular file is there; says nothing of what it holds.
    bool HasSaveSlot(int slot) const;
    // The run stored in the slot, or none: no file, or one that cannot be read, does not hold a
    // whole, plausible record or is longer than any record (that one is named in a warning, with
    // the reason).
    std::optional<SaveData> ReadSaveSlot(int slot) const;

    // Selects the slot, then continues its run or, with none stored, starts a new one.
    void LoadGame(int slot);
    // Stores the run being played in the current slot, as the floor after the one being played:
    // true once it is there.
    [[nodiscard]] bool SaveGame() const;
    // SaveGame with the player and floor given; the old file stays whole when anything fails.
    bool SaveRun(const std::shared_ptr<quorl::GameObject>& player, int floorPlayed) const;
    void DeleteSave() const;

    int CurrentSlot() const { return currentSlot; }
    bool SavingEnabled() const { return savingEnabled; }

private:
    std::string folder;
    int currentSlot = -1;
    bool savingEnabled = true;
};

} // namespace persistence
