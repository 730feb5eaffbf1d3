#pragma once

#include "quorl/SDLDeleter.h"

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

namespace quorl {

class AudioSource;

// The engine's sound service: one music track at a time, and sound effects mixed over it on the
// mixer's channels. Effects are loaded once and kept by path, a failed load too (warned about once);
// music is loaded anew for every play. A file that is not a regular one, or whose WAV format would
// crash the mixer, is refused. The engine destroys it before it closes the audio output.
class AudioManager {
public:
    // Without an open mixer it is silent: it loads and plays nothing, as the mixer could not.
    explicit AudioManager(bool mixerOpen);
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
    // Empty, with a warning, when the file does not load.
    static std::unique_ptr<Mix_Chunk, SDLDeleter> LoadEffect(const std::string& path);

    bool silent;
    Mix_Music* currentMusic = nullptr;
    // An empty entry stands for a file that failed to load.
    std::map<std::string, std::unique_ptr<Mix_Chunk, SDLDeleter>> soundEffects;
};

} // namespace quorl
