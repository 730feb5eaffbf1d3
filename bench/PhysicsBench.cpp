// Physics benchmark: short-lived trigger colliders, a batch arriving and the previous batch leaving
// every frame, each one over a lasting trigger of its own (melee slashes, arrows and damage zones
// coming and going over the things they hit). Prints, per batch size, the mean time of a physics
// update in that steady state and of an update that only ends the contacts of one batch, for the
// engine and for a bare Box2D loop of the same frames, and their ratios.
//
// usage: PhysicsBench [batch sizes...]   (default 500 2000 8000)

#include "ContactRecorder.h"

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"
#include "quorl/Engine.h"
#include "quorl/GameObject.h"
#include "quorl/PhysicsManager.h"
#include "quorl/RigidBody.h"
#include "quorl/Scene.h"

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Batch = std::vector<std::shared_ptr<quorl::GameObject>>;
using Components = std::vector<std::shared_ptr<quorl::Component>>;

constexpr float PLATE_SIZE = 4.0f;
constexpr float CIRCLE_RADIUS = 2.0f;
constexpr float CIRCLE_MASS = 1.0f;

// Places on a grid, far enough apart that neighbours never touch: one contact per place, so that
// the physics library's own work stays linear and the engine's bookkeeping shows.
quorl::Point Place(int index, int count) {
    constexpr double SPACING = 20.0;
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    return {(index % perRow) * SPACING, (index / perRow) * SPACING};
}

Batch Spawn(quorl::Scene& scene, int count, const std::function<Components()>& components) {
    Batch batch;
    batch.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto object =
            quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(components(), "Bench", "Untagged", 3);
        object->Transform().position = Place(i, count);
        scene.Contents().push_back(object);
        batch.push_back(std::move(object));
    }
    return batch;
}

// Dynamic trigger circles, one over each plate.
Batch SpawnBatch(quorl::Scene& scene, int count) {
    return Spawn(scene, count, [] {
        return Components{std::make_shared<quorl::RigidBody>(CIRCLE_MASS, 1.0, quorl::BodyType::dynamicBody, 0.0f),
                          std::make_shared<quorl::CircleCollider>(CIRCLE_RADIUS, true)};
    });
}

// Out of the scene's list and queued for removal, as GameObject::Destroy does, without the
// scene-list search that would dominate the figures at these counts.
void Retire(quorl::Scene& scene, const Batch& batch) {
    auto& contents = scene.Contents();
    contents.erase(contents.end() - static_cast<std::ptrdiff_t>(batch.size()), contents.end());
    for (const auto& object : batch) {
        quorl::Engine::Instance().PhysicsManager()->DestroyObject(object);
    }
}

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Mean milliseconds of a frame with a batch in and a batch out, and of an update that only ends
// the contacts of one batch.
struct Figures {
    double steady = 0.0;
    double ending = 0.0;
};

// Fewer frames where each one is slow, so that a quadratic run still ends.
int FramesFor(int count) { return count >= 8000 ? 3 : 10; }

Figures MeasureEngine(int count) {
    quorl::PhysicsManager& physics = *quorl::Engine::Instance().PhysicsManager();
    const auto scene = std::make_shared<quorl::Scene>();
    quorl::Engine::Instance().PushScene(scene);
    // Lasting trigger plates, first in the list so that a batch is always at its end.
    const Batch plates = Spawn(
        *scene, count, [] { return Components{std::make_shared<quorl::BoxCollider>(PLATE_SIZE, PLATE_SIZE, true)}; });

    const int frames = FramesFor(count);
    Batch previous = SpawnBatch(*scene, count);
    physics.Update();
    Figures figures;
    for (int frame = 0; frame < frames; ++frame) {
        Retire(*scene, previous);
        previous = SpawnBatch(*scene, count);
        figures.steady += MillisecondsOf([&physics] { physics.Update(); }) / frames;
    }
    for (int frame = 0; frame < frames; ++frame) {
        Retire(*scene, previous);
        figures.ending += MillisecondsOf([&physics] { physics.Update(); }) / frames;
        previous = SpawnBatch(*scene, count);
        physics.Update();
    }

    Retire(*scene, previous);
    scene->Contents().clear();
    physics.ResetWorld();
    physics.Update();
    quorl::Engine::Instance().PopScene();
    return figures;
}

// The same frames as a plain Box2D program runs them: bodies made as the engine makes them, a
// retired batch's bodies destroyed as it retires, each live circle pushed awake before the step
// (as the engine pushes every rigid body) and its position read back after it, and the contacts
// that began and ended recorded for the game logic.
class BareLoop {
public:
    explicit BareLoop(int count) : count(count) {
        world.SetContactListener(&contacts);
        b2PolygonShape plate;
        plate.SetAsBox(PLATE_SIZE * METERS_PER_PIXEL * 0.5f, PLATE_SIZE * METERS_PER_PIXEL * 0.5f);
        for (int i = 0; i < count; ++i) {
            AddBody(i, b2_kinematicBody, plate, 0.0f);
        }
    }

    // One physics update: the live batch leaves, a new one arrives if `arrives`.
    void Frame(bool arrives) {
        for (b2Body* body : live) {
            world.DestroyBody(body);
        }
        live.clear();
        if (arrives) {
            b2CircleShape circle;
            circle.m_radius = CIRCLE_RADIUS * METERS_PER_PIXEL;
            for (int i = 0; i < count; ++i) {
                live.push_back(AddBody(i, b2_dynamicBody, circle, CIRCLE_MASS));
            }
        }
        for (b2Body* body : live) {
            body->ApplyLinearImpulse(b2Vec2(0.0f, 0.0f), body->GetPosition(), true);
        }
        world.Step(quorl::PHYSICS_TIME_STEP, 6, 2);
        positions.clear();
        for (const b2Body* body : live) {
            positions.push_back(body->GetPosition());
        }
        began += contacts.Begun().size();
        ended += contacts.Ended().size();
        contacts.Clear();
    }

    // Contacts that began and ended since the last call.
    std::pair<std::size_t, std::size_t> TakeContactCounts() {
        const std::pair<std::size_t, std::size_t> counts{began, ended};
        began = 0;
        ended = 0;
        return counts;
    }

private:
    static constexpr float METERS_PER_PIXEL = 1.0f / static_cast<float>(quorl::PIXELS_PER_METER);

    b2Body* AddBody(int index, b2BodyType type, const b2Shape& shape, float mass) {
        const quorl::Point at = Place(index, count);
        b2BodyDef definition;
        definition.type = type;
        definition.position = {static_cast<float>(at.x) * METERS_PER_PIXEL,
                               static_cast<float>(at.y) * METERS_PER_PIXEL};
        definition.fixedRotation = true;
        b2Body* body = world.CreateBody(&definition);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.friction = 0.2f;
        fixture.density = 0.0f;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
        b2MassData massData{mass, b2Vec2(0.0f, 0.0f), 0.0f};
        body->SetMassData(&massData);
        return body;
    }

    int count;
    b2World world{b2Vec2(0.0f, 0.0f)};
    bench::ContactRecorder contacts;
    std::vector<b2Body*> live;
    std::vector<b2Vec2> positions;
    std::size_t began = 0;
    std::size_t ended = 0;
};

Figures MeasureBare(int count) {
    BareLoop bare(count);
    const int frames = FramesFor(count);
    bare.Frame(true);
    Figures figures;
    bare.TakeContactCounts();
    for (int frame = 0; frame < frames; ++frame) {
        figures.steady += MillisecondsOf([&bare] { bare.Frame(true); }) / frames;
    }
    const auto [began, ended] = bare.TakeContactCounts();
    const auto perFrame = static_cast<std::size_t>(frames);
    std::printf("%6d colliders: the bare loop's contacts a frame: %zu began, %zu ended\n", count, began / perFrame,
                ended / perFrame);
    for (int frame = 0; frame < frames; ++frame) {
        figures.ending += MillisecondsOf([&bare] { bare.Frame(false); }) / frames;
        bare.Frame(true);
    }
    return figures;
}

void Measure(int count) {
    const Figures engine = MeasureEngine(count);
    const Figures bare = MeasureBare(count);
    std::printf("%6d colliders, batch in and out: engine %9.2f ms, bare %9.2f ms, ratio %5.2f\n", count, engine.steady,
                bare.steady, engine.steady / bare.steady);
    std::printf("%6d colliders, ending a batch:   engine %9.2f ms, bare %9.2f ms, ratio %5.2f\n", count, engine.ending,
                bare.ending, engine.ending / bare.ending);
}

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) {
        counts = {500, 2000, 8000};
    }
    // The engine's log lines (world resets) would drown the table.
    std::cout.rdbuf(nullptr);
    quorl::Engine::Instance().Init({"PhysicsBench", 320, 200, false});
    for (const int count : counts) {
        Measure(count);
    }
    return 0;
}
