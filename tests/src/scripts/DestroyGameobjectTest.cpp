/*
 * Checks that a timed object leaves both the scene and its room in the exact update in which its
 * delay runs out, and that the delay counts scaled time.
 */
#include "CombatFixture.h"

#include "scripts/DestroyGameobject.h"

#include <gtest/gtest.h>

namespace {

using DestroyGameobjectTest = testsupport::CombatFixture;

TEST_F(DestroyGameobjectTest, EndsDuringTheUpdateInWhichScaledTimeRunsPastTheDelay) {
    // Double speed needs about half the updates, 8 instead of 15, and a zero delay still takes
    // one.
    const struct {
        double seconds;
        double timeScale;
        int lastUpdate;
    } cases[] = {{0.1, 1.0, 15}, {0.4, 1.0, 58}, {0.1, 2.0, 8}, {0.0, 1.0, 1}, {0.1, 0.5, 29}};
    MakeCurrentRoom();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at time scale " + std::to_string(c.timeScale));
        quorl::Time::TimeScale(c.timeScale);
        const auto object =
            SpawnInRoom("Timed", "Neutral", {0.0, 0.0}, {std::make_shared<DestroyGameobject>(c.seconds)});
        // Stops one update short, so the checks on both sides pin the removal to a single frame.
        Frames(c.lastUpdate - 1);
        EXPECT_EQ(SceneEntries(object), 1);
        EXPECT_EQ(RoomEntries(object), 1);
        Frames(1);
        EXPECT_EQ(SceneEntries(object), 0);
        EXPECT_EQ(RoomEntries(object), 0);
        EXPECT_TRUE(object->Parent().expired());
    }
}

TEST_F(DestroyGameobjectTest, CountsOnlyWhileItsObjectIsUpdated) {
    MakeCurrentRoom();
    const auto object = SpawnInRoom("Timed", "Neutral", {0.0, 0.0}, {std::make_shared<DestroyGameobject>(0.1)});
    object->Active(false);
    // Twice the 15 updates that 0.1 s needs. The full 15 are still due after reactivation, so
    // inactive frames count for nothing.
    Frames(30);
    EXPECT_EQ(SceneEntries(object), 1);
    object->Active(true);
    Frames(15);
    EXPECT_EQ(SceneEntries(object), 0);
}

} // namespace
