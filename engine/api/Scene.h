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

private:
    std::vector<std::shared_ptr<GameObject>> contents;
};

} // namespace quorl
