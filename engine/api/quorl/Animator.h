#pragma once

#include "quorl/Component.h"
#include "quorl/Sprite.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quorl {

// Steps its object's first sprite through frame images at `fps` frames per second of scaled game
// time, either from a list of sprites (only their image paths count) or from named states.
class Animator : public Component {
public:
    Animator(int fps, const std::vector<std::shared_ptr<Sprite>>& frames);
    Animator(int fps, const std::map<std::string, std::vector<std::string>>& states);

    // Resumes from where it stopped; a finished run starts over.
    void Play(bool loop);
    void Stop();
    // The sprite follows at the next step.
    void FlipX(bool value) { flipX = value; }

    std::string CurrentState() const { return currentState; }
    // A different state starts at its first frame at the next step.
    void CurrentState(const std::string& name);

    // For inspection: whether it advances, whether it starts over after its last frame, and the
    // frame the next step shows.
    bool Playing() const { return playing; }
    bool Looping() const { return looping; }
    int Index() const { return index; }

    // One engine frame: at most one frame step once 1/fps seconds have gathered (the rest is dropped).
    void Animate();

private:
    // The image paths of the state that plays, or null to use the sprite list.
    const std::vector<std::string>* StateFrames() const;
    void Advance(std::size_t frameCount);

    int fps;
    std::vector<std::shared_ptr<Sprite>> frames;
    int index = 0;
    std::string currentState;
    std::map<std::string, std::vector<std::string>> states;
    double elapsed = 0.0;
    bool playing = true;
    bool looping = true;
    bool flipX = false;
};

} // namespace quorl
