/*
 * Runs one floor, from making it to walking its rooms. OnCreate puts the floor into GameManager,
 * sees to the player, builds the HUD and the camera, and enters the first room through GoToRoom.
 * After that, events from the engine's bus drive the room changes, the minimap and the weapon
 * swap. The state shared with the rest of the game is GameManager's level data: its current room
 * and that room's object list. The scene's own list is rebuilt from the room's list at each move,
 * so what should stay visible in a room has to be entered there.
 */
#include "scenes/LevelScene.h"

#include "Constants.h"
#include "GameManager.h"
#include "events/Events.h"
#include "levelgen/DataTables.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/Play.h"
#include "levelgen/RoomPopulator.h"
#include "scenes/PauseScene.h"
#include "scripts/CharacterStatsComponent.h"
#include "ui/Tags.h"
#include "weapons/WeaponFactory.h"

#include "quorl/AudioSource.h"
#include "quorl/Camera.h"
#include "quorl/Color.h"
#include "quorl/Debug.h"
#include "quorl/Engine.h"
#include "quorl/EventBus.h"
#include "quorl/GameObject.h"
#include "quorl/Input.h"
#include "quorl/PhysicsManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

constexpr int LEVEL_SIZE = 5;
constexpr char STARTING_WEAPON[] = "Rusty knife";
// Counts from the player, because the new weapon becomes the player's child.
const quorl::Point SWAPPED_WEAPON_POSITION{20, 0};

// Takes out each entry that points to this very object and keeps the order of the rest. An object
// that is not listed changes nothing.
void EraseAll(std::vector<std::shared_ptr<quorl::GameObject>>& list, const std::shared_ptr<quorl::GameObject>& object) {
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
}

std::shared_ptr<quorl::AudioSource> FloorMusic() {
    return std::make_shared<quorl::AudioSource>("assets/music/game.wav", false, true, 0.1, true);
}

} // namespace

LevelScene::LevelScene(int level) : minimap(GameManager::Instance()->LevelData()), level(level) {}

LevelScene::LevelScene(int level, int floorSeed)
    : minimap(GameManager::Instance()->LevelData()), level(level), floorSeed(floorSeed) {}

// A null save means floor 1. `level` is declared before `saveData` in the class, so it reads the
// parameter before the pointer is moved away; with the two members swapped, it would find null and
// fall back to floor 1.
LevelScene::LevelScene(std::unique_ptr<persistence::SaveData> saveData)
    : minimap(GameManager::Instance()->LevelData()), level(saveData ? saveData->floor : 1),
      saveData(std::move(saveData)) {}

// Here too the order of the members counts: `level` comes before `readyFloor`, so the difficulty
// is read while `floor` is still whole.
LevelScene::LevelScene(levelgen::LevelData floor)
    : minimap(GameManager::Instance()->LevelData()), level(floor.difficulty), readyFloor(std::move(floor)) {}

void LevelScene::OnCreate() {
    GameManager& game = *GameManager::Instance();
    if (readyFloor) {
        game.LevelData(std::move(*readyFloor));
        // Moving the floor out leaves the optional engaged, so it is emptied explicitly.
        readyFloor.reset();
    } else {
        levelgen::LevelGenerator generator = floorSeed ? levelgen::LevelGenerator(LEVEL_SIZE, level, *floorSeed)
                                                       : levelgen::LevelGenerator(LEVEL_SIZE, level);
        levelgen::LevelData floor = generator.Generate();
        // The rooms are filled while the floor is still a local object; the next line moves it
        // into the game and leaves nothing to work on here.
        levelgen::RoomPopulator(floor).PopulateRooms();
        game.LevelData(std::move(floor));
    }

    // A save has its player created first, and the saved numbers then overwrite the ones it was
    // created with. Without a save, a player that is already there goes on with its weapon and
    // stats, as when it comes from the floor before; only a missing one is made with the starting
    // weapon.
    if (saveData) {
        game.CreatePlayer(saveData->weaponName);
        const auto stats = game.Player()->GetComponent<CharacterStatsComponent>();
        stats->hp = saveData->hp;
        stats->attackDamage = saveData->attackDamage;
        stats->movementSpeed = saveData->movementSpeed;
        stats->attackSpeed = saveData->attackSpeed;
    } else if (!game.Player()) {
        game.CreatePlayer(STARTING_WEAPON);
    }

    hud.CreateHUD();
    // The camera has to exist before GoToRoom runs, which looks it up by type and carries it over
    // into the rebuilt list.
    quorl::GameObject::CreateGlobalWithComponents<quorl::Camera>(
        ui::tags::Camera, 1, quorl::Color(0.13, 0.13, 0.13, 1.0), static_cast<double>(WINDOW_WIDTH),
        static_cast<double>(WINDOW_HEIGHT), std::vector<std::shared_ptr<quorl::Component>>{FloorMusic()});
    // The first room is entered the same way as the later ones, so this call also fills the
    // scene's list with the room, the minimap and the HUD.
    GoToRoom(game.LevelData().currentRoom, {0, 0});
}

void LevelScene::OnActivate() {
    quorl::Scene::OnActivate();
    quorl::Input::RegisterKeyListener(*this);
    const auto camera = quorl::GameObject::FindObjectOfType<quorl::Camera>(false);
    const auto music = camera ? camera->GetComponent<quorl::AudioSource>() : nullptr;
    if (music) {
        music->Play(true);
    } else {
        QUORL_LOG_WARNING("Level scene has no camera with music to play");
    }
    quorl::EventBus& bus = *quorl::Engine::Instance().EventBus();
    bus.Register<events::RoomClearedEvent>([this](const events::RoomClearedEvent&) { UpdateMinimap(); });
    bus.Register<events::GoToRoomEvent>(
        [this](const events::GoToRoomEvent& event) { GoToRoom(event.room, event.position); });
    bus.Register<events::SpawnRandomWeaponEvent>(
        [this](const events::SpawnRandomWeaponEvent&) { SpawnRandomWeapon(); });
}

void LevelScene::OnDeactivate() {
    quorl::Scene::OnDeactivate();
    // Keeps the Escape that closes the pause screen from being taken here as one that opens it.
    quorl::Input::UnregisterKeyListener(*this);
}

void LevelScene::OnKeyPressed() {
    if (quorl::Input::GetKeyDown(quorl::Input::KeyCode::ESCAPE)) {
        quorl::Engine::Instance().PushScene(std::make_shared<PauseScene>());
    }
}

void LevelScene::GoToRoom(const std::shared_ptr<levelgen::Room>& room, const quorl::Point& position) {
    if (!room) {
        QUORL_LOG_WARNING("No room to move to, staying in the shown room");
        return;
    }
    QUORL_LOG("Moving to room (" + std::to_string(room->x) + "," + std::to_string(room->y) + ")");
    // Looked up before the list is emptied, and held here so that clearing the list cannot destroy
    // it.
    const std::shared_ptr<quorl::Camera> camera = quorl::GameObject::FindObjectOfType<quorl::Camera>(false);
    Contents().clear();
    if (camera) {
        Contents().push_back(camera);
    } else {
        QUORL_LOG_WARNING("Level scene has no camera to show the room through");
    }
    // Has to come before the room's objects are copied below: it enters the player and its
    // children into the room's list, and entered later they would be missing from the scene.
    MovePlayerInto(room, position);
    quorl::Engine::Instance().PhysicsManager()->ResetWorld();
    Contents().insert(Contents().end(), room->gameObjects.begin(), room->gameObjects.end());
    // Only this branch changes the sound, so the boss music goes on if the player walks back to
    // another room.
    if (camera && room == GameManager::Instance()->LevelData().bossRoom) {
        PlayBossMusic(camera);
    }
    // The minimap's objects went with the clear above, so here the call finds none to erase and
    // simply adds the current ones.
    UpdateMinimap();
    const auto& hudObjects = hud.Contents();
    Contents().insert(Contents().end(), hudObjects.begin(), hudObjects.end());
}

void LevelScene::MovePlayerInto(const std::shared_ptr<levelgen::Room>& room, const quorl::Point& position) {
    levelgen::LevelData& floor = GameManager::Instance()->LevelData();
    const std::shared_ptr<quorl::GameObject> player = GameManager::Instance()->Player();
    // Remembered before it is overwritten. On the call from OnCreate it is the target room itself;
    // leaving before entering then keeps the player from being listed twice.
    const std::shared_ptr<levelgen::Room> oldRoom = floor.currentRoom;
    floor.currentRoom = room;
    // Done before the player check, so the floor's state moves on even when there is nobody to
    // move.
    room->visited = true;
    if (!player) {
        QUORL_LOG_WARNING("No player to move into the room");
        return;
    }
    if (oldRoom) {
        if (oldRoom->roomObject) {
            // The player may hang under the old room's object and is detached from it here. The
            // loop ends at the first match, so the children are not walked any further once one
            // has been removed.
            for (const auto& child : oldRoom->roomObject->Children()) {
                if (child && child->Tag() == ui::tags::Player) {
                    // Whichever child matched, it is the player that leaves.
                    oldRoom->roomObject->RemoveChild(player);
                    break;
                }
            }
        }
        levelgen::Leave(*oldRoom, player);
    }
    levelgen::Enter(*room, player, levelgen::Lies::InRoom);
    // The children are entered one by one because the scene copies the room's flat list and would
    // otherwise not contain them.
    for (const auto& child : player->Children()) {
        levelgen::Enter(*room, child, levelgen::Lies::OnItsOwn);
    }
    player->Transform().position = position;
}

void LevelScene::PlayBossMusic(const std::shared_ptr<quorl::GameObject>& camera) {
    // With the old source gone, the camera's audio source is the boss music, and that is what
    // OnActivate finds and restarts after a pause.
    if (const auto music = camera->GetComponent<quorl::AudioSource>()) {
        camera->RemoveComponent(music);
    }
    // Played as it is made, it takes over from the floor's music at once.
    quorl::GameObject::AddComponent(
        camera, std::make_shared<quorl::AudioSource>("assets/music/boss.wav", true, true, 0.05, true));
}

void LevelScene::UpdateMinimap() {
    // The old objects go out before Update, which may replace them; afterwards the minimap's list
    // might no longer name them and they would stay in the scene.
    for (const auto& object : minimap.Contents()) {
        EraseAll(Contents(), object);
    }
    minimap.Update();
    Contents().insert(Contents().end(), minimap.Contents().begin(), minimap.Contents().end());
}

void LevelScene::SpawnRandomWeapon() {
    // An empty table would make the remainder below divide by zero.
    if (levelgen::weaponOptions.empty()) {
        return;
    }
    GameManager& game = *GameManager::Instance();
    const std::shared_ptr<quorl::GameObject> player = game.Player();
    const std::shared_ptr<levelgen::Room> room = game.LevelData().currentRoom;
    if (!player || !room) {
        QUORL_LOG_WARNING("No player or no current room to swap the weapon in");
        return;
    }
    // A copy, so that destroying weapons inside the loop cannot upset the iterators.
    const std::vector<std::shared_ptr<quorl::GameObject>> children = player->Children();
    std::string oldName;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!*child || (*child)->Tag() != ui::tags::Weapon) {
            continue;
        }
        QUORL_LOG_WARNING("Destroying players weapon: " + (*child)->Name());
        // Overwritten for each weapon found; as the walk goes from back to front, the name of the
        // foremost one remains.
        oldName = (*child)->Name();
        // Not Retire: under the pause screen the floor is not on top, and Tamblo must still end up
        // with one weapon.
        levelgen::Leave(*room, *child);
        quorl::GameObject::Destroy(*child);
    }
    const std::size_t rows = levelgen::weaponOptions.size();
    levelgen::WeaponStats row = levelgen::weaponOptions[static_cast<std::size_t>(std::rand()) % rows];
    // Rolls again until the name differs. With three rows and row 1 held, a roll of 7 gives 7 % 3
    // = 1 and is refused, while 8 gives row 2 and is taken. A table of one row skips the loop,
    // which could not end otherwise, and gives the same weapon again. A longer table needs at
    // least two different names.
    while (row.name == oldName && rows > 1) {
        row = levelgen::weaponOptions[static_cast<std::size_t>(std::rand()) % rows];
    }
    const std::shared_ptr<quorl::GameObject> weapon = weapons::CreateWeapon(row.name);
    levelgen::Enter(weapon, levelgen::Lies::InRoom);
    quorl::GameObject::AddChild(player, weapon);
    weapon->Transform().position = SWAPPED_WEAPON_POSITION;
    if (const auto top = quorl::Engine::Instance().PeekScene()) {
        top->Contents().push_back(weapon);
    }
}
