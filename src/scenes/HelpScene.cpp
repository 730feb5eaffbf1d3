#include "scenes/HelpScene.h"

#include "scenes/MenuScreen.h"

void HelpScene::OnCreate() { MenuScreen::CreatePictureScreen("assets/menu/helpscene.png"); }
