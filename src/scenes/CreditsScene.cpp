#include "scenes/CreditsScene.h"

#include "scenes/MenuScreen.h"

void CreditsScene::OnCreate() { MenuScreen::CreatePictureScreen("assets/menu/creditsscene.png"); }
