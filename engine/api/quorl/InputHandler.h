#pragma once

#include "quorl/IKeyListener.h"
#include "quorl/IMouseListener.h"
#include "quorl/Input.h"
#include "quorl/Point.h"

#include <SDL_events.h>

#include <functional>
#include <map>
#include <vector>

namespace quorl::Input {

// The engine's input service: turns the window's events into per-frame key and mouse state,
// notifies listeners, clicks the button under the mouse, and owns the engine keys F11 and F12.
class InputHandler {
public:
    using MouseSampler = std::function<Point()>;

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
    void HandleMousePressed(MouseButton button);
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
};

} // namespace quorl::Input
