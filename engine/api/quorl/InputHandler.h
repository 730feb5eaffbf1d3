#pragma once

#include "quorl/IKeyListener.h"
#include "quorl/IMouseListener.h"
#include "quorl/Input.h"
#include "quorl/Point.h"

#include <SDL_events.h>
#include <SDL_timer.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace quorl {
class Scene;
}

namespace quorl::Input {

// The engine's input service: turns the window's events into per-frame key and mouse state,
// notifies listeners, clicks the button under the mouse, and owns the engine keys F11 and F12.
class InputHandler {
public:
    using MouseSampler = std::function<Point()>;

    // A press that the window system counts as a repeat click, this soon after the press before
    // it and after its screen was first drawn, is the rest of one double click. Most players'
    // double clicks are quicker; a player who means a button of a screen that has just opened
    // must see it first, which takes longer.
    static constexpr Sint64 DOUBLE_CLICK_MS = 250;

    InputHandler() = default;
    InputHandler(const InputHandler&) = delete;
    InputHandler& operator=(const InputHandler&) = delete;

    // First thing in every frame: forgets last frame's down and up states and handles every
    // pending window event; the mouse is where the event that moved it or pressed it put it.
    void Update();
    // Routes one window event as Update does.
    void HandleSDLEvent(const SDL_Event& event);

    void HandleKeyPressed(KeyCode key);
    void HandleKeyReleased(KeyCode key);
    // `clicks` and `timestamp` as the window system reports the press: how many quick presses in one
    // place it ends (2 for the second click of a double click) and when, in ms. The rest of a
    // double click clicks no button of a screen that opened since its first click.
    void HandleMousePressed(MouseButton button, int clicks = 1, Uint32 timestamp = SDL_GetTicks());
    void HandleMouseReleased(MouseButton button);

    bool GetKey(KeyCode key) const { return Lookup(keysHeld, key); }
    bool GetKeyDown(KeyCode key) const { return Lookup(keysDown, key); }
    bool GetKeyUp(KeyCode key) const { return Lookup(keysUp, key); }
    bool GetMouseButton(MouseButton button) const { return Lookup(mouseButtonsHeld, button); }
    bool GetMouseButtonDown(MouseButton button) const { return Lookup(mouseButtonsDown, button); }
    bool GetMouseButtonUp(MouseButton button) const { return Lookup(mouseButtonsUp, button); }
    bool AnyKey() const { return AnyTrue(mouseButtonsHeld) || AnyTrue(keysHeld); }
    bool AnyKeyDown() const { return AnyTrue(mouseButtonsDown) || AnyTrue(keysDown); }
    const Point& MousePosition() const { return mousePosition; }

    // A listener registered twice is held (and told) twice; unregistering removes one entry.
    void RegisterKeyListener(IKeyListener& listener);
    void UnregisterKeyListener(IKeyListener& listener);
    void RegisterMouseListener(IMouseListener& listener);
    void UnregisterMouseListener(IMouseListener& listener);

    // Where the mouse is at each mouse event and at the end of each frame's events, in place of the
    // events' own positions; empty means the events'. Tests use it to move the mouse without
    // events.
    void SampleMouseWith(MouseSampler sampler) { mouseSampler = std::move(sampler); }

private:
    template <typename Key>
    static bool Lookup(const std::map<Key, bool>& states, Key key) {
        const auto state = states.find(key);
        return state != states.end() && state->second;
    }
    template <typename Key>
    static bool AnyTrue(const std::map<Key, bool>& states) {
        for (const auto& [key, state] : states) {
            if (state) {
                return true;
            }
        }
        return false;
    }

    // Moves the mouse to the event's position (or the sampler's) and notifies a move when it changed.
    void MoveMouseTo(Point eventPosition);
    // Notes when the top scene, drawn by the frame before, was first there at a frame's start.
    void NoteShownScene();
    // Whether a press reaches the top scene's buttons, and notes the press for the next one.
    bool ReachesTopScene(int clicks, Uint32 timestamp);
    // The first interactable active button of the top scene whose box holds the mouse.
    void ClickButtonUnderMouse() const;

    std::vector<std::reference_wrapper<IKeyListener>> keyListeners;
    std::vector<std::reference_wrapper<IMouseListener>> mouseListeners;
    std::map<MouseButton, bool> mouseButtonsHeld;
    std::map<MouseButton, bool> mouseButtonsDown;
    std::map<MouseButton, bool> mouseButtonsUp;
    Point mousePosition{0.0, 0.0};
    std::map<KeyCode, bool> keysHeld;
    std::map<KeyCode, bool> keysDown;
    std::map<KeyCode, bool> keysUp;
    MouseSampler mouseSampler;
    // The top scene at the last frame's start, and since when (ms) it has been on top there.
    std::weak_ptr<Scene> shownScene;
    Uint32 shownSince = 0;
    // The top scene at the last press that reached it, and when the last press came.
    std::weak_ptr<Scene> sceneAtLastClick;
    Uint32 lastPressTime = 0;
};

} // namespace quorl::Input
