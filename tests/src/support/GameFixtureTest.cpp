/*
 * Checks the helpers the other tests lean on: seeding, floor making, the scene stack, key presses
 * and frame time.
 */
#include "GameFixture.h"

#include "quorl/Input.h"

#include <cstdlib>

namespace {

using GameFixtureTest = testsupport::GameFixture;

TEST_F(GameFixtureTest, SeedFixesBothRandomSources) {
    Seed(7);
    const int firstRand = std::rand();
    const int firstHelper = RandomHelper::Instance().RandomInteger(0, 1000000);
    // Seeding again must rewind both generators, so the next draw from each repeats the first one.
    Seed(7);
    EXPECT_EQ(std::rand(), firstRand);
    EXPECT_EQ(RandomHelper::Instance().RandomInteger(0, 1000000), firstHelper);
}

TEST_F(GameFixtureTest, TheSameSeedMakesTheSameFloorAndMakesItCurrent) {
    const levelgen::LevelData first = MakeFloor(42);
    const levelgen::LevelData second = MakeFloor(42);
    // Fatal on a mismatch, because the loop indexes both lists by the first one's size.
    ASSERT_EQ(first.rooms.size(), second.rooms.size());
    for (std::size_t i = 0; i < first.rooms.size(); ++i) {
        EXPECT_EQ(first.rooms[i]->x, second.rooms[i]->x);
        EXPECT_EQ(first.rooms[i]->y, second.rooms[i]->y);
    }
    // Compares the room pointers, so the current floor must hold the very rooms of the second
    // call, not equal copies.
    EXPECT_EQ(GameManager::Instance()->LevelData().rooms, second.rooms);
}

TEST_F(GameFixtureTest, StackReadsBottomFirstAndKeysReachInput) {
    const auto bottom = PushTestScene();
    const auto top = PushTestScene();
    ASSERT_EQ(Stack().size(), 2u);
    EXPECT_EQ(Stack().front(), bottom);
    EXPECT_EQ(Stack().back(), top);

    Press(quorl::Input::KeyCode::W);
    Frames(1);
    EXPECT_TRUE(quorl::Input::GetKey(quorl::Input::KeyCode::W));
    Release(quorl::Input::KeyCode::W);
    Frames(1);
    EXPECT_FALSE(quorl::Input::GetKey(quorl::Input::KeyCode::W));
}

TEST_F(GameFixtureTest, FramesGiveScriptsTheFrameTimeFromTheFirstFrame) {
    PushTestScene();
    Frames(1, EXACT_FRAME);
    EXPECT_DOUBLE_EQ(quorl::Time::DeltaTime(), EXACT_FRAME);
    // Half a second in frames of 1/64 s: 0.5 * 64 = 32.
    EXPECT_EQ(FramesFor(0.5, EXACT_FRAME), 32);
}

} // namespace
