/*
 * Shows the pause menu and takes itself off the engine's stack on continue or Escape, which
 * uncovers the scene below. The main menu button goes through the SceneManager instead. Activation
 * and deactivation pair up the key listener.
 */
#include "scenes/PauseScene.h"

#include "GameManager.h"
#include "SceneManager.h"
#include "ui/MenuScreen.h"

#include "quorl/Engine.h"
#include "quorl/Input.h"

void PauseScene::OnCreate() {
    MenuScreen::CreateCamera(MenuScreen::Music{"assets/music/pause.wav", true, 0.2});
    MenuScreen::CreatePicture("background", "assets/menu/pausescene.png");
    MenuScreen::CreateButton("continueButton", "assets/menu/continue_button.png", {640, 236},
                             [] { quorl::Engine::Instance().PopScene(); });
    MenuScreen::CreateButton("mainMenuButton", "assets/menu/mainmenu_button.png", {640, 330},
                             [] { GameManager::Instance()->GetSceneManager().PopToMainMenu(); });
}

void PauseScene::OnActivate() { quorl::Input::RegisterKeyListener(*this); }

// The listener is registered by reference, so it has to be taken out before a popped scene is
// destroyed.
void PauseScene::OnDeactivate() { quorl::Input::UnregisterKeyListener(*this); }

void PauseScene::OnKeyPressed() {
    if (quorl::Input::GetKeyDown(quorl::Input::KeyCode::ESCAPE)) {
        quorl::Engine::Instance().PopScene();
    }
}

void PauseScene::OnKeyReleased() {}
