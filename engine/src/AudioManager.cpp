#include "quorl/AudioManager.h"

#include "quorl/AudioSource.h"
#include "quorl/Debug.h"

#include <SDL.h>

#include <string>

namespace quorl {

AudioManager::~AudioManager() {
    Stop();
    // The cached chunks are freed by their owning pointers.
}

void AudioManager::PlayWav(AudioSource& source) {
    if (source.Music()) {
        Stop();
        PlayBackgroundMusic(source);
    } else {
        PlaySoundEffect(source);
    }
}

void AudioManager::PlayBackgroundMusic(AudioSource& source) {
    currentMusic = Mix_LoadMUS(source.AudioClip().c_str());
    if (!currentMusic) {
        QUORL_LOG_ERROR("Unable to load WAV file: " + source.AudioClip());
    }
    Mix_VolumeMusic(source.MixerVolume());
    if (!currentMusic) {
        return;
    }
    Mix_PlayMusic(currentMusic, source.Loop() ? -1 : 1);
}

void AudioManager::PlaySoundEffect(AudioSource& source) {
    auto cached = soundEffects.find(source.AudioClip());
    if (cached == soundEffects.end()) {
        // A failed load is not remembered, so the next play tries the file again.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(source.AudioClip().c_str(), "rb"), 1);
        if (!chunk) {
            QUORL_LOG_WARNING("Unable to load wav for " + source.AudioClip());
            return;
        }
        cached = soundEffects.emplace(source.AudioClip(), std::unique_ptr<Mix_Chunk, SDLDeleter>(chunk)).first;
    }
    const int channel = Mix_PlayChannelTimed(-1, cached->second.get(), 0, -1);
    if (channel == -1) {
        QUORL_LOG("Could not play sound effect on channel: " + std::to_string(channel));
        return;
    }
    // The channel keeps this volume until the next effect plays on it.
    Mix_Volume(channel, source.MixerVolume());
}

void AudioManager::Stop() {
    if (!currentMusic) {
        return;
    }
    Mix_HaltMusic();
    Mix_FreeMusic(currentMusic);
    currentMusic = nullptr;
}

} // namespace quorl
