#pragma once

#include "scenes/ChooseSaveScene.h"
#include "scenes/GameOverScene.h"
#include "scenes/LevelCompleteScene.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelTransitionScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PauseScene.h"

#include "quorl/Engine.h"
#include "quorl/Scene.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace testsupport {

using SceneKinds = std::vector<std::string>;

// The kinds of the scenes on the stack, bottom first, a transition's and a level scene's with
// their floor ("transition 2", "floor 2"); a scene of another kind by its type's name.
inline SceneKinds Kinds() {
    SceneKinds kinds;
    for (const auto& scene : quorl::Engine::Instance().Scenes()) {
        const quorl::Scene& held = *scene;
        if (const auto transition = std::dynamic_pointer_cast<LevelTransitionScene>(scene)) {
            kinds.push_back("transition " + std::to_string(transition->Level()));
        } else if (const auto level = std::dynamic_pointer_cast<LevelScene>(scene)) {
            kinds.push_back("floor " + std::to_string(level->Level()));
        } else {
            kinds.push_back(std::dynamic_pointer_cast<MainMenuScene>(scene)          ? "menu"
                            : std::dynamic_pointer_cast<ChooseSaveScene>(scene)      ? "saves"
                            : std::dynamic_pointer_cast<PauseScene>(scene)           ? "pause"
                            : std::dynamic_pointer_cast<GameOverScene>(scene)        ? "game over"
                            : std::dynamic_pointer_cast<LevelCompleteScene>(scene)   ? "complete"
                                                                                     : typeid(held).name());
        }
    }
    return kinds;
}

} // namespace testsupport
