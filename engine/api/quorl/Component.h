#pragma once

#include <memory>

namespace quorl {

class GameObject;

// A piece of behaviour or data attached to one game object, which it names only weakly.
class Component {
public:
    virtual ~Component() = default;

    std::weak_ptr<quorl::GameObject> GameObject() const { return gameObject; }
    void GameObject(std::weak_ptr<quorl::GameObject> owner) { gameObject = std::move(owner); }

    // The drawing switch, read only for sprites (which switch it on when they are made).
    bool Active() const { return active; }
    void Active(bool value) { active = value; }

private:
    bool active = false;
    std::weak_ptr<quorl::GameObject> gameObject;
};

} // namespace quorl
