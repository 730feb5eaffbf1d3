#include "quorl/AudioSource.h"

#include "quorl/AudioManager.h"
#include "quorl/Debug.h"
#include "quorl/Engine.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace quorl {
namespace {

void PlayThroughEngine(AudioSource& source) {
    const auto& manager = Engine::Instance().AudioManager();
    if (!manager) {
        // A source made by a static before Init has nothing to play through yet.
        QUORL_LOG_WARNING("Cannot play " + source.AudioClip() + " before Engine::Init");
        return;
    }
    manager->PlayWav(source);
}

} // namespace

AudioSource::AudioSource(const std::string& audioClip, bool playOnAwake, bool loop, double volume, bool music)
    : audioClip(audioClip), playOnAwake(playOnAwake), loop(loop), music(music) {
    Volume(volume);
    if (playOnAwake) {
        PlayThroughEngine(*this);
    }
}

void AudioSource::Play(bool shouldLoop) {
    loop = shouldLoop;
    PlayThroughEngine(*this);
}

void AudioSource::Stop() {
    if (!music) {
        return;
    }
    if (const auto& manager = Engine::Instance().AudioManager()) {
        manager->Stop();
    }
}

void AudioSource::Volume(double value) {
    if (std::isnan(value)) {
        // Would pass the clamp and reach the mixer as an undefined integer.
        QUORL_LOG_WARNING("Ignored a volume that is not a number for " + audioClip + ", keeping " +
                          std::to_string(volume));
        return;
    }
    volume = std::clamp(value, 0.0, 1.0);
}

int AudioSource::MixerVolume() const { return static_cast<int>(volume * MIX_MAX_VOLUME); }

} // namespace quorl
