#pragma once

#include <memory>

namespace quorl {
class Scene;
}

// The game's view of the engine's scene stack, plus the way back to the main menu.
class SceneManager {
public:
    void PushScene(const std::shared_ptr<quorl::Scene>& scene) const;
    void PopScene() const;
    std::shared_ptr<quorl::Scene> PeekScene() const;
    // Empties the stack, each scene revealed on the way activated before it goes.
    void PopAll() const;
    // Empties the stack as PopAll does and shows a new main menu.
    void PopToMainMenu() const;
};
