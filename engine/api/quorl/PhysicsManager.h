#pragma once

#include <memory>

namespace quorl {

class GameObject;

// Pixels in one metre of the physics world.
constexpr int PIXELS_PER_METER = 32;
// Every world step is 1/144 s, however long the frame took.
constexpr float PHYSICS_TIME_STEP = 1.0f / 144.0f;

// Simulates the top scene's objects that carry box or circle colliders, turns their rigid bodies'
// pending forces into impulses, writes the simulated positions back and tells the scripts about
// contacts through their trigger hooks. Every scene on the stack has a world of its own: a covered
// scene's bodies stand still until it is on top again, a popped scene's go with it. Every change
// to a world happens outside its own callbacks: resets and removals are only requested there and
// done by the next Update.
class PhysicsManager {
public:
    PhysicsManager();
    ~PhysicsManager();
    PhysicsManager(const PhysicsManager&) = delete;
    PhysicsManager& operator=(const PhysicsManager&) = delete;

    // Rebuilds every body at its object's position: the top scene's at the next Update, a covered
    // scene's when it is on top again.
    void ResetWorld();
    // The object's body is removed at the end of the next Update of its scene's world.
    void DestroyObject(const std::shared_ptr<GameObject>& object);
    // One fixed step with its trigger callbacks.
    void Update();

    class PhysicsManagerImpl;

private:
    std::unique_ptr<PhysicsManagerImpl> impl;
};

} // namespace quorl
