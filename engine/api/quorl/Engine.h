#pragma once

#include "quorl/EngineConfig.h"
#include "quorl/Scene.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace quorl {

class AudioManager;
class EventBus;
class GameObject;
class PhysicsManager;
class Renderer;
namespace Input {
class InputHandler;
}

// What one frame's length comes to under the 144 fps cap.
struct FrameTiming {
    double delayMilliseconds; // padding to the frame's deadline, to the fraction of a millisecond
    double deltaTime;         // seconds the frame counts as: never less than the budget
    int fps;
};

// The one engine object: media libraries, services, the scene stack and the frame loop.
class Engine {
public:
    static Engine& Instance();

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Starts the media libraries and creates the services; throws std::runtime_error when a library fails.
    void Init(const EngineConfig& config);
    // Runs frames until Shutdown.
    void Start();
    void Shutdown();

    // A one-frame Start, as if the frame's work took `frameMilliseconds`, without sleeping.
    // Returns whether the loop would go on.
    bool StepFrame(double frameMilliseconds);
    static FrameTiming FrameTimingFor(double frameMilliseconds);

    void ToggleFps() { showFps = !showFps; }
    void ToggleColliders() { showColliders = !showColliders; }
    bool ShowFps() const { return showFps; }
    bool ShowColliders() const { return showColliders; }
    int Fps() const { return fps; }
    bool Initialised() const { return initialised; }

    EngineConfig& Config() { return config; }
    const std::unique_ptr<quorl::Renderer>& Renderer() const { return renderer; }
    const std::unique_ptr<quorl::PhysicsManager>& PhysicsManager() const { return physicsManager; }

    void PushScene(const std::shared_ptr<Scene>& scene);
    void PopScene();
    std::shared_ptr<Scene> PeekScene() const;
    // Bottom first; the last one is on top.
    const std::deque<std::shared_ptr<Scene>>& Scenes() const { return scenes; }

    const std::unique_ptr<Input::InputHandler>& InputHandler() const { return inputHandler; }
    std::unique_ptr<quorl::EventBus>& EventBus() { return eventBus; }
    const std::unique_ptr<quorl::AudioManager>& AudioManager() const { return audioManager; }

    void UpdateBehaviourScripts() const;
    void UpdateAnimators() const;
    void Render();

private:
    Engine() = default;

    // Input through drawing; false when the input step shut the engine down.
    bool RunFrameSteps();
    bool RunFrameStepsInOrder();
    void ApplyFrameTiming(const FrameTiming& timing);
    void ForEachActiveTopLevelObject(const std::function<void(GameObject&)>& visit) const;

    EngineConfig config{"", 0, 0, false};
    std::deque<std::shared_ptr<Scene>> scenes;
    std::unique_ptr<quorl::Renderer> renderer;
    std::unique_ptr<Input::InputHandler> inputHandler;
    std::unique_ptr<quorl::EventBus> eventBus;
    std::unique_ptr<quorl::PhysicsManager> physicsManager;
    std::unique_ptr<quorl::AudioManager> audioManager;
    bool running = true;
    int fps = 0;
    bool showFps = false;
    bool showColliders = false;
    bool initialised = false;
    bool frameRunning = false;
    // Scenes popped during the current frame, kept alive until it ends.
    std::vector<std::shared_ptr<Scene>> retiredScenes;
    // Scenes whose pop is running their deactivate hook.
    std::vector<const Scene*> scenesBeingPopped;
};

} // namespace quorl
