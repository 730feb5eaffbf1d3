/*
 * Builds a floor from a fixed seed, opens a level-like scene on it and compares the minimap's
 * tiles with the rooms of that floor. The tests change the game through room events or by marking
 * a room cleared, then read the tiles back as lists of picture paths keyed by grid cell. They do
 * so without running another frame, so the minimap has to be rebuilt while the event or the setter
 * is still being handled. Expectations are derived from the generated rooms and their links rather
 * than from fixed cells.
 */
#include "GameFixture.h"

#include "events/Events.h"
#include "levelgen/Room.h"
#include "ui/Minimap.h"

#include "quorl/Camera.h"
#include "quorl/Engine.h"
#include "quorl/EventBus.h"
#include "quorl/Sprite.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char CLEARED[] = "assets/minimap/minimap_cleared.png";
constexpr char DISCOVERED[] = "assets/minimap/minimap_discovered.png";
constexpr char BOSS[] = "assets/minimap/boss_icon.png";
constexpr char PLAYER[] = "assets/minimap/tamblo_icon.png";

using Pictures = std::vector<std::string>;

class MinimapTest : public testsupport::GameFixture {
protected:
    // The floor and the player exist before the scene is pushed, and one frame has run before a
    // test looks at the tiles.
    void SetUp() override {
        GameFixture::SetUp();
        MakeFloor(DEFAULT_SEED);
        MakePlayer();
        scene = PushLevelLikeScene();
        Frames(1);
    }

    static const levelgen::LevelData& Floor() { return GameManager::Instance()->LevelData(); }

    // The pictures of each shown tile, bottom first, by grid cell.
    std::map<std::pair<int, int>, Pictures> Tiles() const {
        std::map<std::pair<int, int>, Pictures> tiles;
        const auto& objects = scene->minimap.Contents();
        // The first three objects are the camera, the content parent and the border; the tiles
        // follow from index 3.
        for (std::size_t i = 3; i < objects.size(); ++i) {
            const auto& tile = objects[i];
            // A tile's transform holds its centre, measured from the map's corner, so dividing by
            // the tile size and dropping the remainder gives the cell. With tiles 48 wide, a
            // centre at 120 gives 120 / 48 = 2.
            const int x = static_cast<int>(tile->Transform().position.x) / Minimap::TILE_SIZE;
            const int y = static_cast<int>(tile->Transform().position.y) / Minimap::TILE_SIZE;
            Pictures pictures;
            for (const auto& sprite : tile->GetComponents<quorl::Sprite>()) {
                pictures.push_back(sprite->Texture());
            }
            tiles[{x, y}] = pictures;
        }
        return tiles;
    }

    // Follows the four links in the order north, east, south, west and leaves out those that lead
    // nowhere. The order is fixed, so front() picks the same room on each run of the same floor,
    // but it needs a room with at least one neighbour.
    static std::vector<std::shared_ptr<levelgen::Room>> Neighbours(const levelgen::Room& room) {
        std::vector<std::shared_ptr<levelgen::Room>> found;
        for (const auto& link : {room.north, room.east, room.south, room.west}) {
            if (const auto neighbour = link.lock()) {
                found.push_back(neighbour);
            }
        }
        return found;
    }

    // Announces the room change on the event bus, as nothing here moves the player. The room need
    // not border the current one.
    static void Enter(const std::shared_ptr<levelgen::Room>& room) {
        quorl::Engine::Instance().EventBus()->Dispatch(events::GoToRoomEvent{room, {0.0, 0.0}});
    }

    std::shared_ptr<testsupport::LevelLikeScene> scene;
};

TEST_F(MinimapTest, FloorStartShowsTheStartRoomWithThePlayerAndItsNeighboursDiscovered) {
    const auto& start = *Floor().startRoom;
    const auto tiles = Tiles();
    const auto neighbours = Neighbours(start);
    ASSERT_FALSE(neighbours.empty());
    // One tile for each neighbour plus the start room itself, so a room further away that showed
    // up would break the count.
    EXPECT_EQ(tiles.size(), neighbours.size() + 1);
    EXPECT_EQ(tiles.at({start.x, start.y}), (Pictures{CLEARED, PLAYER}));
    for (const auto& room : neighbours) {
        // The boss room may lie right beside the start, in which case its icon is expected on top
        // of the discovered picture.
        const Pictures expected = room->type == levelgen::RoomType::Boss ? Pictures{DISCOVERED, BOSS}
                                                                          : Pictures{DISCOVERED};
        EXPECT_EQ(tiles.at({room->x, room->y}), expected);
    }
}

TEST_F(MinimapTest, TilesSitOnTheGridInTheCornerView) {
    const auto& objects = scene->minimap.Contents();
    ASSERT_GE(objects.size(), 4u);
    const auto camera = std::dynamic_pointer_cast<quorl::Camera>(objects[0]);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->Transform().position.x, 1000.0);
    EXPECT_EQ(camera->AspectWidth(), 260.0);
    ASSERT_TRUE(camera->Target());
    // The target is given in other coordinates than the view: the camera looks at the world from
    // 1000 on, while the target's corner is at 1010, 10.
    EXPECT_EQ(camera->Target()->x, 1010);
    EXPECT_EQ(camera->Target()->y, 10);
    EXPECT_EQ(objects[1]->Name(), "Minimap content");
    EXPECT_EQ(objects[2]->Name(), "border");
    // The border is centred on the view: 1000 + 260 / 2 = 1130.
    EXPECT_EQ(objects[2]->RelativePosition().x, 1130.0);

    // The last two values are the cleared and the discovered flag; being discovered is enough to
    // get a tile.
    auto room = std::make_shared<levelgen::Room>(levelgen::Room{2, 3, levelgen::RoomType::Normal, false, true});
    const auto tile = scene->minimap.GetTileForRoom(room);
    ASSERT_TRUE(tile);
    // Cell 2, 3 has its centre at 2 * 48 + 24 = 120 and 3 * 48 + 24 = 168. This is the position
    // within the map, without the offset of 1000.
    EXPECT_EQ(tile->Transform().position.x, 120.0);
    EXPECT_EQ(tile->Transform().position.y, 168.0);

    // Every tile of the floor lies inside the 260 by 260 view.
    for (std::size_t i = 3; i < objects.size(); ++i) {
        // The relative position includes the parent's offset, so it can be held against the
        // camera's view. Half a tile, 24, is taken off and added to test the edges and not just
        // the centre.
        const quorl::Point centre = objects[i]->RelativePosition();
        EXPECT_GE(centre.x - 24.0, 1000.0);
        EXPECT_LE(centre.x + 24.0, 1260.0);
        EXPECT_GE(centre.y - 24.0, 1000.0);
        EXPECT_LE(centre.y + 24.0, 1260.0);
    }
}

TEST_F(MinimapTest, UnseenRoomsGetNoTile) {
    // Neither cleared nor discovered, so even a boss room stays off the map.
    const auto lonely = std::make_shared<levelgen::Room>(levelgen::Room{4, 4, levelgen::RoomType::Boss, false, false});
    EXPECT_FALSE(scene->minimap.GetTileForRoom(lonely));
    EXPECT_FALSE(scene->minimap.GetTileForRoom(nullptr));
    // The cleared flag alone brings a tile, though the room is not marked discovered.
    const auto cleared =
        std::make_shared<levelgen::Room>(levelgen::Room{4, 4, levelgen::RoomType::Normal, true, false});
    EXPECT_TRUE(scene->minimap.GetTileForRoom(cleared));
}

TEST_F(MinimapTest, WalkingOnMovesThePlayerIconAndDiscoversTheNewNeighbours) {
    const auto start = Floor().startRoom;
    const auto next = Neighbours(*start).front();
    Enter(next);
    const auto tiles = Tiles();
    // The room just left keeps its cleared picture and loses only the player icon.
    EXPECT_EQ(tiles.at({start->x, start->y}), (Pictures{CLEARED}));
    // The entered room shows the cleared picture at once, although the test does not mark it
    // cleared. Icons stack above it, the player last.
    const Pictures inside = next->type == levelgen::RoomType::Boss ? Pictures{CLEARED, BOSS, PLAYER}
                                                                    : Pictures{CLEARED, PLAYER};
    EXPECT_EQ(tiles.at({next->x, next->y}), inside);
    for (const auto& room : Neighbours(*next)) {
        EXPECT_TRUE(tiles.count({room->x, room->y})) << room->x << "," << room->y;
    }
}

TEST_F(MinimapTest, BossRoomShowsItsIconOnceANeighbourWasEnteredAndThePlayerOnTopInside) {
    const auto boss = Floor().bossRoom;
    // Jumping straight to a neighbour of the boss room is enough to discover the boss room.
    const auto beside = Neighbours(*boss).front();
    Enter(beside);
    EXPECT_EQ(Tiles().at({boss->x, boss->y}), (Pictures{DISCOVERED, BOSS}));
    Enter(boss);
    EXPECT_EQ(Tiles().at({boss->x, boss->y}), (Pictures{CLEARED, BOSS, PLAYER}));
}

TEST_F(MinimapTest, EveryRoomChangeAndClearedRoomRebuildsTheTilesInTheSceneList) {
    // A copy, not a reference: it keeps the old tiles alive, so a new tile cannot reuse an old
    // one's address and the pointer comparison below stays meaningful.
    const auto before = scene->minimap.Contents();
    // Each minimap object must be in the scene's list exactly once: 0 would mean it was not added,
    // 2 that a rebuild added it again. The scene's own camera has to stay at the front through the
    // rebuilds.
    const auto expectInList = [this] {
        const auto& list = scene->Contents();
        for (const auto& object : scene->minimap.Contents()) {
            EXPECT_EQ(std::count(list.begin(), list.end(), object), 1) << object->Name();
        }
        EXPECT_EQ(list.front(), scene->camera);
    };
    expectInList();

    // Setting the flag is itself the trigger here; no event is dispatched by the test.
    GameManager::Instance()->LevelData().currentRoom->IsCleared(true);
    const auto afterClear = scene->minimap.Contents();
    expectInList();
    ASSERT_EQ(afterClear.size(), before.size()) << "a cleared room changes no picture";
    EXPECT_NE(afterClear.back(), before.back()) << "tiles are rebuilt";
    const auto& list = scene->Contents();
    EXPECT_EQ(std::count(list.begin(), list.end(), before.back()), 0) << "the old tile left the list";

    Enter(Neighbours(*Floor().startRoom).front());
    expectInList();
}

} // namespace
