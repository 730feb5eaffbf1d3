/*
 * Leaves the whole screen, way back included, to MenuScreen's picture helper.
 */
#include "scenes/CreditsScene.h"

#include "ui/MenuScreen.h"

void CreditsScene::OnCreate() { MenuScreen::CreatePictureScreen("assets/menu/creditsscene.png"); }
