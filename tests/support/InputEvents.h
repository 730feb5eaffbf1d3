#pragma once

#include "quorl/Engine.h"
#include "quorl/Input.h"
#include "quorl/InputHandler.h"
#include "quorl/Point.h"

#include <SDL.h>

namespace testsupport {

// Window events queued for the next input update, as the window system would deliver them.
inline void PushKey(Uint32 type, quorl::Input::KeyCode key, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(key);
    SDL_PushEvent(&event);
}
inline void PressKey(quorl::Input::KeyCode key) { PushKey(SDL_KEYDOWN, key); }
inline void RepeatKey(quorl::Input::KeyCode key) { PushKey(SDL_KEYDOWN, key, true); }
inline void ReleaseKey(quorl::Input::KeyCode key) { PushKey(SDL_KEYUP, key); }

// Button events carry the window position they happened at, as the window system's do, and its
// count of quick presses in one place: 2 for the second click of a double click.
inline void PushMouseButton(Uint32 type, int button, quorl::Point at = {}, int clicks = 1) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = static_cast<Uint8>(button);
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = static_cast<Uint8>(clicks);
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&event);
}
inline void PressMouse(quorl::Input::MouseButton button, quorl::Point at = {}, int clicks = 1) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(button), at, clicks);
}
inline void ReleaseMouse(quorl::Input::MouseButton button, quorl::Point at = {}, int clicks = 1) {
    PushMouseButton(SDL_MOUSEBUTTONUP, static_cast<int>(button), at, clicks);
}
inline void MoveMouse(quorl::Point to) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Sint32>(to.x);
    event.motion.y = static_cast<Sint32>(to.y);
    SDL_PushEvent(&event);
}

inline void RequestQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// Drops whatever the window system queued, so a test sees only the events it pushes.
inline void DropPendingEvents() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// Puts the engine's mouse where the test wants it while it lives; the pushed events alone do not
// move the window system's mouse.
class MouseAt {
public:
    explicit MouseAt(quorl::Point position) : position(position) {
        quorl::Engine::Instance().InputHandler()->SampleMouseWith([this] { return this->position; });
    }
    ~MouseAt() { quorl::Engine::Instance().InputHandler()->SampleMouseWith(nullptr); }
    MouseAt(const MouseAt&) = delete;
    MouseAt& operator=(const MouseAt&) = delete;

    void MoveTo(quorl::Point newPosition) { position = newPosition; }

private:
    quorl::Point position;
};

} // namespace testsupport
