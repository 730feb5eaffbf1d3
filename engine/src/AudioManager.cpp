#include "quorl/AudioManager.h"

#include "WavFormat.h"

#include "quorl/AudioSource.h"
#include "quorl/Debug.h"

#include <SDL.h>

#include <optional>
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
    if (const std::optional<std::string> fault = WavFormatFault(source.AudioClip())) {
        // The game plays on without music rather than letting the mixer divide by zero.
        currentMusic = nullptr;
        QUORL_LOG_WARNING("Unable to load WAV file: " + source.AudioClip() + " (refused: " + *fault + ")");
    } else {
        currentMusic = Mix_LoadMUS(source.AudioClip().c_str());
        if (!currentMusic) {
            QUORL_LOG_ERROR("Unable to load WAV file: " + source.AudioClip() + " (" + Mix_GetError() + ")");
        }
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
        cached = soundEffects.emplace(source.AudioClip(), LoadEffect(source.AudioClip())).first;
    }
    if (!cached->second) {
        return; // failed before, and said so then
    }
    const int channel = Mix_PlayChannelTimed(-1, cached->second.get(), 0, -1);
    if (channel == -1) {
        QUORL_LOG("Could not play sound effect on channel: " + std::to_string(channel));
        return;
    }
    // The channel keeps this volume until the next effect plays on it.
    Mix_Volume(channel, source.MixerVolume());
}

std::unique_ptr<Mix_Chunk, SDLDeleter> AudioManager::LoadEffect(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    std::unique_ptr<Mix_Chunk, SDLDeleter> chunk;
    if (file) {
        // Closed here: the mixer leaves a file of a few bytes open when it is asked to close it.
        chunk.reset(Mix_LoadWAV_RW(file, 0));
        SDL_RWclose(file);
    }
    if (!chunk) {
        QUORL_LOG_WARNING("Unable to load wav for " + path + " (" + Mix_GetError() + ")");
    }
    return chunk;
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
