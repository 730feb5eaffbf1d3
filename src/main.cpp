#include "Constants.h"
#include "GameManager.h"
#include "scenes/MainMenuScene.h"

#include "quorl/Engine.h"

#include <memory>

int main() {
    quorl::Engine& engine = quorl::Engine::Instance();
    engine.Init({"Tamblo's Ossivar", WINDOW_WIDTH, WINDOW_HEIGHT, false});
    GameManager::Instance()->GetSceneManager().PushScene(std::make_shared<MainMenuScene>());
    engine.Start();
    return 0;
}
