/*
 * Shows a scene for a set time and then replaces it with the next one. Activation creates a timer
 * object whose script calls Tick while time runs and Done once it is up. Done works on the
 * engine's scene stack, popping this scene before pushing its successor.
 */
#include "quorl/TransitionScene.h"

#include "quorl/Camera.h"
#include "quorl/Color.h"
#include "quorl/Debug.h"
#include "quorl/Engine.h"
#include "quorl/GameObject.h"
#include "quorl/TransitionScript.h"

#include <vector>

namespace quorl {

TransitionScene::TransitionScene(unsigned long long duration, std::shared_ptr<Scene> nextScene)
    : duration(duration), nextScene(std::move(nextScene)) {}

void TransitionScene::OnCreate() {
    const EngineConfig& config = Engine::Instance().Config();
    camera = GameObject::CreateGlobalWithComponents<Camera>(
        "camera", 1, Color::black(), static_cast<double>(config.width), static_cast<double>(config.height),
        std::vector<std::shared_ptr<Component>>{});
}

void TransitionScene::OnActivate() {
    // The scene holds its timer object, so the plain back-references outlive nothing.
    const auto timer = std::make_shared<TransitionScript>(
        static_cast<double>(duration) / 1000.0, [this](double elapsed) { Tick(elapsed); }, [this] { Done(); });
    GameObject::CreateGlobalWithComponents<GameObject>("Time script", "Time tag", 0,
                                                       std::vector<std::shared_ptr<Component>>{timer});
}

void TransitionScene::Tick(double /*elapsed*/) {}

void TransitionScene::Done() {
    Engine& engine = Engine::Instance();
    // The timer calls Done on every update after its time is up, so a repeated call must not pop
    // whichever scene is on top by then.
    if (engine.PeekScene().get() != this) {
        return;
    }
    // Nothing of this scene is touched after the pop, which may release it.
    const std::shared_ptr<Scene> next = nextScene;
    engine.PopScene();
    if (!next) {
        QUORL_LOG_ERROR("Transition scene has no scene to hand over to");
        return;
    }
    engine.PushScene(next);
}

} // namespace quorl
