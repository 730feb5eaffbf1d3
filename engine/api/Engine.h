#pragma once

#include "EngineConfig.h"
#include "Scene.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace quorl {

class PhysicsManager;
class Renderer;

// What one frame's length comes to under the 144 fps cap.
struct FrameTiming {
    std::uint32_t delayMilliseconds; // padding to sleep before the next frame
    double deltaTime;                // seconds the frame counts as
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
    bool Running() const { return running; }
    bool Initialised() const { return initialised; }

    EngineConfig& Config() { return config; }
    const std::unique_ptr<quorl::Renderer>& Renderer() const { return renderer; }
    const std::unique_ptr<quorl::PhysicsManager>& PhysicsManager() const { return physicsManager; }

    void PushScene(const std::shared_ptr<Scene>& scene);
    void PopScene();
    std::shared_ptr<Scene> PeekScene() const;

    void UpdateBehaviourScripts() const;
    void UpdateAnimators() const;
    void Render();

private:
    Engine() = default;

    // Input through drawing; false when the input step shut the engine down.
    bool RunFrameSteps();
    void ApplyFrameTiming(const FrameTiming& timing);

    EngineConfig config{"", 0, 0, false};
    std::deque<std::shared_ptr<Scene>> scenes;
    std::unique_ptr<quorl::Renderer> renderer;
    std::unique_ptr<quorl::PhysicsManager> physicsManager;
    bool running = true;
    int fps = 0;
    bool showFps = false;
    bool showColliders = false;
    bool initialised = false;
};

} // namespace quorl
