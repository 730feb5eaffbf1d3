#pragma once

#include "quorl/RigidBody.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorl {

class BehaviourScript;
class Collider;
class GameObject;

// One scene's Box2D world with the bookkeeping that ties its bodies, fixtures and contacts to game
// objects and colliders. A scene's world is stepped only while its scene is on top, so a covered
// scene stands still with its contacts intact and goes on where it was when it is uncovered.
class SceneWorld {
public:
    using Callback = std::function<void(const std::shared_ptr<BehaviourScript>&, const std::shared_ptr<Collider>&)>;

    // `resetRequested` is the physics manager's flag: scripts called from this world may raise it,
    // and the update then stops short as a reset demands.
    explicit SceneWorld(bool& resetRequested);
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    // The next update begins by rebuilding every body.
    void RequestReset() { resetPending = true; }
    // One update of the scene on top: a pending reset, the pre-steps of its objects, the world
    // step, write-back, stay callbacks and the clearing of forces.
    void Update(const std::vector<std::shared_ptr<GameObject>>& objects);

    bool HasBody(const std::shared_ptr<GameObject>& object) const { return bodies.count(object) != 0; }
    // The body goes at the next RemoveQueuedBodies, which runs only while the scene is on top.
    void QueueRemoval(const std::shared_ptr<GameObject>& object) { removals.push_back(object); }
    // Exit callbacks may destroy further objects; they reach the manager's queue, not this one.
    void RemoveQueuedBodies();

private:
    // Hands the world's contact events to its scene world.
    class ContactListener : public b2ContactListener {
    public:
        explicit ContactListener(SceneWorld& owner) : owner(owner) {}
        void BeginContact(b2Contact* contact) override { owner.BeginContact(contact); }
        void EndContact(b2Contact* contact) override { owner.EndContact(contact); }

    private:
        SceneWorld& owner;
    };

    using ColliderPair = std::pair<std::shared_ptr<Collider>, std::shared_ptr<Collider>>;

    void Reset();
    void Step(const std::vector<std::shared_ptr<GameObject>>& objects);
    b2Body* GetParticipantForGameObject(const std::shared_ptr<GameObject>& object,
                                        const std::shared_ptr<RigidBody>& rigidBody);
    void UpdateObjectPreStep(const std::shared_ptr<GameObject>& object);
    void UpdateObjectPostStep(const std::pair<const std::shared_ptr<GameObject>, b2Body*>& entry);
    static BodyType GetBodyTypeForRigidBody(const std::shared_ptr<RigidBody>& rigidBody);
    b2FixtureDef CreateNewFixtureForBaseCollider(const std::shared_ptr<Collider>& collider, const b2Shape* shape);
    void RemoveBody(const std::shared_ptr<GameObject>& object);

    void BeginContact(b2Contact* contact);
    void EndContact(b2Contact* contact);
    void CallFunctionOnContact(b2Contact* contact, const Callback& callback);
    static void CallFunctionForCollision(const std::shared_ptr<Collider>& first,
                                         const std::shared_ptr<Collider>& second, const Callback& callback);
    ColliderPair CollidersOf(b2Contact* contact) const;
    std::shared_ptr<Collider> ColliderOf(b2Fixture* fixture) const;

    bool& resetRequested;
    bool resetPending = false;
    b2World world;
    // Holds every object with a body alive until its body goes.
    std::map<std::shared_ptr<GameObject>, b2Body*> bodies;
    std::uint32_t nextContactId = 0;
    // Every contact that began and has not ended, in the order they began.
    std::map<std::uint32_t, ColliderPair> contacts;
    // Where each touching contact is stored, so that its end is found directly.
    std::unordered_map<const b2Contact*, std::uint32_t> contactIds;
    std::uint32_t nextFixtureId = 0;
    // A fixture's id lives in its own user data; this is the collider it was made from.
    std::unordered_map<std::uint32_t, std::shared_ptr<Collider>> fixtureColliders;
    std::vector<std::shared_ptr<GameObject>> removals;
    ContactListener contactListener{*this};
};

} // namespace quorl
