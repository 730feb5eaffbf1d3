/*
 * Draws the floor map with a camera of its own that renders to a small target in the window. The
 * constructor builds the lasting parts, the camera with the border and the content root as its
 * children, and Update then replaces the room tiles under the content root. GetTileForRoom decides
 * from a room's state whether it has a tile and which picture it gets. The level data is held by
 * reference, so it must outlive the map, and changes to it show only after the next Update.
 */
#include "ui/Minimap.h"

#include "ui/Layers.h"
#include "ui/Tags.h"

#include "quorl/Color.h"
#include "quorl/RenderTarget.h"
#include "quorl/Sprite.h"

#include <string>

namespace {

constexpr char BORDER_PICTURE[] = "assets/minimap/border.png";
constexpr char CLEARED_PICTURE[] = "assets/minimap/minimap_cleared.png";
constexpr char DISCOVERED_PICTURE[] = "assets/minimap/minimap_discovered.png";
constexpr char BOSS_ICON[] = "assets/minimap/boss_icon.png";
constexpr char PLAYER_ICON[] = "assets/minimap/tamblo_icon.png";

// Within layer 0: border, room picture, boss icon, player icon, bottom to top.
enum Order : int { BorderOrder = 0, RoomOrder = 1, BossOrder = 2, PlayerOrder = 3 };

std::shared_ptr<quorl::Sprite> MinimapSprite(const std::string& picture, int order) {
    return std::make_shared<quorl::Sprite>(picture, false, false, 0, order);
}

} // namespace

Minimap::Minimap(const levelgen::LevelData& levelData) : levelData(levelData) {
    border = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(
        {MinimapSprite(BORDER_PICTURE, BorderOrder)}, "border", ui::tags::Background, ui::Layers::Background);
    // Relative to the camera, so (130, 130) is the middle of the 260 by 260 view.
    border->Transform().position = {VIEW_SIZE / 2.0, VIEW_SIZE / 2.0};

    camera = quorl::GameObject::Create<quorl::Camera>("Minimap", ui::Layers::Background,
                                                      quorl::Color(0.13, 0.13, 0.13, 1.0), VIEW_SIZE, VIEW_SIZE);
    camera->Transform().position = {WORLD_ORIGIN, WORLD_ORIGIN};
    camera->Target(std::make_shared<quorl::RenderTarget>(WINDOW_X, WINDOW_Y));

    content =
        quorl::GameObject::Create<quorl::GameObject>("Minimap content", ui::tags::Minimap, ui::Layers::Background);
    // A margin of 10 on each side leaves 240 pixels, room for 5 tiles of 48 each way.
    content->Transform().position = {10.0, 10.0};

    quorl::GameObject::AddChild(camera, border);
    quorl::GameObject::AddChild(camera, content);
}

void Minimap::Update() {
    // Old tiles are held both by the content root and by the list, so both are emptied before new
    // ones are made; otherwise they would pile up with each call.
    content->RemoveAllChildren();
    objects.clear();
    objects.push_back(camera);
    objects.push_back(content);
    objects.push_back(border);
    for (const auto& room : levelData.rooms) {
        auto tile = GetTileForRoom(room);
        if (!tile) {
            continue;
        }
        // Compares pointers, so currentRoom must be the same object as the one in rooms, not an
        // equal copy. A null room has already been skipped.
        if (room == levelData.currentRoom) {
            quorl::GameObject::AddComponent(tile, MinimapSprite(PLAYER_ICON, PlayerOrder));
        }
        quorl::GameObject::AddChild(content, tile);
        objects.push_back(tile);
    }
}

std::shared_ptr<quorl::GameObject> Minimap::GetTileForRoom(const std::shared_ptr<levelgen::Room>& room) const {
    if (!room) {
        return nullptr;
    }
    std::string picture;
    if (room->HasVisitedNeighbours()) {
        picture = DISCOVERED_PICTURE;
    }
    // Checked second so that it overrides the discovered picture: an entered room next to another
    // entered one shows as cleared.
    if (room->cleared || room->visited) {
        picture = CLEARED_PICTURE;
    }
    if (picture.empty()) {
        return nullptr;
    }
    auto tile = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(
        {MinimapSprite(picture, RoomOrder)}, "Minimap room", ui::tags::Minimap, ui::Layers::Background);
    // Half a tile is added because the position is the tile's centre: room (2, 1) lands at (120,
    // 72) under the content root.
    tile->Transform().position = {static_cast<double>(TILE_SIZE * room->x + TILE_SIZE / 2),
                                  static_cast<double>(TILE_SIZE * room->y + TILE_SIZE / 2)};
    // Reached only for rooms that have a tile, so the boss room's place stays hidden until the
    // player has been next to it or in it.
    if (room->type == levelgen::RoomType::Boss) {
        quorl::GameObject::AddComponent(tile, MinimapSprite(BOSS_ICON, BossOrder));
    }
    return tile;
}
