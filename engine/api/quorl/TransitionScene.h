#pragma once

#include "quorl/Scene.h"

#include <memory>

namespace quorl {

class Camera;

// A scene shown for a fixed time of game time, with a full-window camera of its own, that then
// pops itself and pushes the scene that follows. Derived scenes add their objects in OnCreate
// (calling this one first) and may animate in Tick.
class TransitionScene : public Scene {
public:
    TransitionScene(unsigned long long duration, std::shared_ptr<Scene> nextScene);

    // Creates the camera.
    void OnCreate() override;
    // Creates a timer object; the objects' scripts are not told. Each activation adds one timer.
    void OnActivate() override;
    // Every frame until the time is up, with the seconds of game time counted before this frame.
    virtual void Tick(double elapsed);

    // Pops this scene and pushes the next one; only while this scene is on top, so a second timer
    // finishing in the same update hands over nothing more.
    void Done();

private:
    unsigned long long duration; // milliseconds
    std::shared_ptr<Scene> nextScene;
    std::shared_ptr<Camera> camera;
};

} // namespace quorl
