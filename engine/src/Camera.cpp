/*
 * A game object that renders whichever scene is on top of the engine's stack, and nothing when the
 * stack is empty.
 */
#include "quorl/Camera.h"

#include "quorl/Engine.h"

namespace quorl {

Camera::Camera(const std::string& name, int layer, const Color& backgroundColor, double aspectWidth,
               double aspectHeight)
    : GameObject(name, TAG, layer), backgroundColor(backgroundColor), aspectWidth(aspectWidth),
      aspectHeight(aspectHeight) {}

void Camera::Render() const {
    // Holding the pointer keeps the scene alive while it renders.
    if (const std::shared_ptr<Scene> scene = Engine::Instance().PeekScene()) {
        scene->RenderScene();
    }
}

} // namespace quorl
