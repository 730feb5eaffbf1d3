#pragma once

#include "quorl/Component.h"

#include <memory>

namespace quorl {

class Collider;

// The base of all game logic. The engine calls the hooks; game code never calls them itself.
class BehaviourScript : public Component {
public:
    BehaviourScript() = default;

    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnTriggerEnter2D(std::shared_ptr<Collider> other) { (void)other; }
    virtual void OnTriggerExit2D(std::shared_ptr<Collider> other) { (void)other; }
    virtual void OnTriggerStay2D(std::shared_ptr<Collider> other) { (void)other; }

    bool Started() const { return started; }
    void Started(bool value) { started = value; }

private:
    bool started = false;
};

} // namespace quorl
