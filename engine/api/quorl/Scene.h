#pragma once

#include <memory>
#include <vector>

namespace quorl {

class GameObject;

// One screen: the list of its top-level game objects, and hooks the scene stack calls.
class Scene {
public:
    virtual ~Scene() = default;

    // Runs on every push, with the scene already on top.
    virtual void OnCreate() {}
    // Tells every top-level object's scripts; overrides call these when their scripts are to hear it.
    virtual void OnActivate();
    virtual void OnDeactivate();

    std::vector<std::shared_ptr<GameObject>>& Contents() { return contents; }

    // Draws the scene for the camera being rendered: layer by layer upwards from 0, within a layer
    // the sprites by their order in layer, then the texts in list order.
    void RenderScene();

private:
    std::vector<std::shared_ptr<GameObject>> contents;
};

} // namespace quorl
