/*
 * Builds the game objects of a laid-out floor and enters them in their rooms' lists. PopulateRooms
 * first marks which rooms hold a weapon or potion, then PopulateRoom builds each room: the root
 * object, walls, doors, floor, start room traps, items and enemies. The root comes first because
 * Enter hangs the others under it, and doors come before items and enemies because they reserve
 * places in `occupied`, the list of boxes per room that later placements must avoid. Places are
 * drawn in tiles from the room's centre and turned into pixels on creation.
 */
#include "levelgen/RoomPopulator.h"

#include "GameManager.h"
#include "levelgen/DataTables.h"
#include "levelgen/Doors.h"
#include "levelgen/EnemyFactory.h"
#include "levelgen/Play.h"
#include "levelgen/RoomGeometry.h"
#include "potions/Potion.h"
#include "scripts/PressurePlate.h"
#include "scripts/RoomState.h"
#include "scripts/SpikeTrap.h"
#include "ui/Layers.h"
#include "ui/Tags.h"
#include "ui/Theme.h"
#include "utils/RandomHelper.h"
#include "weapons/WeaponFactory.h"

#include "quorl/AudioSource.h"
#include "quorl/BoxCollider.h"
#include "quorl/CircleCollider.h"
#include "quorl/Debug.h"
#include "quorl/Engine.h"
#include "quorl/GameObject.h"
#include "quorl/RigidBody.h"
#include "quorl/Sprite.h"

#include <algorithm>

namespace levelgen {

namespace {

// Items may reach one tile further than decorations and enemies.
constexpr int ITEM_RANGE = ROOM_TILES + 1;

using Components = std::vector<std::shared_ptr<quorl::Component>>;

std::shared_ptr<quorl::GameObject> MakeObject(const std::string& name, const std::string& tag, int layer,
                                              const Components& components, quorl::Point position = {}) {
    auto object = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(components, name, tag, layer);
    object->Transform().position = position;
    return object;
}

std::shared_ptr<quorl::Sprite> ThemedSpriteOf(const std::string& path, int orderInLayer) {
    return std::make_shared<quorl::Sprite>(ui::theme::ThemedSprite(path), false, false, 0, orderInLayer);
}

std::string Cell(const Room& room) { return "(" + std::to_string(room.x) + "," + std::to_string(room.y) + ")"; }

// Only x is compared, as the helper's marker for a failed search is a value of that coordinate.
bool NoPlace(const quorl::Point& position) { return position.x == RandomHelper::NO_PLACE; }

struct WallSpec {
    const char* name;
    quorl::Point position;
    double width;
    double height;
};

} // namespace

// Keeps a reference, so the floor must outlive the populator. It must also be laid out already,
// since doors and marks depend on its links and its boss room.
RoomPopulator::RoomPopulator(LevelData& levelData) : levelData(levelData) {
    ui::ThemeManager& themes = GameManager::Instance()->GetThemeManager();
    if (levelData.difficulty == 1) {
        themes.SetTheme("default");
    } else {
        themes.SetRandomTheme();
    }
    QUORL_LOG("Level will be generated with theme: " + themes.CurrentTheme());
}

// Marks come first because SpawnPotions and SpawnWeapons read them while each room is built.
void RoomPopulator::PopulateRooms() {
    MarkWeaponRooms();
    MarkPotionRooms();
    for (const std::shared_ptr<Room>& room : levelData.rooms) {
        PopulateRoom(room);
    }
}

template <typename Stats>
void RoomPopulator::MarkRooms(int fewest, int most, bool (Room::*isMarked)() const,
                              void (Room::*mark)(std::unique_ptr<Stats>), const std::vector<Stats>& options,
                              const std::string& kind) const {
    // The check looks at one kind of mark only, so a room can hold both a weapon and a potion.
    const auto markable = [this, isMarked](const std::shared_ptr<Room>& room) {
        return room != levelData.startRoom && room != levelData.bossRoom && !((*room).*isMarked)();
    };
    RandomHelper& random = RandomHelper::Instance();
    // Never more marks than rooms to take them, or the redraws would never end.
    int count = random.RandomInteger(fewest, most);
    // A floor of 4 rooms has 2 left besides the start and boss rooms, so a draw of 4 potions is
    // cut to 2. An empty floor gives 0, and the loop below never draws from its empty range.
    count = std::min(count,
                     static_cast<int>(std::count_if(levelData.rooms.begin(), levelData.rooms.end(), markable)));
    const int lastRoom = static_cast<int>(levelData.rooms.size()) - 1;
    while (count > 0) {
        const std::shared_ptr<Room> room =
            levelData.rooms.at(static_cast<std::size_t>(random.RandomInteger(0, lastRoom)));
        // An unsuitable room is drawn again without lowering the count. The limit above guarantees
        // that a suitable one remains while the count is above zero.
        if (!markable(room)) {
            continue;
        }
        // The row is copied into a record that the room owns, so the same row can be drawn for
        // several rooms.
        const Stats& row =
            options.at(static_cast<std::size_t>(random.RandomInteger(0, static_cast<int>(options.size()) - 1)));
        ((*room).*mark)(std::make_unique<Stats>(row));
        --count;
        QUORL_LOG("Marking room " + Cell(*room) + " to spawn " + kind + ": " + row.name);
    }
}

// Const although rooms change: they are reached through the `levelData` reference, and the
// populator's own members stay as they are.
void RoomPopulator::MarkWeaponRooms() const {
    MarkRooms(1, 2, &Room::IsMarkedToSpawnWeapon, &Room::MarkToSpawnWeapon, weaponOptions, "weapon");
}

void RoomPopulator::MarkPotionRooms() const {
    MarkRooms(2, 4, &Room::IsMarkedToSpawnPotion, &Room::MarkToSpawnPotion, potionOptions, "potion");
}

void RoomPopulator::PopulateRoom(std::shared_ptr<Room> room) {
    if (!room) {
        QUORL_LOG_WARNING("Cannot populate a missing room");
        return;
    }
    // Starts an empty list of reserved boxes, or keeps the one there if the room already has it.
    occupied.try_emplace(room);
    const quorl::EngineConfig& config = quorl::Engine::Instance().Config();
    const float centreX = static_cast<float>(config.width) / 2.0f;
    const float centreY = static_cast<float>(config.height) / 2.0f;
    room->roomObject =
        MakeObject(ui::tags::Room, ui::tags::Room, ui::Layers::Background,
                   {std::make_shared<quorl::AudioSource>("assets/music/door.wav", false, false, 0.05, false)},
                   {centreX, centreY});
    // Put in the list directly, since Enter would make the root object a child of itself.
    // Inserting at the front keeps it ahead of anything entered earlier.
    room->gameObjects.insert(room->gameObjects.begin(), room->roomObject);

    CreateWalls(room);
    CreateDoors(room);
    CreateFloor(room);
    // Traps, gaps and crates are placed without consulting `occupied` and add nothing to it.
    SpawnSpikeTrapsAndBoxes(room);
    SpawnPotions(room);
    SpawnWeapons(room);
    SpawnEnemies(room);
}

void RoomPopulator::CreateWalls(std::shared_ptr<Room> room) {
    // One picture shows all the walls and has no collider; the four objects below have colliders
    // and no picture.
    Enter(*room, MakeObject("Wall", ui::tags::Wall, ui::Layers::Floor, {ThemedSpriteOf("room/level_walls.png", 1)}),
          Lies::InRoom);
    // A wall centred 304 pixels out and 96 thick reaches from 256 to 352. The inner edge at 256 is
    // 8 tiles of 32, half of the room's 16, and the length of 704 is twice 352, so the walls
    // overlap in the corners. A change to the tile size or room size needs new numbers here.
    static const WallSpec walls[] = {
        {"NorthWall", {0, -304}, 704, 96},
        {"EastWall", {304, 0}, 96, 704},
        {"SouthWall", {0, 304}, 704, 96},
        {"WestWall", {-304, 0}, 96, 704},
    };
    for (const WallSpec& wall : walls) {
        Enter(*room,
              MakeObject(wall.name, ui::tags::Wall, ui::Layers::Floor,
                         {std::make_shared<quorl::BoxCollider>(wall.width, wall.height, false, 0, 0, true),
                          std::make_shared<quorl::RigidBody>(1, 1, quorl::BodyType::staticBody, 0.0f)},
                         wall.position),
              Lies::InRoom);
    }
}

void RoomPopulator::CreateDoors(std::shared_ptr<Room> room) {
    for (const Door& spec : DOORS) {
        // `spec.neighbour` is a pointer to one of the room's four link members. An empty link
        // means no door on that side.
        const std::shared_ptr<Room> neighbour = ((*room).*spec.neighbour).lock();
        if (!neighbour) {
            continue;
        }
        // The picture depends on the room behind the door, so the boss room must have its type
        // before any room is populated.
        const char* picture =
            neighbour->type == RoomType::Boss ? "room/bossdoor-all-closed.png" : "room/door-all-closed.png";
        auto door = MakeObject(spec.name, ui::tags::Door, ui::Layers::Doors,
                               {ThemedSpriteOf(picture, spec.orderInLayer),
                                std::make_shared<quorl::BoxCollider>(DOOR_TRIGGER_SIZE, DOOR_TRIGGER_SIZE, true,
                                                                     spec.colliderOffset.x, spec.colliderOffset.y)},
                               spec.place);
        door->Transform().rotation = spec.turn;
        Enter(*room, door, Lies::InRoom);
        // Reserves the spot for this room, so that items drawn later do not land on it.
        occupied[room].push_back(spec.reserved);
    }
}

void RoomPopulator::CreateFloor(std::shared_ptr<Room> room) {
    Enter(*room,
          MakeObject("Floor", ui::tags::Room, ui::Layers::Floor,
                     {ThemedSpriteOf("room/level_tiles.png", 1), std::make_shared<RoomState>()}),
          Lies::InRoom);
    // Decorations keep apart from one another only: they lie under doors, items and enemies.
    std::vector<AABB> decorationBoxes;
    RandomHelper& random = RandomHelper::Instance();
    // Big features go first, and both calls share one list of boxes, so the small ones fill in
    // around them.
    PlaceDecorations(*room, bigFloorFeatures, random.RandomInteger(0, 6), decorationBoxes);
    PlaceDecorations(*room, smallFloorFeatures, random.RandomInteger(0, 18), decorationBoxes);
}

void RoomPopulator::PlaceDecorations(Room& room, const std::vector<FloorFeature>& table, int count,
                                     std::vector<AABB>& decorationBoxes) {
    RandomHelper& random = RandomHelper::Instance();
    for (int i = 0; i < count; ++i) {
        const FloorFeature& row =
            table.at(static_cast<std::size_t>(random.RandomInteger(0, static_cast<int>(table.size()) - 1)));
        // The range shrinks with the feature: one 2 tiles wide gets 16 - 2 = 14. Nothing here adds
        // to `decorationBoxes`, so keeping features apart relies on the helper recording each box
        // it places.
        const quorl::Point place = random.RandomPositionBasedOnAABBIntersection(
            decorationBoxes, row.width, row.height, ROOM_TILES - row.width, ROOM_TILES - row.height,
            PLACEMENT_ATTEMPTS);
        // A feature without a place is dropped and not replaced, so a room may show fewer than
        // `count`.
        if (NoPlace(place)) {
            continue;
        }
        Enter(room,
              MakeObject("Cracked floor tile", ui::tags::Decoration, ui::Layers::Floor, {ThemedSpriteOf(row.sprite, 2)},
                         place * TILE_SIZE),
              Lies::InRoom);
    }
}

void RoomPopulator::SpawnPotions(std::shared_ptr<Room> room) {
    // The mark is the record itself, so this check also guards the dereference below.
    if (!room->IsMarkedToSpawnPotion()) {
        return;
    }
    const PotionStats& potion = *room->potionToSpawn;
    // Searches among the room's reserved boxes, which already include its doors. An item 1 tile
    // wide gets a range of 17 - 1 = 16, where a decoration of that width gets 15.
    const quorl::Point place = RandomHelper::Instance().RandomPositionBasedOnAABBIntersection(
        occupied[room], potion.width, potion.height, ITEM_RANGE - potion.width, ITEM_RANGE - potion.height,
        PLACEMENT_ATTEMPTS);
    // The room then goes without its potion, though its mark stays set.
    if (NoPlace(place)) {
        QUORL_LOG_WARNING("Could not find suitable place to spawn potion in room " + Cell(*room));
        return;
    }
    Enter(*room,
          MakeObject(potion.name, ui::tags::Potion, ui::Layers::Objects,
                     {ThemedSpriteOf(potion.sprite, 0),
                      std::make_shared<quorl::CircleCollider>(potion.pickupRadius, true, 0, 0),
                      potionFactory.CreatePotion(potion.type)},
                     place * TILE_SIZE),
          Lies::InRoom);
}

void RoomPopulator::SpawnWeapons(std::shared_ptr<Room> room) {
    if (!room->IsMarkedToSpawnWeapon()) {
        return;
    }
    // The record supplies the size for the search and the name for the factory; the weapon object
    // itself comes from CreateWeapon.
    const WeaponStats& record = *room->weaponToSpawn;
    const quorl::Point place = RandomHelper::Instance().RandomPositionBasedOnAABBIntersection(
        occupied[room], record.width, record.height, ITEM_RANGE - record.width, ITEM_RANGE - record.height,
        PLACEMENT_ATTEMPTS);
    if (NoPlace(place)) {
        QUORL_LOG_WARNING("Could not find suitable place to spawn weapon in room " + Cell(*room));
        return;
    }
    const std::shared_ptr<weapons::Weapon> weapon = weapons::CreateWeapon(record.name);
    // The circle the player picks the weapon up through.
    quorl::GameObject::AddComponent(weapon, std::make_shared<quorl::CircleCollider>(12, true, 0, 0));
    // Set before Enter, in pixels from the room's centre: a place of (3,-2) becomes (96,-64).
    weapon->Transform().position = place * TILE_SIZE;
    Enter(*room, weapon, Lies::InRoom);
}

void RoomPopulator::SpawnEnemies(std::shared_ptr<Room> room) {
    // The boss room gets the boss alone, and GenBoss is not given the reserved boxes.
    if (room->type == RoomType::Boss) {
        Enter(*room, EnemyFactory::GenBoss(levelData.difficulty), Lies::InRoom);
        return;
    }
    if (room->type == RoomType::Start) {
        return;
    }
    const int count = RandomHelper::Instance().RandomInteger(2, 5);
    for (int i = 0; i < count; ++i) {
        // Gets the same list of boxes as the items, which were placed before. The result may be
        // null, in which case that enemy is left out and the room holds fewer than the count
        // drawn.
        const std::shared_ptr<quorl::GameObject> enemy = EnemyFactory::GenEnemy(occupied[room], levelData.difficulty);
        if (!enemy) {
            continue;
        }
        Enter(*room, enemy, Lies::InRoom);
        // The knight's sword is shown beside its knight and stays its child.
        if (!enemy->Children().empty()) {
            // Entered as OnItsOwn because InRoom would hang it under the room's root object
            // instead of its knight. Only the first child is listed.
            Enter(*room, enemy->Children().front(), Lies::OnItsOwn);
        }
    }
}

void RoomPopulator::SpawnSpikeTrapsAndBoxes(std::shared_ptr<Room> room, const std::string& layout) {
    if (room->type != RoomType::Start) {
        return;
    }
    // The layout is parsed for this room, and the groups and runs that come out are in tile cells,
    // not pixels.
    const TrapLayout traps = TrapLayout::Parse(layout, *room);
    // Cells count from the room's centre, and half a tile is added to reach the middle of a cell.
    // Cell (0,0) gives (16,16), and (-8,-8) gives (-240,-240), the top left tile of an inside that
    // begins at -256.
    const auto cellCentre = [](double x, double y) {
        return quorl::Point{x * TILE_SIZE + TILE_SIZE / 2, y * TILE_SIZE + TILE_SIZE / 2};
    };
    for (const auto& [group, cells] : traps.spikeGroups) {
        for (const quorl::Point& cell : cells) {
            Enter(*room, SpikeTrap::Create(group, cellCentre(cell.x, cell.y)), Lies::InRoom);
        }
    }
    // Plates are created with their group in the same way as the spikes, so the group values from
    // the layout must reach both unchanged.
    for (const auto& [group, cells] : traps.plateGroups) {
        for (const quorl::Point& cell : cells) {
            Enter(*room, PressurePlate::Create(group, cellCentre(cell.x, cell.y)), Lies::InRoom);
        }
    }
    // Each tile of a gap is an object with a solid collider one tile in size, so a long gap is a
    // row of separate blocks.
    const auto gapTile = [&](quorl::Point position, bool edge) {
        Enter(*room,
              MakeObject(
                  "Gap", ui::tags::Decoration, ui::Layers::Floor,
                  {ThemedSpriteOf(edge ? "room/decorations/empty_with_edge.png" : "room/decorations/empty.png", 10),
                   std::make_shared<quorl::BoxCollider>(TILE_SIZE, TILE_SIZE, false, 0, 0, true)},
                  position),
              Lies::InRoom);
    };
    for (const GapRun& gap : traps.horizontalGaps) {
        // A run of length 3 from (2,5) covers cells (2,5), (3,5) and (4,5), each with an edge. A
        // length of 0 makes no tiles.
        for (int i = 0; i < gap.length; ++i) {
            gapTile(cellCentre(gap.start.x + i, gap.start.y), true);
        }
    }
    // A vertical gap shows its edge on its top tile only.
    for (const GapRun& gap : traps.verticalGaps) {
        for (int i = 0; i < gap.length; ++i) {
            gapTile(cellCentre(gap.start.x, gap.start.y + i), i == 0);
        }
    }
    SpawnBox(room);
}

// Checks the room type itself because it can also be called directly. The first crate always
// appears, since the bound is at least 1. A second needs a draw of 2 or more, a third 3 or more
// and a fourth a 4; a fifth is impossible, as the bound never exceeds 4.
void RoomPopulator::SpawnBox(std::shared_ptr<Room> room) {
    if (room->type != RoomType::Start) {
        return;
    }
    RandomHelper& random = RandomHelper::Instance();
    // The bound is drawn afresh before every crate, so more crates grow ever less likely.
    for (int i = 0; i < random.RandomInteger(1, 4); ++i) {
        // Crates stand in a row three tiles above the centre, at x = 0, 32, 64 and 96. They are 28
        // pixels wide, which leaves 4 pixels between neighbours.
        auto crate = MakeObject("Crate", ui::tags::Movable, ui::Layers::Objects,
                                {std::make_shared<quorl::BoxCollider>(28, 40, false, 0, 0, true),
                                 ThemedSpriteOf("room/decorations/crate.png", 10),
                                 std::make_shared<quorl::RigidBody>(20, 1, quorl::BodyType::dynamicBody, 5.0f)},
                                {i * TILE_SIZE, -96});
        Enter(*room, crate, Lies::InRoom);
    }
}

} // namespace levelgen
