// Physics benchmark: short-lived trigger colliders, a batch arriving and the previous batch leaving
// every frame, each one over a lasting trigger of its own (melee slashes, arrows and damage zones
// coming and going over the things they hit). Prints, per batch size, the mean time of a physics
// update in that steady state and of an update that only ends the contacts of one batch.
//
// usage: PhysicsBench [batch sizes...]   (default 500 2000 8000)

#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"
#include "quorl/Engine.h"
#include "quorl/GameObject.h"
#include "quorl/PhysicsManager.h"
#include "quorl/RigidBody.h"
#include "quorl/Scene.h"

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
        return Components{std::make_shared<quorl::RigidBody>(1.0, 1.0, quorl::BodyType::dynamicBody, 0.0f),
                          std::make_shared<quorl::CircleCollider>(2.0, true)};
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

void Measure(int count) {
    quorl::PhysicsManager& physics = *quorl::Engine::Instance().PhysicsManager();
    const auto scene = std::make_shared<quorl::Scene>();
    quorl::Engine::Instance().PushScene(scene);
    // Lasting trigger plates, first in the list so that a batch is always at its end.
    const Batch plates =
        Spawn(*scene, count, [] { return Components{std::make_shared<quorl::BoxCollider>(4.0, 4.0, true)}; });

    // Fewer frames where each one is slow, so that a quadratic run still ends.
    const int frames = count >= 8000 ? 3 : 10;
    Batch previous = SpawnBatch(*scene, count);
    physics.Update();
    double steady = 0.0;
    for (int frame = 0; frame < frames; ++frame) {
        Retire(*scene, previous);
        previous = SpawnBatch(*scene, count);
        steady += MillisecondsOf([&physics] { physics.Update(); });
    }
    double ending = 0.0;
    for (int frame = 0; frame < frames; ++frame) {
        Retire(*scene, previous);
        ending += MillisecondsOf([&physics] { physics.Update(); });
        previous = SpawnBatch(*scene, count);
        physics.Update();
    }
    std::printf("%6d colliders: %10.2f ms per frame (batch in, batch out), %10.2f ms per update ending a batch\n",
                count, steady / frames, ending / frames);

    Retire(*scene, previous);
    scene->Contents().clear();
    physics.ResetWorld();
    physics.Update();
    quorl::Engine::Instance().PopScene();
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
