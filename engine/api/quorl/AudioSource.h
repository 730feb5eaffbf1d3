#pragma once

#include "quorl/Component.h"

#include <string>

namespace quorl {

// Describes one music track or sound effect (a WAV file) and has the engine's audio manager play it.
class AudioSource : public Component {
public:
    // With playOnAwake the sound starts at once, before the source is attached to anything.
    AudioSource(const std::string& audioClip, bool playOnAwake, bool loop, double volume, bool music);

    // Music loops for ever when `loop` is set; effects always play once.
    void Play(bool loop);
    // Stops the music track; an effect plays to its end.
    void Stop();

    const std::string& AudioClip() const { return audioClip; }
    double Volume() const { return volume; }
    // Clamped to 0..1; NaN is ignored with a warning (a source built with it stays silent).
    void Volume(double value);
    bool PlayOnAwake() const { return playOnAwake; }
    bool Loop() const { return loop; }
    bool Music() const { return music; }

    // The mixer's 0..128 scale: the whole part of volume × 128.
    int MixerVolume() const;

private:
    std::string audioClip;
    bool playOnAwake;
    bool loop;
    double volume = 0.0;
    bool music;
};

} // namespace quorl
