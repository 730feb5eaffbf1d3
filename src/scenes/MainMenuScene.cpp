/*
 * Builds the first menu from a camera with music, a picture and a column of buttons. Three of them
 * share one template that makes a new scene at the click and pushes it over the menu; the last
 * shuts the game down.
 */
#include "scenes/MainMenuScene.h"

#include "GameManager.h"
#include "SceneManager.h"
#include "scenes/ChooseSaveScene.h"
#include "scenes/CreditsScene.h"
#include "scenes/HelpScene.h"
#include "ui/MenuScreen.h"

#include <memory>

namespace {

// Each scene type gets its own plain function, which can be passed as a button's handler. The type
// needs a constructor without arguments.
template <typename SceneType>
void Open() {
    GameManager::Instance()->GetSceneManager().PushScene(std::make_shared<SceneType>());
}

} // namespace

void MainMenuScene::OnCreate() {
    MenuScreen::CreateCamera(MenuScreen::Music{"assets/music/mainmenu.wav", true, 0.1});
    MenuScreen::CreatePicture("background", "assets/menu/mainmenu.png");
    MenuScreen::CreateButton("playbutton", "assets/menu/play_button.png", {400, 240}, Open<ChooseSaveScene>);
    MenuScreen::CreateButton("helpbutton", "assets/menu/help_button.png", {400, 315}, Open<HelpScene>);
    MenuScreen::CreateButton("creditsbutton", "assets/menu/credits_button.png", {400, 390}, Open<CreditsScene>);
    MenuScreen::CreateButton("quitbutton", "assets/menu/quit_button.png", {400, 465},
                             [] { GameManager::Instance()->Shutdown(); });
}
