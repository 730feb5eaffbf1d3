/*
 * Pushes one scene of each menu-like type onto the engine, then walks the objects each scene holds
 * and checks the picture and the click sound of those that are buttons. Objects of other types are
 * passed over. One count runs over all the screens and is compared with the expected total at the
 * end, so a button that vanished altogether fails as well as one that is set up wrongly.
 */
#include "GameFixture.h"
#include "SavesFolder.h"

#include "scenes/ChooseSaveScene.h"
#include "scenes/CreditsScene.h"
#include "scenes/GameOverScene.h"
#include "scenes/HelpScene.h"
#include "scenes/LevelCompleteScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PauseScene.h"

#include "quorl/AudioSource.h"
#include "quorl/Button.h"
#include "quorl/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The buttons every menu-like screen is built with, the save slots among them; the save choice
// reads a folder of its own.
class MenuScreenTest : public testsupport::GameFixture {
protected:
    testsupport::SavesFolder saves;
};

TEST_F(MenuScreenTest, EveryMenuButtonCarriesItsPictureAndThenAQuietClickSound) {
    const std::vector<std::shared_ptr<quorl::Scene>> screens = {
        std::make_shared<MainMenuScene>(),      std::make_shared<HelpScene>(),
        std::make_shared<CreditsScene>(),       std::make_shared<PauseScene>(),
        std::make_shared<GameOverScene>(),      std::make_shared<LevelCompleteScene>(),
        std::make_shared<ChooseSaveScene>()};
    for (const auto& screen : screens) {
        Engine().PushScene(screen);
    }
    int buttons = 0;
    for (const auto& screen : screens) {
        for (const auto& object : screen->Contents()) {
            const auto button = std::dynamic_pointer_cast<quorl::Button>(object);
            if (!button) {
                continue;
            }
            SCOPED_TRACE(button->Name());
            ++buttons;
            const auto sprite = button->GetComponent<quorl::Sprite>();
            const auto sound = button->GetComponent<quorl::AudioSource>();
            // Ends the test at a button that lacks either component, because the checks below
            // dereference the sound.
            ASSERT_TRUE(sprite && sound);
            EXPECT_EQ(sound->AudioClip(), "assets/music/button_click.wav");
            EXPECT_EQ(sound->Volume(), 0.2);
            EXPECT_FALSE(sound->Music() || sound->Loop() || sound->PlayOnAwake());
        }
    }
    // The terms follow the order of the screens list, from the main menu's 4 to the save choice's
    // 4, which makes 16.
    EXPECT_EQ(buttons, 4 + 1 + 1 + 2 + 2 + 2 + 4);
}

} // namespace
