#include "PhysicsManagerImpl.h"

#include "quorl/Debug.h"
#include "quorl/Engine.h"
#include "quorl/Scene.h"

#include <algorithm>

namespace quorl {

void PhysicsManager::PhysicsManagerImpl::Update() {
    DropWorldsOfScenesOffTheStack();
    if (resetRequested) {
        UpdateResetWorld();
    }
    const std::shared_ptr<Scene> top = Engine::Instance().PeekScene();
    if (!top) {
        return;
    }
    SceneWorld& world = WorldOf(top);
    // A copy: callbacks may change the scene's list.
    const std::vector<std::shared_ptr<GameObject>> objects = top->Contents();
    world.Update(objects);
    RemoveQueuedBodies(world);
}

void PhysicsManager::PhysicsManagerImpl::UpdateResetWorld() {
    QUORL_LOG("Resetting physics world");
    // Each world rebuilds when its scene is next on top, so a covered scene hears of its
    // contacts ending only when it goes on.
    for (const Entry& entry : worlds) {
        entry.world->RequestReset();
    }
    resetRequested = false;
}

void PhysicsManager::PhysicsManagerImpl::DropWorldsOfScenesOffTheStack() {
    const auto& stack = Engine::Instance().Scenes();
    const auto offTheStack = [&stack](const Entry& entry) {
        const std::shared_ptr<Scene> scene = entry.scene.lock();
        return !scene || std::find(stack.begin(), stack.end(), scene) == stack.end();
    };
    // Destroying a Box2D world calls no contact listener: the popped scene's scripts hear nothing.
    worlds.erase(std::remove_if(worlds.begin(), worlds.end(), offTheStack), worlds.end());
}

SceneWorld& PhysicsManager::PhysicsManagerImpl::WorldOf(const std::shared_ptr<Scene>& scene) {
    for (const Entry& entry : worlds) {
        if (entry.scene.lock() == scene) {
            return *entry.world;
        }
    }
    worlds.push_back({scene, std::make_unique<SceneWorld>(resetRequested)});
    return *worlds.back().world;
}

void PhysicsManager::PhysicsManagerImpl::RemoveQueuedBodies(SceneWorld& top) {
    do {
        std::vector<std::shared_ptr<GameObject>> batch;
        batch.swap(destroyQueue);
        for (const auto& object : batch) {
            for (const Entry& entry : worlds) {
                if (entry.world->HasBody(object)) {
                    entry.world->QueueRemoval(object);
                }
            }
        }
        top.RemoveQueuedBodies();
    } while (!destroyQueue.empty());
}

} // namespace quorl
