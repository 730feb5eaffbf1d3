#pragma once

#include "quorl/PhysicsManager.h"
#include "quorl/RigidBody.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace quorl {

class BehaviourScript;
class Collider;
class Scene;

// The Box2D world behind PhysicsManager, with the bookkeeping that ties its bodies, fixtures and
// contacts to game objects and colliders.
class PhysicsManager::PhysicsManagerImpl {
public:
    using Callback = std::function<void(const std::shared_ptr<BehaviourScript>&, const std::shared_ptr<Collider>&)>;

    PhysicsManagerImpl();
    PhysicsManagerImpl(const PhysicsManagerImpl&) = delete;
    PhysicsManagerImpl& operator=(const PhysicsManagerImpl&) = delete;

    void Update();
    void ResetWorld() { resetRequested = true; }
    void DestroyObject(const std::shared_ptr<GameObject>& object) { destroyQueue.push_back(object); }

private:
    // Hands the world's contact events to the manager.
    class ContactListener : public b2ContactListener {
    public:
        explicit ContactListener(PhysicsManagerImpl& manager) : manager(manager) {}
        void BeginContact(b2Contact* contact) override { manager.BeginContact(contact); }
        void EndContact(b2Contact* contact) override { manager.EndContact(contact); }

    private:
        PhysicsManagerImpl& manager;
    };

    using ColliderPair = std::pair<std::shared_ptr<Collider>, std::shared_ptr<Collider>>;

    void UpdateResetWorld();
    // Pre-steps, the world step, write-back, stay callbacks and the clearing of forces.
    void StepScene(const std::shared_ptr<Scene>& scene);
    b2Body* GetParticipantForGameObject(const std::shared_ptr<GameObject>& object,
                                        const std::shared_ptr<RigidBody>& rigidBody);
    void UpdateObjectPreStep(std::shared_ptr<GameObject> object);
    void UpdateObjectPostStep(const std::pair<const std::shared_ptr<GameObject>, b2Body*>& entry);
    static BodyType GetBodyTypeForRigidBody(const std::shared_ptr<RigidBody>& rigidBody);
    b2FixtureDef CreateNewFixtureForBaseCollider(const std::shared_ptr<Collider>& collider, const b2Shape* shape);
    void RemoveQueuedBodies();
    void RemoveBody(const std::shared_ptr<GameObject>& object);

    void BeginContact(b2Contact* contact);
    void EndContact(b2Contact* contact);
    void CallFunctionOnContact(b2Contact* contact, const Callback& callback);
    void CallFunctionForCollision(const std::shared_ptr<Collider>& first, const std::shared_ptr<Collider>& second,
                                  const Callback& callback) const;
    ColliderPair CollidersOf(b2Contact* contact) const;
    std::shared_ptr<Collider> ColliderOf(b2Fixture* fixture) const;

    // The world's bodies belong to a scene other than the one on top (or there is none on top).
    bool WorldSceneCovered(const std::shared_ptr<Scene>& top) const;

    bool resetRequested = false;
    b2World world;
    // Holds every object with a body alive until its body goes.
    std::map<std::shared_ptr<GameObject>, b2Body*> bodies;
    std::uint32_t nextContactId = 0;
    // Every contact that began and has not ended, in the order they began.
    std::map<std::uint32_t, ColliderPair> contacts;
    std::uint32_t nextFixtureId = 0;
    // A fixture's id lives in its own user data; this is the collider it was made from.
    std::map<std::uint32_t, std::shared_ptr<Collider>> fixtureColliders;
    std::vector<std::shared_ptr<GameObject>> destroyQueue;
    // The scene whose objects the bodies were made for; while another scene lies on top of it,
    // the world stands still and tells nobody anything.
    std::weak_ptr<Scene> worldScene;
    bool callbacksMuted = false;
    ContactListener contactListener{*this};
};

} // namespace quorl
