/*
 * Steps a sprite through a list of images at a fixed rate of scaled game time. Animate does the
 * work on each call: it gathers time, and once an interval is full it writes the current image to
 * the object's sprite, then lets Advance choose the next index.
 */
#include "quorl/Animator.h"

#include "quorl/GameObject.h"
#include "quorl/Time.h"

namespace quorl {

Animator::Animator(int fps, const std::vector<std::shared_ptr<Sprite>>& frames) : fps(fps), frames(frames) {}

Animator::Animator(int fps, const std::map<std::string, std::vector<std::string>>& states)
    : fps(fps), states(states) {}

void Animator::Play(bool loop) {
    playing = true;
    looping = loop;
}

void Animator::Stop() { playing = false; }

// Naming the current state again keeps the index, so repeated calls don't restart the animation.
void Animator::CurrentState(const std::string& name) {
    if (name != currentState) {
        index = 0;
    }
    currentState = name;
}

const std::vector<std::string>* Animator::StateFrames() const {
    const auto found = states.find(currentState);
    // A known state with an empty list gives a non-null pointer, so Animate doesn't fall back to
    // the sprite list.
    return found == states.end() ? nullptr : &found->second;
}

void Animator::Animate() {
    if (!playing) {
        return;
    }
    elapsed += Time::ScaledDeltaTime();
    // fps 0 makes the interval infinite: such an animator never steps.
    if (elapsed < 1.0 / static_cast<double>(fps)) {
        return;
    }
    // The excess is dropped: at 10 fps with 0.03 s updates, a step comes every 0.12 s.
    elapsed = 0.0;

    const std::shared_ptr<quorl::GameObject> object = GameObject().lock();
    const std::shared_ptr<Sprite> sprite = object ? object->GetComponent<Sprite>() : nullptr;
    if (!sprite) {
        return;
    }
    sprite->FlipX(flipX);

    // With no images for the state, or no sprite list, only the mirroring applies.
    if (const std::vector<std::string>* stateFrames = StateFrames()) {
        if (!stateFrames->empty()) {
            sprite->Texture((*stateFrames)[static_cast<std::size_t>(index)]);
            Advance(stateFrames->size());
        }
    } else if (!frames.empty()) {
        if (const std::shared_ptr<Sprite>& frame = frames[static_cast<std::size_t>(index)]) {
            sprite->Texture(frame->Texture());
        }
        Advance(frames.size());
    }
}

void Animator::Advance(std::size_t frameCount) {
    if (static_cast<std::size_t>(index) + 1 < frameCount) {
        ++index;
        return;
    }
    // Three frames run 0, 1, 2, then 0; without looping the last image stays shown and the next
    // Play starts at the first.
    index = 0;
    if (!looping) {
        playing = false;
    }
}

} // namespace quorl
