#pragma once

#include <box2d/box2d.h>

#include <utility>
#include <vector>

namespace bench {

// The least a plain Box2D program keeps of its contacts: the pairs that began and ended in a step,
// for its game logic to hear of after the step.
class ContactRecorder : public b2ContactListener {
public:
    using Pair = std::pair<b2Fixture*, b2Fixture*>;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // Once the game logic has heard of them.
    void Clear();

    const std::vector<Pair>& Begun() const { return begun; }
    const std::vector<Pair>& Ended() const { return ended; }

private:
    std::vector<Pair> begun;
    std::vector<Pair> ended;
};

} // namespace bench
