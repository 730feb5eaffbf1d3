/*
 * Builds a crowded level room from two seeds, runs it for a few frames and turns each object of
 * the scene into a line of text, so that two whole rooms can be compared as lists. One test
 * expects equal seeds to give equal lists, the other expects a new game seed to change the list
 * but not the place of the boss room. StartAfresh has to come between two runs in one test.
 */
#include "BusyRoom.h"
#include "GameFixture.h"

#include "levelgen/Room.h"
#include "ui/Tags.h"

#include "quorl/Sprite.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int LEVEL = 2;
constexpr int FLOOR_SEED = 20261219;
constexpr std::uint32_t GAME_SEED = 20261219;
// Long enough for the enemies to move and fire and the bombs to go off once.
constexpr int FRAMES = 30;

class BusyRoomTest : public testsupport::GameFixture {
protected:
    // Every object of the level scene as it stands after a few busy frames: name, tag, where it
    // is, and its pictures.
    static std::vector<std::string> BusyRoomAfterFrames(int floorSeed, std::uint32_t gameSeed) {
        const testsupport::LogDiscard quiet;
        bench::BusyRoom room(LEVEL, floorSeed, gameSeed);
        room.Run(FRAMES);
        // Shows that the room really is full, so that two equal lists are not merely two empty
        // ones.
        EXPECT_EQ(room.Count(ui::tags::Enemy), bench::BusyRoom::ENEMIES);
        EXPECT_EQ(room.Count(ui::tags::Boss), 1);
        std::vector<std::string> objects;
        for (const auto& object : room.Scene()->Contents()) {
            if (!object) {
                continue;
            }
            std::ostringstream line;
            // Seventeen significant digits tell any two doubles apart, so even a tiny drift in
            // position shows.
            line.precision(17);
            const quorl::Point at = object->RelativePosition();
            line << object->Name() << ' ' << object->Tag() << ' ' << at.x << ' ' << at.y;
            for (const auto& sprite : object->GetComponents<quorl::Sprite>()) {
                line << ' ' << sprite->Texture();
            }
            objects.push_back(line.str());
        }
        return objects;
    }
};

TEST_F(BusyRoomTest, TheTwoSeedsGiveOneRoomWhateverTheGeneratorsDrewBefore) {
    // A different seed before each run exposes any draw that the room's own two seeds do not
    // govern.
    Seed(1);
    const std::vector<std::string> first = BusyRoomAfterFrames(FLOOR_SEED, GAME_SEED);
    StartAfresh();
    Seed(2);
    const std::vector<std::string> second = BusyRoomAfterFrames(FLOOR_SEED, GAME_SEED);
    EXPECT_EQ(first, second);
}

TEST_F(BusyRoomTest, AnotherGameSeedFillsTheSameFloorOtherwise) {
    const std::vector<std::string> first = BusyRoomAfterFrames(FLOOR_SEED, GAME_SEED);
    const auto bossRoom = GameManager::Instance()->LevelData().bossRoom;
    // Kept as plain numbers, because the second run sets up the level data again.
    const int bossX = bossRoom->x;
    const int bossY = bossRoom->y;
    StartAfresh();
    const std::vector<std::string> second = BusyRoomAfterFrames(FLOOR_SEED, GAME_SEED + 1);
    EXPECT_EQ(GameManager::Instance()->LevelData().bossRoom->x, bossX);
    EXPECT_EQ(GameManager::Instance()->LevelData().bossRoom->y, bossY);
    EXPECT_NE(first, second);
}

} // namespace
