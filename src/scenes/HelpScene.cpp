/*
 * Hands its one picture to the same MenuScreen helper as CreditsScene.
 */
#include "scenes/HelpScene.h"

#include "ui/MenuScreen.h"

void HelpScene::OnCreate() { MenuScreen::CreatePictureScreen("assets/menu/helpscene.png"); }
