/*
 * Plays AudioSource objects through the real SDL_mixer and reads the result back from the mixer
 * and the log: which channels play, whether music runs, at what volume and with what messages.
 * Effects go to numbered channels and are loaded once, while music is a single track that a new
 * one replaces. The mixer is shared by the whole process, so the fixture silences it before and
 * after each test. The last two tests run in child processes, because they need an engine that was
 * never started or one whose mixer fails to open.
 */
#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "WavFile.h"

#include "quorl/AudioManager.h"
#include "quorl/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using quorl::AudioSource;
using testsupport::LogCapture;

// Audio through the dummy driver, with WAV files written for each test; no sound from an earlier
// test is still playing.
class AudioTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Mix_QuerySpec returns how many times the audio was opened, so 0 means there is no mixer
        // to test.
        ASSERT_NE(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the mixer did not open";
        Silence();
        shortClip = folder / "short.wav";
        longClip = folder / "long.wav";
        testsupport::WriteWav(shortClip, 0.03);
        testsupport::WriteWav(longClip, 5.0);
    }
    void TearDown() override {
        Silence();
        EngineFixture::TearDown();
    }
    static void Silence() {
        Engine().AudioManager()->Stop();
        Mix_HaltChannel(-1);
    }
    static std::vector<int> PlayingChannels() {
        std::vector<int> playing;
        // Passing -1 only asks for the number of channels. They are visited in ascending order, so
        // tests can compare the result with a fixed list.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel) != 0) {
                playing.push_back(channel);
            }
        }
        return playing;
    }
    // Waits for the music to end by itself. The short clip lasts 30 ms.
    static bool MusicEndsWithin(int milliseconds) {
        // Polls every 20 ms. False means that the music was still playing when the time ran out,
        // which the looping test relies on.
        for (int waited = 0; waited < milliseconds; waited += 20) {
            if (Mix_PlayingMusic() == 0) {
                return true;
            }
            SDL_Delay(20);
        }
        return false;
    }

    testsupport::TempFolder folder;
    std::string shortClip;
    std::string longClip;
};

// The mixer value is the stored one times 128 with the fraction cut off: 0.2 gives 25.6 and so 25,
// 0.05 gives 6.4 and so 6.
struct VolumeCase {
    double given;
    double stored;
    int mixer;
};

TEST_F(AudioTest, VolumesAreClampedAndMappedOntoTheMixersScale) {
    const std::vector<VolumeCase> cases{{1.7, 1.0, 128}, {-0.3, 0.0, 0},  {1.0, 1.0, 128}, {0.2, 0.2, 25},
                                        {0.1, 0.1, 12},  {0.05, 0.05, 6}, {0.0, 0.0, 0}};
    for (const VolumeCase& c : cases) {
        // The second argument starts the sound during construction and the last makes it music
        // rather than an effect. The volume is given here and again through the setter, as both
        // ways have to clamp.
        AudioSource source(shortClip, false, false, c.given, false);
        EXPECT_EQ(source.Volume(), c.stored) << c.given;
        EXPECT_EQ(source.MixerVolume(), c.mixer) << c.given;
        source.Volume(c.given);
        EXPECT_EQ(source.Volume(), c.stored) << c.given;
    }
    EXPECT_TRUE(PlayingChannels().empty()); // none of them was asked to play
}

TEST_F(AudioTest, AVolumeThatIsNotANumberIsIgnored) {
    LogCapture capture;
    // Built to play at once, so a bad value would reach channel 0; the query below shows that the
    // channel was set to 0.
    AudioSource built(longClip, true, false, std::nan(""), false);
    EXPECT_EQ(built.Volume(), 0.0); // built with it: silent, not undefined
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    AudioSource source(shortClip, false, false, 0.5, false);
    source.Volume(std::nan(""));
    EXPECT_EQ(source.Volume(), 0.5);
    EXPECT_EQ(source.MixerVolume(), 64);
    EXPECT_EQ(capture.Count("WARN"), 2);
    EXPECT_EQ(capture.Count("Ignored a volume that is not a number for " + longClip + ", keeping 0.0"), 1);
    EXPECT_EQ(capture.Count("Ignored a volume that is not a number for " + shortClip + ", keeping 0.5"), 1);
}

TEST_F(AudioTest, AnEffectIsLoadedOnceAndEachPlayTakesAFreeChannelWithItsVolume) {
    AudioSource quiet(longClip, false, false, 0.2, false);
    AudioSource loud(longClip, false, false, 1.0, false);
    LogCapture capture;
    quiet.Play(false);
    loud.Play(false);
    // Both sources share one file, yet each channel gets the volume of the source that played on
    // it.
    EXPECT_EQ(PlayingChannels(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Mix_Volume(0, -1), 25);
    EXPECT_EQ(Mix_Volume(1, -1), 128);

    std::filesystem::remove(longClip); // from now on only the cache has it
    quiet.Play(true);                  // effects never loop
    EXPECT_EQ(PlayingChannels(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Mix_Volume(2, -1), 25);
    // A reload of the removed file would have failed with a message, so an empty log confirms the
    // cache.
    EXPECT_EQ(capture.All(), "");
}

TEST_F(AudioTest, AMissingEffectIsReportedOnceAndNotTriedAgain) {
    const std::string later = folder / "later.wav";
    AudioSource source(later, false, false, 1.0, false);
    LogCapture capture;
    for (int play = 0; play < 3; ++play) {
        source.Play(false);
    }
    EXPECT_EQ(capture.Count("WARN"), 1);
    EXPECT_EQ(capture.Count("Unable to load wav for " + later), 1);
    EXPECT_TRUE(PlayingChannels().empty());

    testsupport::WriteWav(later, 1.0); // the failure is remembered, as a missing picture's is
    source.Play(false);
    EXPECT_TRUE(PlayingChannels().empty());
    EXPECT_EQ(capture.Count("WARN"), 1);
}

TEST_F(AudioTest, EffectFilesOfAFewBytesLeaveNoFileOpen) {
    const auto openFiles = [] {
        // Linux lists a process's open files here. The iterator holds the folder itself open, but
        // does so in both counts, so the comparison is unaffected.
        const std::filesystem::directory_iterator fds("/proc/self/fd");
        return std::distance(begin(fds), end(fds));
    };
    const auto before = openFiles();
    LogCapture capture;
    for (std::size_t length = 4; length <= 11; ++length) {
        const std::string clip = folder / ("cut-" + std::to_string(length) + ".wav");
        std::ofstream(clip, std::ios::binary) << std::string("OggS-and-more").substr(0, length);
        AudioSource source(clip, false, false, 1.0, false);
        // A file left open by the load would raise the count taken at the end. Repeated plays log
        // one warning because the failed load is remembered.
        for (int play = 0; play < 20; ++play) {
            source.Play(false);
        }
        EXPECT_EQ(capture.Count("Unable to load wav for " + clip), 1) << length;
    }
    EXPECT_EQ(openFiles(), before);
}

// The name becomes both the file name and the test name, so it may hold only letters, digits and
// underscores. The reason is matched word for word in the log.
struct BrokenFormatCase {
    std::string name;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t blockAlign;
    std::string reason;
};

// googletest finds this through the type's namespace and prints the name of a failing case instead
// of its raw bytes.
void PrintTo(const BrokenFormatCase& c, std::ostream* out) { *out << c.name; }

class BrokenMusicTest : public AudioTest, public ::testing::WithParamInterface<BrokenFormatCase> {};

// The mixer's music decoder divides by these unchecked: such a file would end the game.
TEST_P(BrokenMusicTest, IsRefusedWithItsReasonAndTheGamePlaysOnWithoutMusic) {
    const BrokenFormatCase& c = GetParam();
    const std::string broken = folder / (c.name + ".wav");
    testsupport::WriteWavFormat(broken, c.channels, c.rate, c.blockAlign, 16);
    AudioSource menu(longClip, false, true, 1.0, true);
    menu.Play(true);
    // Music has to be running first, so that the 0 below shows that a refused file also stops the
    // old track.
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    AudioSource music(broken, false, true, 0.5, true);
    LogCapture capture;
    music.Play(true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(capture.Count("WARN"), 1);
    EXPECT_EQ(capture.Count("Unable to load WAV file: " + broken + " (refused: " + c.reason + ")"), 1);
    menu.Play(true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// Block align is the bytes of one sample for all channels: two channels of 16 bits need 4, so 3 is
// refused, while 1024 does fit 512 channels and leaves the channel count as the one thing wrong.
INSTANTIATE_TEST_SUITE_P(
    Headers, BrokenMusicTest,
    ::testing::Values(BrokenFormatCase{"no_channels", 0, 44100, 2, "channel count 0 is not 1 to 8"},
                      BrokenFormatCase{"too_many_channels", 512, 44100, 1024, "channel count 512 is not 1 to 8"},
                      BrokenFormatCase{"no_rate", 1, 0, 2, "sample rate 0 is not 1 to 384000"},
                      BrokenFormatCase{"no_block", 1, 44100, 0, "block align is 0"},
                      BrokenFormatCase{"odd_block", 2, 44100, 3, "block align 3 does not fit 2 channels of 16 bits"}),
    [](const ::testing::TestParamInfo<BrokenFormatCase>& info) { return info.param.name; });

TEST_F(AudioTest, MusicThatIsNoWaveFileIsRefused) {
    const std::string noise = folder / "noise.wav";
    std::ofstream(noise, std::ios::binary) << "OggS and then nothing a decoder wants";
    const std::string cut = folder / "cut.wav";
    // The length is given because the text holds zero bytes, where a plain literal would end. The
    // 22 bytes are 12 of RIFF header, 8 of chunk header announcing 16 bytes, and then just 2 of
    // those 16.
    std::ofstream(cut, std::ios::binary) << std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0", 22);
    LogCapture capture;
    AudioSource(noise, false, false, 1.0, true).Play(false);
    AudioSource(cut, false, false, 1.0, true).Play(false);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(capture.Count("Unable to load WAV file: " + noise + " (refused: not a RIFF WAVE file)"), 1);
    EXPECT_EQ(capture.Count("Unable to load WAV file: " + cut + " (refused: format chunk is cut short)"), 1);
}

// Counts the openings of a FIFO for reading. Such a reader blocks until a writer comes, so the
// watch comes as one and leaves at once: the reader then sees the end, and the test goes on to fail
// instead of hanging.
class FifoReaders {
public:
    // The thread starts in the initialiser list, when path, watching and count are already set up
    // because they are declared before watch. Keep watch the last member.
    explicit FifoReaders(std::string path) : path(std::move(path)), watch([this] { Watch(); }) {}
    ~FifoReaders() { Stop(); }
    FifoReaders(const FifoReaders&) = delete;
    FifoReaders& operator=(const FifoReaders&) = delete;

    // Ends the watch.
    int Count() {
        // The thread is joined before the count is read, so no opening can be added afterwards.
        Stop();
        return count;
    }

private:
    void Stop() {
        watching = false;
        // Count and the destructor both come here; after the first join the thread is no longer
        // joinable and the second call passes. A thread destroyed while joinable would end the
        // program.
        if (watch.joinable()) {
            watch.join();
        }
    }
    void Watch() {
        while (watching) {
            // Without a reader waiting, a writer that does not block is turned away.
            const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ++count;
                close(writer);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    const std::string path;
    std::atomic<bool> watching{true};
    std::atomic<int> count{0};
    std::thread watch;
};

struct FifoCase {
    bool music;
    std::string warning;
};

// Opening a FIFO blocks until something writes to it, and the whole game with it.
TEST_F(AudioTest, AFifoIsRefusedWithoutBeingOpened) {
    const std::string fifo = folder / "fifo.wav";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<FifoCase> cases{{true, "Unable to load WAV file: " + fifo + " (refused: not a regular file)"},
                                      {false, "Unable to load wav for " + fifo + " (not a regular file)"}};
    for (const FifoCase& c : cases) {
        SCOPED_TRACE(c.music ? "music" : "effect");
        AudioSource source(fifo, false, true, 1.0, c.music);
        // The watch starts before the first Play, or an open that blocks would have nothing to
        // release it.
        FifoReaders readers(fifo);
        LogCapture capture;
        source.Play(true);
        source.Play(true);
        EXPECT_EQ(readers.Count(), 0) << "opened the FIFO and waited for a writer";
        // Music is tried anew on each Play and so warns twice; a failed effect is remembered and
        // warns once.
        EXPECT_EQ(capture.Count("WARN"), c.music ? 2 : 1) << capture.All();
        EXPECT_EQ(capture.Count(c.warning), c.music ? 2 : 1) << capture.All();
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_TRUE(PlayingChannels().empty());

        AudioSource good(longClip, false, true, 1.0, c.music); // the game plays on
        good.Play(true);
        EXPECT_EQ(c.music ? Mix_PlayingMusic() : static_cast<int>(PlayingChannels().size()), 1);
        Silence();
    }
}

TEST_F(AudioTest, WithEveryChannelBusyAFurtherEffectChangesNoVolume) {
    AudioSource busy(longClip, false, false, 0.5, false);
    const int channels = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < channels; ++channel) {
        busy.Play(false);
    }
    ASSERT_EQ(static_cast<int>(PlayingChannels().size()), channels);
    AudioSource extra(shortClip, false, false, 1.0, false);
    LogCapture capture;
    extra.Play(false);
    EXPECT_EQ(capture.Count("DEBUG"), 1);
    EXPECT_EQ(capture.Count("Could not play sound effect on channel: -1"), 1);
    for (int channel = 0; channel < channels; ++channel) {
        // SDL_mixer reports no free channel as -1, and setting the volume of channel -1 would set
        // it on all of them: the busy ones would jump from 64 to 128.
        EXPECT_EQ(Mix_Volume(channel, -1), 64) << channel;
    }
}

TEST_F(AudioTest, MusicPlaysOnceOrLoopsAsAsked) {
    AudioSource music(shortClip, false, false, 0.2, true);
    music.Play(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), 25);
    EXPECT_TRUE(MusicEndsWithin(3000));

    music.Play(true); // the same source again, now looping: it starts over and keeps going
    EXPECT_TRUE(music.Loop());
    EXPECT_FALSE(MusicEndsWithin(500)); // many times the clip's length
}

TEST_F(AudioTest, StoppingMusicStopsItOnceAndStoppingAnEffectDoesNothing) {
    AudioSource music(longClip, false, true, 1.0, true);
    AudioSource effect(longClip, false, false, 1.0, false);
    music.Play(true);
    effect.Play(false);
    // An effect is not stopped through its source: one channel is still playing here and after the
    // music has been stopped.
    effect.Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(PlayingChannels().size(), 1u);

    music.Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    music.Stop(); // no track any more
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(PlayingChannels().size(), 1u);
}

TEST_F(AudioTest, AMusicFileThatFailsToLoadStopsTheOldTrackAndPlaysNothing) {
    AudioSource menu(longClip, false, true, 1.0, true);
    const std::string missing = folder / "missing.wav";
    AudioSource broken(missing, false, true, 0.2, true);
    menu.Play(true);
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    LogCapture capture;
    broken.Play(true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), broken.MixerVolume()) << "the volume is still set";
    EXPECT_EQ(capture.Count("Unable to load WAV file: " + missing), 1);
    broken.Play(true);
    // Unlike effects, a failed music load is not remembered, so each Play tries the file again and
    // logs again.
    EXPECT_EQ(capture.Count("Unable to load WAV file: " + missing), 2);
    EXPECT_EQ(capture.Count("ERROR"), 2);

    menu.Play(true); // the next good track plays again
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(AudioTest, ANewTrackReplacesTheCurrentOneEvenWhenItIsTheSameFile) {
    AudioSource first(longClip, false, false, 1.0, true);
    AudioSource second(shortClip, false, false, 0.5, true);
    first.Play(false);
    second.Play(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    // The first clip runs for 5 s, so music that ends within 3 s must be the second.
    EXPECT_TRUE(MusicEndsWithin(3000)); // the short one took over; the long one is gone
    second.Play(false);
    second.Play(false);
    EXPECT_TRUE(MusicEndsWithin(3000));
}

TEST_F(AudioTest, PlayOnAwakeStartsTheSoundDuringConstruction) {
    const AudioSource music(longClip, true, true, 1.0, true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    const AudioSource effect(longClip, true, false, 0.1, false);
    // Music uses no effect channel, so the effect still gets channel 0.
    EXPECT_EQ(PlayingChannels(), (std::vector<int>{0}));
    EXPECT_EQ(Mix_Volume(0, -1), 12);
}

TEST(AudioBeforeInitTest, APlayOnAwakeSourceMadeBeforeInitDoesNothing) {
    // A fresh process of its own, so that the engine has not been initialised there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if building the source neither crashed nor started the engine.
    // The test stands outside AudioTest, whose set-up demands an open mixer.
    EXPECT_EXIT(
        {
            const AudioSource early("assets/music/none.wav", true, true, 1.0, true);
            std::exit(quorl::Engine::Instance().Initialised() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Starts the engine, then starts and stops each tune and plays each effect, ten times over.
void StartAndPlay(const std::vector<std::string>& tunes, const std::vector<std::string>& effects) {
    quorl::Engine::Instance().Init({"Test", 320, 200, false});
    // With two tunes and two effects, forty sounds are asked for in all, so a message logged per
    // sound would show up as a count far above 1.
    for (int round = 0; round < 10; ++round) {
        for (const std::string& clip : tunes) {
            AudioSource(clip, true, true, 0.5, true).Stop();
        }
        for (const std::string& clip : effects) {
            AudioSource(clip, false, false, 0.5, false).Play(false);
        }
    }
}

// Starts and plays under the audio driver set; what its log shows wrong for a mixer that did not
// open, followed by the log, or empty.
std::string SilentRunFaults() {
    testsupport::TempFolder folder;
    const std::vector<std::string> tunes{folder / "menu.wav", folder / "level.wav"};
    const std::vector<std::string> effects{folder / "door.wav", folder / "hit.wav"};
    // The clips are real files, so a load error in the log could only come from trying to load
    // them without a mixer.
    for (const std::string& clip : tunes) {
        testsupport::WriteWav(clip, 0.5);
    }
    for (const std::string& clip : effects) {
        testsupport::WriteWav(clip, 0.05);
    }
    // Listening starts before the engine does, since the mixer's failure to open is logged while
    // it initialises.
    LogCapture capture;
    StartAndPlay(tunes, effects);
    std::string faults;
    const auto expect = [&](const std::string& text, int count) {
        if (const int found = capture.Count(text); found != count) {
            faults += "\"" + text + "\" logged " + std::to_string(found) + " times, not " + std::to_string(count) + "\n";
        }
    };
    expect("Failed to initialize SDL_mixer: ", 1);
    expect("ERROR", 1);
    expect("The game runs silent: without the mixer no sound is loaded or played", 1);
    expect("Unable to load", 0);
    // Adding the whole log lets the failure output of the parent process show what the child saw.
    return faults.empty() ? "" : faults + "in:\n" + capture.All();
}

// The disk driver starts, but its output cannot be written into a folder, so the mixer does not
// open, as on a machine without a sound device. A process of its own keeps the driver from the
// other tests.
TEST(AudioWithoutDeviceTest, TheGameSaysOnceThatItRunsSilentAndLoadsNoSound) {
    // The child process also keeps the two environment variables to itself; they are set before
    // the engine starts, when SDL chooses its driver.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", "/", 1);
            const std::string faults = SilentRunFaults();
            std::cerr << faults;
            std::exit(faults.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
