#include "FuzzLoop.h"
#include "LogCapture.h"
#include "SaveText.h"
#include "SavesFolder.h"

#include "persistence/SaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

using persistence::SaveData;
using testsupport::SaveFromText;
using testsupport::SaveText;

// Any bytes in a slot file: either a run that passes the store's own test and writes back as it
// read, with nothing logged, or no save and one warning naming the file; a file longer than any
// record is no save.
TEST(SaveFileFuzz, EverySlotFileIsAPlausibleRunOrNoSaveWithAWarning) {
    const testsupport::SavesFolder saves;
    const std::string path = saves.SlotPath(0);
    testsupport::FuzzLoop loop("save", {"Rusty knife", "Magic staff", "1000000", "1000001", "0.01", "1.23457e+06"});
    loop.Run([&](const std::string& bytes) -> testsupport::FuzzVerdict {
        // A new file each time: rewriting one in place makes ext4 flush it to disk on closing.
        std::filesystem::remove(path);
        saves.Write(0, bytes);
        const testsupport::LogCapture log;
        const std::optional<SaveData> save = saves.Manager().ReadSaveSlot(0);
        if (save.has_value() != (bytes.size() <= persistence::LONGEST_SAVE_FILE && SaveFromText(bytes).has_value())) {
            return {"the slot file and the same bytes in memory read differently"};
        }
        if (!save) {
            if (log.Count("") != 1 || log.Count("WARN") != 1 ||
                log.Count("Ignoring unreadable save file: " + path) != 1) {
                return {"no save without exactly one warning naming the file; logged: " + log.All()};
            }
            return {};
        }
        if (!log.All().empty()) {
            return {"a readable save logged: " + log.All()};
        }
        if (const std::string problem = persistence::ProblemWith(*save); !problem.empty()) {
            return {"read a run the game would refuse to store: " + problem};
        }
        const std::string written = SaveText(*save);
        const std::optional<SaveData> again = SaveFromText(written);
        if (!again || SaveText(*again) != written) {
            return {"the run read does not write back and read back the same: " + written};
        }
        return {"", true};
    });
}

} // namespace
