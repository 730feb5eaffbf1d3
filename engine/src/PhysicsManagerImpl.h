#pragma once

#include "SceneWorld.h"

#include "quorl/PhysicsManager.h"

#include <memory>
#include <vector>

namespace quorl {

class Scene;

// Behind PhysicsManager: a world of its own for every scene on the stack whose objects got bodies.
// Only the top scene's world is stepped; a covered scene's world waits, with its removals and any
// reset asked for meanwhile, until its scene is on top again; a popped scene's world goes at the
// next update without telling anybody.
class PhysicsManager::PhysicsManagerImpl {
public:
    PhysicsManagerImpl() = default;
    PhysicsManagerImpl(const PhysicsManagerImpl&) = delete;
    PhysicsManagerImpl& operator=(const PhysicsManagerImpl&) = delete;

    void Update();
    void ResetWorld() { resetRequested = true; }
    void DestroyObject(const std::shared_ptr<GameObject>& object) { destroyQueue.push_back(object); }

private:
    struct Entry {
        std::weak_ptr<Scene> scene;
        std::unique_ptr<SceneWorld> world;
    };

    void UpdateResetWorld();
    void DropWorldsOfScenesOffTheStack();
    SceneWorld& WorldOf(const std::shared_ptr<Scene>& scene);
    // Hands each queued object to every world that has a body for it, and removes the top world's
    // share at once; exit callbacks may queue more while that runs.
    void RemoveQueuedBodies(SceneWorld& top);

    bool resetRequested = false;
    std::vector<Entry> worlds;
    std::vector<std::shared_ptr<GameObject>> destroyQueue;
};

} // namespace quorl
