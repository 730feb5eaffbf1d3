/*
 * Builds the screen between two floors: a camera with the victory tune, a picture, two buttons
 * and, depending on the constructor's flag, one line of text. OnCreate makes all of it in one go,
 * so the outcome of the save has to be known when the scene is constructed. The buttons look
 * GameManager up at the click and hold no state of their own.
 */
#include "scenes/LevelCompleteScene.h"

#include "Constants.h"
#include "GameManager.h"
#include "SceneManager.h"
#include "ui/Layers.h"
#include "ui/MenuScreen.h"
#include "ui/Tags.h"

#include "quorl/GameObject.h"
#include "quorl/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// In the picture's own face and colour, on the line below its sentence about the boss.
const std::string PROGRESS_TEXT_FONT = "assets/font/celtic_garamond.ttf";
// The .0 keeps this from being integer division, which would turn 240 / 255 into 0 instead of
// about 0.94.
const quorl::Color PROGRESS_TEXT_COLOR{240 / 255.0, 224 / 255.0, 190 / 255.0, 1};
constexpr double PROGRESS_TEXT_TOP = 482;
constexpr double PROGRESS_TEXT_HEIGHT = 40;
constexpr int PROGRESS_TEXT_SIZE = 30;

} // namespace

LevelCompleteScene::LevelCompleteScene(bool progressSaved) : progressSaved(progressSaved) {}

void LevelCompleteScene::OnCreate() {
    MenuScreen::CreateCamera(MenuScreen::Music{"assets/music/victory.wav", false, 0.05});
    MenuScreen::CreatePicture("bg", "assets/menu/levelcompletescene.png");
    MenuScreen::CreateButton("nextLevelButton", "assets/menu/nextlevel_button.png", {640, 282},
                             [] { GameManager::Instance()->CreateNextLevel(); });
    MenuScreen::CreateButton("mainMenuButton", "assets/menu/mainmenu_button.png", {640, 376},
                             [] { GameManager::Instance()->GetSceneManager().PopToMainMenu(); });
    // The text is the last object made, so leaving here skips nothing else.
    if (!progressSaved) {
        return;
    }
    auto text = quorl::GameObject::CreateGlobalWithComponents<quorl::Text>(
        "progressText", ui::tags::UI, ui::Layers::UI, static_cast<double>(WINDOW_WIDTH), PROGRESS_TEXT_HEIGHT,
        "Your progress is saved.", PROGRESS_TEXT_FONT, PROGRESS_TEXT_SIZE, quorl::Alignment::center,
        PROGRESS_TEXT_COLOR, quorl::FontStyle::italic, std::vector<std::shared_ptr<quorl::Component>>{});
    if (text) {
        // The box is as wide as the window and centres its own words, so x stays 0.
        text->Transform().position = {0, PROGRESS_TEXT_TOP};
    }
}
