/*
 * Free functions that pass input queries and listener registrations on to the engine's
 * InputHandler, so that callers need not fetch it themselves.
 */
#include "quorl/Input.h"

#include "quorl/Debug.h"
#include "quorl/Engine.h"
#include "quorl/InputHandler.h"

namespace quorl::Input {
namespace {

// Looked up anew on each call, so calls made after Init reach the engine's handler even where
// earlier ones got the idle one.
InputHandler& Handler() {
    if (const auto& handler = Engine::Instance().InputHandler()) {
        return *handler;
    }
    // Before Init there is no input: queries answer false and registrations go nowhere.
    QUORL_LOG_ERROR("Input used before Engine::Init");
    static InputHandler idle;
    return idle;
}

} // namespace

bool GetKey(KeyCode key) { return Handler().GetKey(key); }
bool GetKeyDown(KeyCode key) { return Handler().GetKeyDown(key); }
bool GetKeyUp(KeyCode key) { return Handler().GetKeyUp(key); }
bool GetMouseButton(MouseButton button) { return Handler().GetMouseButton(button); }
bool GetMouseButtonDown(MouseButton button) { return Handler().GetMouseButtonDown(button); }
bool GetMouseButtonUp(MouseButton button) { return Handler().GetMouseButtonUp(button); }
bool AnyKey() { return Handler().AnyKey(); }
bool AnyKeyDown() { return Handler().AnyKeyDown(); }
Point MousePosition() { return Handler().MousePosition(); }

// The handler keeps a reference, not a copy, so a listener must be unregistered before it is
// destroyed. One registered twice is held twice, and each unregistering removes one entry.
void RegisterKeyListener(IKeyListener& listener) { Handler().RegisterKeyListener(listener); }
void UnregisterKeyListener(IKeyListener& listener) { Handler().UnregisterKeyListener(listener); }
void RegisterMouseListener(IMouseListener& listener) { Handler().RegisterMouseListener(listener); }
void UnregisterMouseListener(IMouseListener& listener) { Handler().UnregisterMouseListener(listener); }

} // namespace quorl::Input
