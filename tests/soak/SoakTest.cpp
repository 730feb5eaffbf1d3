#include "HeapUsage.h"
#include "LogWatch.h"
#include "RunFixture.h"
#include "SoakPlayer.h"

#include "GameManager.h"

#include "quorl/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// The soak's length, seed and log file come from the environment, so that the same test runs
// short in the test command and long on demand (tools/soak.sh).
int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

double MiB(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

class SoakTest : public testsupport::RunFixture {};

TEST_F(SoakTest, RandomPlayReachesEveryScreenWithoutAnErrorLine) {
    const int frames = FromEnvironment("QUORL_SOAK_FRAMES", 10000);
    const unsigned seed = static_cast<unsigned>(FromEnvironment("QUORL_SOAK_SEED", 17));
    const int warmUp = frames / 10;
    std::size_t heapAtWarmUp = 0;
    std::size_t heapHalfway = 0;
    std::size_t heapAtEnd = 0;
    std::string summary;
    SoakCounts counts;
    const auto start = std::chrono::steady_clock::now();
    {
        testsupport::LogWatch log(FromEnvironment("QUORL_SOAK_LOG"));
        {
            SoakPlayer player(seed);
            for (int frame = 1; frame <= frames; ++frame) {
                player.BeforeFrame();
                Frames(1);
                player.AfterFrame();
                if (frame == warmUp) {
                    heapAtWarmUp = testsupport::HeapBytesInUse();
                } else if (frame == frames / 2) {
                    heapHalfway = testsupport::HeapBytesInUse();
                }
            }
            heapAtEnd = testsupport::HeapBytesInUse();
            counts = player.Counts();
            summary = player.Summary();
        }
        EXPECT_EQ(log.ErrorCount(), 0) << "ERROR lines:\n" << log.ErrorReport();
        summary += "\nlog lines " + std::to_string(log.LineCount());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %d frames, seed %u, %.1f s\n%s\nheap after %d frames %.2f MiB, halfway %.2f MiB, at the end "
                "%.2f MiB (%+.2f MiB since the warm-up)\n",
                frames, seed, seconds, summary.c_str(), warmUp, MiB(static_cast<long long>(heapAtWarmUp)),
                MiB(static_cast<long long>(heapHalfway)), MiB(static_cast<long long>(heapAtEnd)),
                MiB(static_cast<long long>(heapAtEnd) - static_cast<long long>(heapAtWarmUp)));
    RecordProperty("frames", frames);
    RecordProperty("heapAtWarmUp", std::to_string(heapAtWarmUp));
    RecordProperty("heapAtEnd", std::to_string(heapAtEnd));

    for (const char* screen : {"main menu", "help", "credits", "save choice", "transition", "floor", "pause",
                               "game over", "level complete"}) {
        EXPECT_GT(counts.sceneEntries[screen], 0) << "never reached: " << screen << "\n" << summary;
    }
    EXPECT_GT(counts.roomChanges, 0) << summary;
    EXPECT_GT(counts.deaths, 0) << summary;
    EXPECT_GT(counts.floorsWon, 0) << summary;
    EXPECT_GE(counts.deepestFloor, 2) << summary;
    if (quorl::Engine::Instance().ShowColliders()) {
        quorl::Engine::Instance().ToggleColliders();
    }
    if (quorl::Engine::Instance().ShowFps()) {
        quorl::Engine::Instance().ToggleFps();
    }
}

// Floors and rooms come and go with the scenes and objects they made: after a warm-up of a dozen
// floors or more that has shown every theme, twenty floors with five room changes each leave the
// heap as it was.
TEST_F(SoakTest, TwentyFloorsAndAHundredRoomChangesKeepTheHeapWithinAMebibyte) {
    constexpr int FLOORS = 20;
    constexpr int ROOM_CHANGES_PER_FLOOR = 5;
    testsupport::LogWatch log;
    ASSERT_TRUE(StartRun());

    const auto playFloor = [](int floor) {
        for (int change = 0; change < ROOM_CHANGES_PER_FLOOR; ++change) {
            if (!WalkThroughADoor()) {
                return false;
            }
        }
        // Every other floor is won through its boss, the rest skipped with F4.
        return floor % 2 == 0 ? WinFloor() : SkipFloor();
    };
    // The warm-up also lets the renderer's caches of pictures (by path, and of gone texts for new
    // ones alike) fill up, so that what is measured after it is growth.
    constexpr int LEAST_WARM_UP_FLOORS = 12;
    std::set<std::string> themesSeen;
    const std::size_t themes = Game().GetThemeManager().AvailableThemes(true).size();
    for (int floor = 0; floor < LEAST_WARM_UP_FLOORS || (floor < 20 && themesSeen.size() < themes); ++floor) {
        themesSeen.insert(Game().GetThemeManager().CurrentTheme());
        ASSERT_TRUE(playFloor(floor)) << "warm-up floor " << floor;
    }
    Frames(10);
    const long long before = static_cast<long long>(testsupport::HeapBytesInUse());

    int roomChanges = 0;
    for (int floor = 0; floor < FLOORS; ++floor) {
        ASSERT_TRUE(playFloor(floor)) << "floor " << floor << " of " << FLOORS;
        roomChanges += ROOM_CHANGES_PER_FLOOR;
    }
    Frames(10);
    const long long after = static_cast<long long>(testsupport::HeapBytesInUse());

    EXPECT_EQ(roomChanges, 100);
    std::printf("heap before %.2f MiB, after %d floors and %d room changes %.2f MiB (%+.3f MiB)\n", MiB(before),
                FLOORS, roomChanges, MiB(after), MiB(after - before));
    EXPECT_LT(after - before, 1024 * 1024) << MiB(after - before) << " MiB more";
    EXPECT_EQ(log.ErrorCount(), 0) << log.ErrorReport();
}

} // namespace
