#include "quorl/AudioManager.h"

#include "WavFormat.h"

#include "quorl/AudioSource.h"
#include "quorl/Debug.h"
#include "quorl/FileUtilities.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace quorl {
namespace {

// Why a file is not handed to the mixer as music, or nothing.
std::optional<std::string> MusicRefusal(const std::string& path) {
    // Asked first, as the format check opens the file, and opening a FIFO blocks.
    if (std::string refusal = io::RefusalToLoad(path); !refusal.empty()) {
        return refusal;
    }
    return WavFormatFault(path);
}

} // namespace

AudioManager::AudioManager(bool mixerOpen) : silent(!mixerOpen) {}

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
    if (silent) {
        return;
    }
    if (const std::optional<std::string> refusal = MusicRefusal(source.AudioClip())) {
        // The game plays on without music rather than hang or let the mixer divide by zero.
        currentMusic = nullptr;
        QUORL_LOG_WARNING("Unable to load WAV file: " + source.AudioClip() + " (refused: " + *refusal + ")");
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
    if (silent) {
        return;
    }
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
    const std::string refusal = io::RefusalToLoad(path);
    SDL_RWops* file = refusal.empty() ? SDL_RWFromFile(path.c_str(), "rb") : nullptr;
    std::unique_ptr<Mix_Chunk, SDLDeleter> chunk;
    if (file) {
        // Closed here: the mixer leaves a file of a few bytes open when it is asked to close it.
        chunk.reset(Mix_LoadWAV_RW(file, 0));
        SDL_RWclose(file);
    }
    if (!chunk) {
        QUORL_LOG_WARNING("Unable to load wav for " + path + " (" + (refusal.empty() ? Mix_GetError() : refusal) + ")");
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
