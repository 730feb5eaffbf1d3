/*
 * Forwards stack operations to the engine and holds no scenes itself, so the engine's stack is the
 * only record of what is shown.
 */
#include "SceneManager.h"

#include "scenes/MainMenuScene.h"

#include "quorl/Engine.h"

void SceneManager::PushScene(const std::shared_ptr<quorl::Scene>& scene) const {
    quorl::Engine::Instance().PushScene(scene);
}

void SceneManager::PopScene() const { quorl::Engine::Instance().PopScene(); }

std::shared_ptr<quorl::Scene> SceneManager::PeekScene() const { return quorl::Engine::Instance().PeekScene(); }

void SceneManager::PopAll() const {
    quorl::Engine& engine = quorl::Engine::Instance();
    // Ends on the null that PeekScene gives for an empty stack, so PopScene has to take effect at
    // once.
    while (engine.PeekScene()) {
        engine.PopScene();
    }
}

void SceneManager::PopToMainMenu() const {
    PopAll();
    quorl::Engine::Instance().PushScene(std::make_shared<MainMenuScene>());
}
