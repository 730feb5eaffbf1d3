#include "quorl/InputHandler.h"

#include "quorl/Button.h"
#include "quorl/Component.h"
#include "quorl/Engine.h"
#include "quorl/GameObject.h"
#include "quorl/Scene.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

namespace quorl::Input {
namespace {

enum class Order { OldestFirst, NewestFirst };

template <typename Listener>
bool IsRegistered(const std::vector<std::reference_wrapper<Listener>>& listeners, const Listener& listener) {
    return std::any_of(listeners.begin(), listeners.end(),
                       [&](const std::reference_wrapper<Listener>& entry) { return &entry.get() == &listener; });
}

// What keeps a listener alive while its hook runs, as the frame's updates hold their scripts and
// objects: a script with its object, or a scene on the stack. Any other listener (the game's
// debug keys) is kept by its own owner for the whole run.
struct ListenerHold {
    std::shared_ptr<Component> script;
    std::shared_ptr<GameObject> owner;
    std::shared_ptr<Scene> scene;
};

template <typename Listener>
ListenerHold Hold(Listener& listener) {
    ListenerHold hold;
    if (const auto* script = dynamic_cast<const Component*>(&listener)) {
        hold.owner = script->GameObject().lock();
        if (hold.owner) {
            for (auto& component : hold.owner->GetComponents<Component>()) {
                if (component.get() == script) {
                    hold.script = std::move(component);
                    break;
                }
            }
        }
    }
    if (const auto* scene = dynamic_cast<const Scene*>(&listener)) {
        for (const auto& stacked : Engine::Instance().Scenes()) {
            if (stacked.get() == scene) {
                hold.scene = stacked;
                break;
            }
        }
    }
    return hold;
}

// Walks the listeners registered when the walk starts: one that a listener adds during the walk
// (the pause scene, registering while Escape opens it) is not told of the event that caused it,
// and one removed during the walk is skipped, however much the list shrinks.
template <typename Listener>
void Notify(const std::vector<std::reference_wrapper<Listener>>& listeners, void (Listener::*hook)(), Order order) {
    std::vector<Listener*> snapshot;
    snapshot.reserve(listeners.size());
    for (const auto& entry : listeners) {
        snapshot.push_back(&entry.get());
    }
    if (order == Order::NewestFirst) {
        std::reverse(snapshot.begin(), snapshot.end());
    }
    for (Listener* listener : snapshot) {
        if (IsRegistered(listeners, *listener)) {
            const ListenerHold hold = Hold(*listener);
            (listener->*hook)();
        }
    }
}

template <typename Listener>
void RemoveFirst(std::vector<std::reference_wrapper<Listener>>& listeners, const Listener& listener) {
    const auto entry =
        std::find_if(listeners.begin(), listeners.end(),
                     [&](const std::reference_wrapper<Listener>& held) { return &held.get() == &listener; });
    if (entry != listeners.end()) {
        listeners.erase(entry);
    }
}

} // namespace

void InputHandler::Update() {
    keysDown.clear();
    keysUp.clear();
    mouseButtonsDown.clear();
    mouseButtonsUp.clear();
    NoteShownScene();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleSDLEvent(event);
    }
    // A test's mouse moves without events; the frame ends where it is.
    if (mouseSampler) {
        MoveMouseTo(mousePosition);
    }
    if (AnyTrue(mouseButtonsHeld)) {
        Notify(mouseListeners, &IMouseListener::OnMouseHeld, Order::OldestFirst);
    }
    if (GetKeyDown(KeyCode::F12)) {
        Engine::Instance().ToggleFps();
    }
    if (GetKeyDown(KeyCode::F11)) {
        Engine::Instance().ToggleColliders();
    }
}

void InputHandler::MoveMouseTo(Point eventPosition) {
    const Point sampled = mouseSampler ? mouseSampler() : eventPosition;
    if (sampled.x != mousePosition.x || sampled.y != mousePosition.y) {
        mousePosition = sampled;
        Notify(mouseListeners, &IMouseListener::OnMouseMoved, Order::OldestFirst);
    }
}

void InputHandler::HandleSDLEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        // Polling goes on; the frame loop stops after this update.
        Engine::Instance().Shutdown();
        break;
    case SDL_KEYDOWN:
        // Auto-repeats are key-downs too: they mark the key as gone down again but tell no listener.
        HandleKeyPressed(static_cast<KeyCode>(event.key.keysym.scancode));
        break;
    case SDL_KEYUP:
        HandleKeyReleased(static_cast<KeyCode>(event.key.keysym.scancode));
        break;
    case SDL_MOUSEMOTION:
        MoveMouseTo({static_cast<double>(event.motion.x), static_cast<double>(event.motion.y)});
        break;
    // A button acts where the mouse was when it went down or up, not where the frame began.
    case SDL_MOUSEBUTTONDOWN:
        MoveMouseTo({static_cast<double>(event.button.x), static_cast<double>(event.button.y)});
        HandleMousePressed(static_cast<MouseButton>(event.button.button), event.button.clicks,
                           event.button.timestamp);
        break;
    case SDL_MOUSEBUTTONUP:
        MoveMouseTo({static_cast<double>(event.button.x), static_cast<double>(event.button.y)});
        HandleMouseReleased(static_cast<MouseButton>(event.button.button));
        break;
    default:
        break;
    }
}

void InputHandler::HandleKeyPressed(KeyCode key) {
    const bool wasUp = !GetKey(key);
    keysHeld[key] = true;
    keysDown[key] = true;
    if (wasUp) {
        Notify(keyListeners, &IKeyListener::OnKeyPressed, Order::NewestFirst);
    }
}

void InputHandler::HandleKeyReleased(KeyCode key) {
    keysHeld[key] = false;
    keysUp[key] = true;
    Notify(keyListeners, &IKeyListener::OnKeyReleased, Order::NewestFirst);
}

void InputHandler::HandleMousePressed(MouseButton button, int clicks, Uint32 timestamp) {
    mouseButtonsHeld[button] = true;
    mouseButtonsDown[button] = true;
    Notify(mouseListeners, &IMouseListener::OnMousePressed, Order::NewestFirst);
    if (ReachesTopScene(clicks, timestamp)) {
        ClickButtonUnderMouse();
    }
}

void InputHandler::NoteShownScene() {
    const std::shared_ptr<Scene> top = Engine::Instance().PeekScene();
    if (top != shownScene.lock()) {
        shownScene = top;
        shownSince = SDL_GetTicks();
    }
}

bool InputHandler::ReachesTopScene(int clicks, Uint32 timestamp) {
    // The first click of a double click may open a screen with a button where it was pressed; the
    // rest of the double click was not aimed at that screen. Time runs from the press before, held
    // back or not, so a triple click's third click is held back like its second; and from the end
    // of the screen's first frame, since a press made while that frame drew is stamped only when
    // the window system delivers it, after the frame.
    const Sint64 since = std::max(lastPressTime, shownSince);
    const bool repeat = clicks > 1 && static_cast<Sint64>(timestamp) - since < DOUBLE_CLICK_MS;
    lastPressTime = timestamp;
    const std::shared_ptr<Scene> top = Engine::Instance().PeekScene();
    if (repeat && top != sceneAtLastClick.lock()) {
        return false;
    }
    sceneAtLastClick = top;
    return true;
}

void InputHandler::ClickButtonUnderMouse() const {
    // Window pixels against world positions: buttons live where the camera shows them unmoved.
    const Point mouse = mousePosition;
    for (const auto& button : GameObject::FindObjectsOfType<Button>(false)) {
        if (!button->Interactable()) {
            continue;
        }
        const Point centre = button->RelativePosition();
        const double halfWidth = button->Width() * 0.5;
        const double halfHeight = button->Height() * 0.5;
        if (centre.x - halfWidth <= mouse.x && mouse.x <= centre.x + halfWidth && centre.y - halfHeight <= mouse.y &&
            mouse.y <= centre.y + halfHeight) {
            button->Click();
            return;
        }
    }
}

void InputHandler::HandleMouseReleased(MouseButton button) {
    mouseButtonsHeld[button] = false;
    mouseButtonsUp[button] = true;
    Notify(mouseListeners, &IMouseListener::OnMouseReleased, Order::NewestFirst);
}

void InputHandler::RegisterKeyListener(IKeyListener& listener) { keyListeners.emplace_back(listener); }

void InputHandler::UnregisterKeyListener(IKeyListener& listener) { RemoveFirst(keyListeners, listener); }

void InputHandler::RegisterMouseListener(IMouseListener& listener) { mouseListeners.emplace_back(listener); }

void InputHandler::UnregisterMouseListener(IMouseListener& listener) { RemoveFirst(mouseListeners, listener); }

} // namespace quorl::Input
