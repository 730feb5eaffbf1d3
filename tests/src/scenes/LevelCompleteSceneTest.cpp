/*
 * Wins a floor in three runs and compares the full list of texts on the level-complete screen with
 * what became of the save. One run saves normally, one is spoiled by a player value and one by a
 * folder in the slot file's place. Each run is left through the main menu before the next one
 * starts.
 */
#include "LogCapture.h"
#include "RunFixture.h"
#include "SavesFolder.h"
#include "SceneWaits.h"

#include "scenes/LevelCompleteScene.h"
#include "scripts/CharacterStatsComponent.h"

#include "quorl/Input.h"
#include "quorl/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class LevelCompleteSceneTest : public testsupport::RunFixture {
protected:
    // The texts of the screen on top, in creation order.
    static std::vector<std::string> TextsOnTop() {
        std::vector<std::string> texts;
        for (const auto& object : Engine().PeekScene()->Contents()) {
            if (const auto text = std::dynamic_pointer_cast<quorl::Text>(object)) {
                texts.push_back(text->Content());
            }
        }
        return texts;
    }
};

TEST_F(LevelCompleteSceneTest, SaysTheProgressIsSavedOnlyWhenTheSaveWentThrough) {
    const std::string slotFile = testsupport::SavesFolder::Manager().GetSaveSlotFilePath(0);
    struct Case {
        const char* what;
        std::function<void()> beforeTheBossDies;
        bool saved;
    };
    const Case cases[] = {
        {"a save that goes through", [] {}, true},
        {"a save refused: Tamblo could not attack",
         [] { Game().Player()->GetComponent<CharacterStatsComponent>()->attackSpeed = 0; }, false},
        {"a save that fails: a folder where the slot file goes",
         [&] {
             // The file has to go first, since create_directory cannot make a folder where a file
             // of that name stands. The folder remains after its case, but no other case follows.
             std::filesystem::remove(slotFile);
             std::filesystem::create_directory(slotFile);
         },
         false},
    };
    const testsupport::LogDiscard quiet;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        ASSERT_TRUE(StartRun());
        // Has to come after StartRun, as the second case changes the player of the run in
        // progress.
        entry.beforeTheBossDies();
        Tap(quorl::Input::KeyCode::F1);
        Tap(quorl::Input::KeyCode::F2);
        ASSERT_GE(testsupport::FramesUntilTop<LevelCompleteScene>(1.0), 0);
        // The whole list is compared, so without a save there must be no text at all.
        EXPECT_EQ(TextsOnTop(), entry.saved ? std::vector<std::string>{"Your progress is saved."}
                                            : std::vector<std::string>{});
        Click({640, 376}); // main menu, for the next run
    }
}

} // namespace
