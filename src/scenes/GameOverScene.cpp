#include "scenes/GameOverScene.h"

#include "GameManager.h"
#include "SceneManager.h"
#include "ui/MenuScreen.h"

void GameOverScene::OnCreate() {
    MenuScreen::CreateCamera(MenuScreen::Music{"assets/music/gameover.wav", true, 0.2});
    MenuScreen::CreatePicture("bg", "assets/menu/gameoverscene.png");
    // The new run replaces this screen, so deaths and restarts do not pile screens up.
    MenuScreen::CreateButton("restartLevelButton", "assets/menu/restart_button.png", {640, 204}, [] {
        GameManager& game = *GameManager::Instance();
        game.GetSceneManager().PopScene();
        game.CreateInitialLevel();
    });
    MenuScreen::CreateButton("mainMenuButton", "assets/menu/mainmenu_button.png", {640, 298},
                             [] { GameManager::Instance()->GetSceneManager().PopToMainMenu(); });
}
