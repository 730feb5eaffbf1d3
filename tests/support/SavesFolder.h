#pragma once

#include "TempFolder.h"

#include "GameManager.h"
#include "persistence/SaveData.h"
#include "persistence/SaveManager.h"

#include "quorl/Engine.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace testsupport {

// The game's save manager over a fresh, empty folder while it lives, so tests never touch the
// real saves; the manager it replaced comes back afterwards.
class SavesFolder {
public:
    SavesFolder() : previous(std::move(Manager())) { Manager() = persistence::SaveManager(folder.Path()); }
    ~SavesFolder() { Manager() = std::move(previous); }
    SavesFolder(const SavesFolder&) = delete;
    SavesFolder& operator=(const SavesFolder&) = delete;

    static persistence::SaveManager& Manager() { return GameManager::Instance()->GetSaveManager(); }

    const std::string& Path() const { return folder.Path(); }
    std::string SlotPath(int slot) const { return Manager().GetSaveSlotFilePath(slot); }

    // Makes `slot` the one later saves and deletes act on, as choosing it on the save choice does;
    // the run that the choice starts is taken back off the scene stack, and the player with it.
    static void Choose(int slot) {
        quorl::Engine& engine = quorl::Engine::Instance();
        const std::size_t depth = engine.Scenes().size();
        Manager().LoadGame(slot);
        while (engine.Scenes().size() > depth) {
            engine.PopScene();
        }
    }

    // Puts exactly these bytes in the slot's file.
    void Write(int slot, const std::string& bytes) const {
        std::ofstream(SlotPath(slot), std::ios::binary) << bytes;
    }
    // The slot file's bytes; empty when there is none.
    std::string Read(int slot) const {
        std::ifstream stream(SlotPath(slot), std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

private:
    TempFolder folder;
    persistence::SaveManager previous;
};

} // namespace testsupport
