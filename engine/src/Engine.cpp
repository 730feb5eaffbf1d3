#include "quorl/Engine.h"

#include "quorl/Animator.h"
#include "quorl/AudioManager.h"
#include "quorl/BehaviourScript.h"
#include "quorl/BoxCollider.h"
#include "quorl/Camera.h"
#include "quorl/CircleCollider.h"
#include "quorl/Debug.h"
#include "quorl/EventBus.h"
#include "quorl/GameObject.h"
#include "quorl/InputHandler.h"
#include "quorl/PhysicsManager.h"
#include "quorl/Renderer.h"
#include "quorl/Time.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

namespace quorl {
namespace {

constexpr double FRAME_BUDGET_MS = 1000.0 / 144.0;

[[noreturn]] void FailStartUp(const std::string& what) {
    const std::string message = what + SDL_GetError();
    QUORL_LOG_ERROR(message);
    throw std::runtime_error(message);
}

} // namespace

Engine& Engine::Instance() {
    // A function-local static, so the game's own statics can reach the engine before main.
    static Engine instance;
    return instance;
}

Engine::~Engine() {
    // Its textures and fonts go while their libraries still run.
    renderer.reset();
    // Its music and cached chunks go while the mixer is still open.
    audioManager.reset();
    TTF_Quit();
    IMG_Quit();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

void Engine::Init(const EngineConfig& newConfig) {
    config = newConfig;
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) != 0) {
        FailStartUp("Failed to initialize SDL: ");
    }
    constexpr int IMAGE_FORMATS = IMG_INIT_JPG | IMG_INIT_PNG;
    if (IMG_Init(IMAGE_FORMATS) != IMAGE_FORMATS) {
        FailStartUp("Failed to initialize SDL_image: ");
    }
    if (TTF_Init() != 0) {
        FailStartUp("Failed to initialize TTF: ");
    }
    const bool mixerOpen = Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) == 0;
    if (!mixerOpen) {
        QUORL_LOG_ERROR(std::string("Failed to initialize SDL_mixer: ") + SDL_GetError());
        QUORL_LOG_WARNING("The game runs silent: without the mixer no sound is loaded or played");
    }
    renderer = std::make_unique<quorl::Renderer>(
        WindowConfig{config.title, config.width, config.height, config.fullscreen});
    inputHandler = std::make_unique<Input::InputHandler>();
    eventBus = std::make_unique<quorl::EventBus>();
    physicsManager = std::make_unique<quorl::PhysicsManager>();
    audioManager = std::make_unique<quorl::AudioManager>(mixerOpen);
    Time::TimeScale(1.0);
    initialised = true;
}

void Engine::Start() {
    if (!initialised) {
        QUORL_LOG_ERROR("Cannot start the engine before Init");
        return;
    }
    QUORL_LOG("Engine start");
    running = true;
    using Clock = std::chrono::steady_clock;
    const auto budget =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(FRAME_BUDGET_MS));
    // Frames run from one boundary to the next, so every moment of the wall clock, padding
    // included, belongs to exactly one frame's delta.
    Clock::time_point frameBoundary = Clock::now();
    while (running) {
        if (!RunFrameSteps()) {
            return;
        }
        const Clock::time_point workDone = Clock::now();
        const FrameTiming timing =
            FrameTimingFor(std::chrono::duration<double, std::milli>(workDone - frameBoundary).count());
        if (timing.delayMilliseconds > 0) {
            // The deadline follows the schedule, not the wake-up: a late wake-up shortens the next
            // frame's padding instead of slowing the game down.
            const Clock::time_point deadline = frameBoundary + budget;
            std::this_thread::sleep_until(deadline);
            frameBoundary = deadline;
        } else {
            frameBoundary = workDone;
        }
        ApplyFrameTiming(timing);
    }
}

bool Engine::StepFrame(double frameMilliseconds) {
    running = true;
    if (!RunFrameSteps()) {
        return false;
    }
    ApplyFrameTiming(FrameTimingFor(frameMilliseconds));
    return running;
}

FrameTiming Engine::FrameTimingFor(double ms) {
    if (ms < FRAME_BUDGET_MS) {
        return {FRAME_BUDGET_MS - ms, FRAME_BUDGET_MS / 1000.0, 144};
    }
    const double delta = ms / 1000.0;
    return {0, delta, static_cast<int>(1.0 / delta)};
}

void Engine::ApplyFrameTiming(const FrameTiming& timing) {
    Time::DeltaTime(timing.deltaTime);
    fps = timing.fps;
}

bool Engine::RunFrameSteps() {
    frameRunning = true;
    const bool completed = RunFrameStepsInOrder();
    frameRunning = false;
    retiredScenes.clear();
    return completed;
}

bool Engine::RunFrameStepsInOrder() {
    if (inputHandler) {
        inputHandler->Update();
    }
    // A quit request during the input step ends the loop before anything else runs.
    if (!running) {
        return false;
    }
    UpdateBehaviourScripts();
    UpdateAnimators();
    if (physicsManager) {
        physicsManager->Update();
    }
    Render();
    return true;
}

void Engine::Shutdown() {
    QUORL_LOG("Engine shutdown");
    running = false;
}

void Engine::PushScene(const std::shared_ptr<Scene>& scene) {
    // A copy: the old top's hook may drop the caller's reference.
    const std::shared_ptr<Scene> pushed = scene;
    if (!pushed) {
        QUORL_LOG_ERROR("Cannot push a nullptr scene");
        return;
    }
    if (!scenes.empty()) {
        scenes.back()->OnDeactivate();
    }
    scenes.push_back(pushed);
    pushed->OnCreate();
    pushed->OnActivate();
}

void Engine::PopScene() {
    if (scenes.empty()) {
        return;
    }
    if (!initialised) {
        QUORL_LOG_ERROR("Cannot pop a scene before Init");
        return;
    }
    const std::shared_ptr<Scene> popped = scenes.back();
    // A script that leaves with its scene may pop it again from its deactivate hook: that pop is
    // this one, already under way.
    if (std::find(scenesBeingPopped.begin(), scenesBeingPopped.end(), popped.get()) != scenesBeingPopped.end()) {
        return;
    }
    scenesBeingPopped.push_back(popped.get());
    popped->OnDeactivate();
    scenesBeingPopped.erase(std::find(scenesBeingPopped.begin(), scenesBeingPopped.end(), popped.get()));
    eventBus->UnregisterAll();
    // The hook may have changed the stack: take out the popped scene itself.
    const auto entry = std::find(scenes.rbegin(), scenes.rend(), popped);
    if (entry != scenes.rend()) {
        scenes.erase(std::next(entry).base());
    }
    if (frameRunning) {
        // A key listener, button or event handler of the popped scene may still be running.
        retiredScenes.push_back(popped);
    }
    if (!scenes.empty()) {
        scenes.back()->OnActivate();
    }
}

std::shared_ptr<Scene> Engine::PeekScene() const { return scenes.empty() ? nullptr : scenes.back(); }

void Engine::ForEachActiveTopLevelObject(const std::function<void(GameObject&)>& visit) const {
    // The scene and a snapshot of its list are held while the visits run, so they may create,
    // destroy, push and pop; each object's flag is read when its turn comes.
    const std::shared_ptr<Scene> scene = PeekScene();
    if (!scene) {
        return;
    }
    const std::vector<std::shared_ptr<GameObject>> objects = scene->Contents();
    for (const auto& object : objects) {
        if (object && object->Active()) {
            visit(*object);
        }
    }
}

void Engine::UpdateBehaviourScripts() const {
    ForEachActiveTopLevelObject([](GameObject& object) {
        for (const auto& script : object.GetComponents<BehaviourScript>()) {
            if (!script->Started()) {
                script->OnStart();
                script->Started(true);
            }
            script->OnUpdate();
        }
    });
}

void Engine::UpdateAnimators() const {
    ForEachActiveTopLevelObject([](GameObject& object) {
        // Only the first animator of an object ever advances.
        if (const auto animator = object.GetComponent<Animator>()) {
            animator->Animate();
        }
    });
}

void Engine::Render() {
    if (!renderer) {
        return;
    }
    renderer->Clear(Color::black());
    for (const auto& camera : GameObject::FindObjectsOfType<Camera>(false)) {
        renderer->RenderCamera(camera);
    }
    if (const std::shared_ptr<Scene> scene = PeekScene(); scene && showColliders) {
        // At most one outline per object, active or not: its first box, else its first circle.
        for (const auto& object : scene->Contents()) {
            if (!object) {
                continue;
            }
            if (const auto box = object->GetComponent<BoxCollider>()) {
                renderer->RenderCollider(box);
            } else if (const auto circle = object->GetComponent<CircleCollider>()) {
                renderer->RenderCollider(circle);
            }
        }
    }
    if (showFps) {
        constexpr int FPS_TEXT_SIZE = 15;
        renderer->RenderRawTextWithDefaultFont({config.width - 30.0, 5.0}, Color::white(),
                                               "FPS: " + std::to_string(fps), FPS_TEXT_SIZE);
    }
    renderer->Present();
}

} // namespace quorl
