/*
 * Mirrors game objects into a Box2D world, steps it and carries the results back. Step feeds
 * forced positions or forces into the bodies, advances the world, writes positions back and then
 * sends stay reports; enter and exit reports come from Box2D's contact events. Bodies are built
 * when an object with a box or circle collider is first met, and their fixtures carry numbers that
 * fixtureColliders turns back into colliders. A pending reset is carried out before the next step,
 * while resetRequested cuts the current one short.
 */
#include "SceneWorld.h"

#include "quorl/BehaviourScript.h"
#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"
#include "quorl/GameObject.h"
#include "quorl/PhysicsManager.h"
#include "quorl/Time.h"

namespace quorl {
namespace {

constexpr double METERS_PER_PIXEL = 1.0 / PIXELS_PER_METER;
constexpr int VELOCITY_ITERATIONS = 6;
constexpr int POSITION_ITERATIONS = 2;

b2Vec2 ToWorld(const Point& pixels) {
    return {static_cast<float>(pixels.x * METERS_PER_PIXEL), static_cast<float>(pixels.y * METERS_PER_PIXEL)};
}

std::uint32_t FixtureId(b2Fixture* fixture) { return static_cast<std::uint32_t>(fixture->GetUserData().pointer); }

const SceneWorld::Callback ENTER = [](const std::shared_ptr<BehaviourScript>& script,
                                      const std::shared_ptr<Collider>& other) { script->OnTriggerEnter2D(other); };
const SceneWorld::Callback STAY = [](const std::shared_ptr<BehaviourScript>& script,
                                     const std::shared_ptr<Collider>& other) { script->OnTriggerStay2D(other); };
const SceneWorld::Callback EXIT = [](const std::shared_ptr<BehaviourScript>& script,
                                     const std::shared_ptr<Collider>& other) { script->OnTriggerExit2D(other); };

bool Reports(const Collider& collider) { return collider.IsTrigger() || collider.GivesFeedback(); }

} // namespace

// resetRequested stays bound to the caller's flag, so a change made there in the middle of a step
// is seen at the next check. That flag must outlive this object.
SceneWorld::SceneWorld(bool& resetRequested) : resetRequested(resetRequested), world(b2Vec2(0.0f, 0.0f)) {
    world.SetContactListener(&contactListener);
}

void SceneWorld::Update(const std::vector<std::shared_ptr<GameObject>>& objects) {
    if (resetPending) {
        Reset();
    }
    Step(objects);
}

void SceneWorld::Step(const std::vector<std::shared_ptr<GameObject>>& objects) {
    for (const auto& object : objects) {
        if (resetRequested) {
            break;
        }
        UpdateObjectPreStep(object);
    }
    if (!resetRequested) {
        // The step length does not depend on the time that really passed. Enter and exit callbacks
        // run inside this call, while Box2D has the world locked against creating or destroying
        // bodies.
        world.Step(PHYSICS_TIME_STEP, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    }
    // A reset requested during the step keeps the positions its script has just set.
    for (const auto& entry : bodies) {
        if (resetRequested) {
            break;
        }
        UpdateObjectPostStep(entry);
    }
    // A contact that began in this very step is already in contacts, so its scripts hear enter and
    // stay in the same Step.
    for (const auto& [id, colliders] : contacts) {
        CallFunctionForCollision(colliders.first, colliders.second, STAY);
    }
    // A reset requested by a stay callback keeps the pending forces for the rebuilt bodies.
    for (const auto& object : objects) {
        if (resetRequested) {
            break;
        }
        if (!object) {
            continue;
        }
        if (const auto rigidBody = object->GetComponent<RigidBody>()) {
            rigidBody->AddForce({0.0, 0.0});
        }
    }
}

void SceneWorld::Reset() {
    // Destroying a body ends its contacts first, which runs the exit callbacks.
    for (const auto& [object, body] : bodies) {
        world.DestroyBody(body);
    }
    bodies.clear();
    // Cleared only after the loop, because the exit callbacks look up their colliders here.
    // contacts and contactIds need no clearing: EndContact removes their entries as the bodies go.
    fixtureColliders.clear();
    removals.clear();
    resetPending = false;
    // A reset requested by an exit callback of this one is the same reset.
    resetRequested = false;
}

void SceneWorld::RemoveQueuedBodies() {
    std::vector<std::shared_ptr<GameObject>> batch;
    // Swapping first leaves removals empty, so an object queued by an exit callback waits for the
    // next call instead of changing the vector being walked.
    batch.swap(removals);
    for (const auto& object : batch) {
        RemoveBody(object);
    }
}

void SceneWorld::RemoveBody(const std::shared_ptr<GameObject>& object) {
    const auto found = bodies.find(object);
    if (found == bodies.end()) {
        return;
    }
    b2Body* body = found->second;
    // The ids are noted beforehand because DestroyBody frees the fixtures along with the body.
    std::vector<std::uint32_t> fixtureIds;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        fixtureIds.push_back(FixtureId(fixture));
    }
    // The exit callbacks still need the fixtures' colliders, so those go after the body.
    world.DestroyBody(body);
    bodies.erase(found);
    for (const std::uint32_t id : fixtureIds) {
        fixtureColliders.erase(id);
    }
}

// Without a rigid body the colliders sit on a kinematic body: forces do not move it, yet dynamic
// bodies can touch it.
BodyType SceneWorld::GetBodyTypeForRigidBody(const std::shared_ptr<RigidBody>& rigidBody) {
    if (!rigidBody) {
        return BodyType::kinematicBody;
    }
    switch (rigidBody->Type()) {
    case BodyType::staticBody:
    case BodyType::kinematicBody:
    case BodyType::dynamicBody:
        return rigidBody->Type();
    }
    return BodyType::kinematicBody;
}

// Returns the object's body, building it on first use. Without a box or circle collider there is
// none, even if a rigid body is attached. Type, damping, mass and the colliders' sizes and offsets
// are read only while building, so later changes to them wait until the body is rebuilt.
b2Body* SceneWorld::GetParticipantForGameObject(const std::shared_ptr<GameObject>& object,
                                                const std::shared_ptr<RigidBody>& rigidBody) {
    if (!object || (!object->GetComponent<BoxCollider>() && !object->GetComponent<CircleCollider>())) {
        return nullptr;
    }
    if (const auto found = bodies.find(object); found != bodies.end()) {
        return found->second;
    }
    const auto circles = object->GetComponents<CircleCollider>();
    const auto boxes = object->GetComponents<BoxCollider>();

    b2BodyDef definition;
    // The plain cast needs BodyType to number its values as b2BodyType does: static 0, kinematic
    // 1, dynamic 2.
    definition.type = static_cast<b2BodyType>(GetBodyTypeForRigidBody(rigidBody));
    definition.position = ToWorld(object->RelativePosition());
    definition.angle = 0.0f;
    definition.fixedRotation = true;
    definition.linearDamping = rigidBody ? rigidBody->LinearDamping() : 0.0f;
    b2Body* body = world.CreateBody(&definition);
    bodies.emplace(object, body);

    for (const auto& box : boxes) {
        b2PolygonShape shape;
        // SetAsBox wants half extents, hence the 0.5: a box 64 pixels wide passes 32 pixels
        // converted to metres.
        shape.SetAsBox(static_cast<float>(box->width * METERS_PER_PIXEL * 0.5),
                       static_cast<float>(box->height * METERS_PER_PIXEL * 0.5),
                       ToWorld({box->OffsetX(), box->OffsetY()}), 0.0f);
        const b2FixtureDef fixture = CreateNewFixtureForBaseCollider(box, &shape);
        body->CreateFixture(&fixture);
    }
    for (const auto& circle : circles) {
        b2CircleShape shape;
        shape.m_radius = static_cast<float>(circle->radius * METERS_PER_PIXEL);
        shape.m_p = ToWorld({circle->OffsetX(), circle->OffsetY()});
        const b2FixtureDef fixture = CreateNewFixtureForBaseCollider(circle, &shape);
        body->CreateFixture(&fixture);
    }

    // The library keeps mass data for dynamic bodies only; rotation is fixed, so no inertia.
    b2MassData mass;
    // On a dynamic body Box2D turns a mass of zero or less into 1 kilogram.
    mass.mass = rigidBody ? static_cast<float>(rigidBody->Mass()) : 0.0f;
    mass.center = b2Vec2(0.0f, 0.0f);
    mass.I = 0.0f;
    body->SetMassData(&mass);
    return body;
}

b2FixtureDef SceneWorld::CreateNewFixtureForBaseCollider(const std::shared_ptr<Collider>& collider,
                                                         const b2Shape* shape) {
    const std::uint32_t id = nextFixtureId++;
    fixtureColliders[id] = collider;

    b2FixtureDef definition;
    // Only the pointer is stored here. CreateFixture clones the shape, so the caller's local one
    // has to last just until that call.
    definition.shape = shape;
    definition.userData.pointer = id;
    definition.friction = 0.2f;
    definition.restitution = 0.0f;
    // Density 0 leaves the mass to SetMassData and keeps zero-size shapes away from the
    // library's area checks.
    definition.density = 0.0f;
    definition.isSensor = collider->IsTrigger();
    definition.filter.categoryBits = 0x0001;
    definition.filter.maskBits = 0xFFFF;
    definition.filter.groupIndex = 0;
    return definition;
}

// Brings one body up to date before the world moves. A forced position wins: on such a step
// neither the gravity scale nor the pending force is passed on.
void SceneWorld::UpdateObjectPreStep(const std::shared_ptr<GameObject>& object) {
    const auto rigidBody = object ? object->GetComponent<RigidBody>() : nullptr;
    b2Body* body = GetParticipantForGameObject(object, rigidBody);
    if (body == nullptr) {
        return;
    }
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        const std::shared_ptr<Collider> collider = ColliderOf(fixture);
        if (collider && collider->IsTrigger() != fixture->IsSensor()) {
            fixture->SetSensor(collider->IsTrigger());
        }
    }

    if (object->HasForcedPosition()) {
        Point target = object->ForcedPosition();
        // A forced position is relative to the parent, while the body needs the sum: (10, 5) under
        // a parent at (100, 50) puts the body at (110, 55).
        if (const auto parent = object->Parent().lock()) {
            target = target + parent->RelativePosition();
        }
        body->SetTransform(ToWorld(target), body->GetAngle());
        object->MarkForcedPositionRead();
        return;
    }
    if (!rigidBody) {
        return;
    }
    if (static_cast<double>(body->GetGravityScale()) != rigidBody->GravityScale()) {
        body->SetGravityScale(static_cast<float>(rigidBody->GravityScale()));
    }
    // Forces are y-up; the world's y grows downwards like the screen's.
    const Point force = rigidBody->Force();
    const double scale = Time::TimeScale();
    // An impulse changes the velocity at once and is not multiplied by the step length. Force (0,
    // 50) at time scale 0.5 gives -25 pixels converted to metres in y, which is upwards on screen.
    // Box2D ignores impulses on bodies that are not dynamic.
    const b2Vec2 impulse(static_cast<float>(force.x * METERS_PER_PIXEL * scale),
                         static_cast<float>(-force.y * METERS_PER_PIXEL * scale));
    body->ApplyLinearImpulse(impulse, body->GetPosition(), true);
}

// Writes the body's position over the object's own, so a position set directly on the transform is
// overwritten, whereas a forced one reaches the body first. With the body at x 300 and a parent
// without a rigid body at x 100, the child gets x 200.
void SceneWorld::UpdateObjectPostStep(const std::pair<const std::shared_ptr<GameObject>, b2Body*>& entry) {
    const auto& [object, body] = entry;
    Point parentPosition{0.0, 0.0};
    if (const auto parent = object->Parent().lock()) {
        // A parent with a body of its own moves the child; writing the child back would fight it.
        if (parent->GetComponent<RigidBody>()) {
            return;
        }
        parentPosition = parent->RelativePosition();
    }
    const b2Vec2 position = body->GetPosition();
    const float pixelsPerMeter = static_cast<float>(PIXELS_PER_METER);
    object->Transform().position = {static_cast<double>(position.x * pixelsPerMeter) - parentPosition.x,
                                    static_cast<double>(position.y * pixelsPerMeter) - parentPosition.y};
}

void SceneWorld::BeginContact(b2Contact* contact) {
    CallFunctionOnContact(contact, ENTER);
    // Stored whether or not anybody heard of it: the flags are read again at every report.
    const std::uint32_t id = nextContactId++;
    contacts.emplace(id, CollidersOf(contact));
    // Box2D may reuse a contact's address once the contact has ended, so the pointer only leads to
    // an id, and EndContact drops both entries.
    contactIds[contact] = id;
}

void SceneWorld::EndContact(b2Contact* contact) {
    CallFunctionOnContact(contact, EXIT);
    const auto found = contactIds.find(contact);
    if (found == contactIds.end()) {
        return;
    }
    contacts.erase(found->second);
    contactIds.erase(found);
}

void SceneWorld::CallFunctionOnContact(b2Contact* contact, const Callback& callback) {
    const ColliderPair colliders = CollidersOf(contact);
    CallFunctionForCollision(colliders.first, colliders.second, callback);
}

// Handles the two directions independently. If a trigger touches a collider that does not report,
// that collider's scripts receive the trigger and the trigger's own scripts hear nothing; if both
// report, each side hears of the other.
void SceneWorld::CallFunctionForCollision(const std::shared_ptr<Collider>& first,
                                          const std::shared_ptr<Collider>& second, const Callback& callback) {
    if (!first || !second) {
        return;
    }
    // A reporting collider is handed to the scripts of the other object.
    const auto tell = [&callback](const Collider& listener, const std::shared_ptr<Collider>& reporter) {
        const auto owner = listener.GameObject().lock();
        if (!owner) {
            return;
        }
        for (const auto& script : owner->GetComponents<BehaviourScript>()) {
            callback(script, reporter);
        }
    };
    if (Reports(*first)) {
        tell(*second, first);
    }
    if (Reports(*second)) {
        tell(*first, second);
    }
}

SceneWorld::ColliderPair SceneWorld::CollidersOf(b2Contact* contact) const {
    return {ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB())};
}

// Gives null for an id that is no longer mapped, and CallFunctionForCollision drops such a pair.
std::shared_ptr<Collider> SceneWorld::ColliderOf(b2Fixture* fixture) const {
    const auto found = fixtureColliders.find(FixtureId(fixture));
    return found == fixtureColliders.end() ? nullptr : found->second;
}

} // namespace quorl
