#pragma once

#include "quorl/SDLDeleter.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

namespace quorl {

class AudioSource;

// The engine's sound service: one music track at a time, and sound effects mixed over it on the
// mixer's channels. Effects are loaded once and kept by path; music is loaded anew for every play.
// The engine destroys it before it closes the audio output.
class AudioManager {
public:
    AudioManager() = default;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;
    ~AudioManager();

    // As music (replacing the current track, even by the same file) or as an effect.
    void PlayWav(AudioSource& source);
    void PlayBackgroundMusic(AudioSource& source);
    void PlaySoundEffect(AudioSource& source);
    // Stops and releases the music track, if there is one.
    void Stop();

private:
    Mix_Music* currentMusic = nullptr;
    std::map<std::string, std::unique_ptr<Mix_Chunk, SDLDeleter>> soundEffects;
};

} // namespace quorl
