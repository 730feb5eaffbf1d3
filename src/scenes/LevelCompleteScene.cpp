#include "scenes/LevelCompleteScene.h"

#include "GameManager.h"
#include "SceneManager.h"
#include "ui/MenuScreen.h"

void LevelCompleteScene::OnCreate() {
    MenuScreen::CreateCamera(MenuScreen::Music{"assets/music/victory.wav", false, 0.05});
    MenuScreen::CreatePicture("bg", "assets/menu/levelcompletescene.png");
    MenuScreen::CreateButton("nextLevelButton", "assets/menu/nextlevel_button.png", {640, 282},
                             [] { GameManager::Instance()->CreateNextLevel(); });
    MenuScreen::CreateButton("mainMenuButton", "assets/menu/mainmenu_button.png", {640, 376},
                             [] { GameManager::Instance()->GetSceneManager().PopToMainMenu(); });
}
