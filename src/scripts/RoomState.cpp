#include "scripts/RoomState.h"

#include "GameManager.h"
#include "levelgen/Room.h"
#include "scenes/LevelCompleteScene.h"
#include "scripts/PlayerTakeDamage.h"
#include "ui/Tags.h"
#include "ui/Theme.h"

#include "quorl/AudioSource.h"
#include "quorl/Collider.h"
#include "quorl/Debug.h"
#include "quorl/GameObject.h"
#include "quorl/Sprite.h"

#include <memory>

namespace {

bool NoneLeft(const char* tag) { return quorl::GameObject::FindGameObjectsWithTag(tag).empty(); }

} // namespace

void RoomState::OnStart() {
    // By its kind too: a boss room whose boss went before this first look (F1 and F2 in one frame)
    // still ends the floor.
    const std::shared_ptr<levelgen::Room> shown = GameManager::Instance()->LevelData().currentRoom;
    if (!NoneLeft(ui::tags::Boss) || (shown && shown->type == levelgen::RoomType::Boss)) {
        isBossRoom = true;
        return;
    }
    if (!NoneLeft(ui::tags::Enemy)) {
        return;
    }
    // The start room: open from the first frame, silently; the generator made it cleared already.
    // A room emptied before its first update (F2 as it is entered) opens alike, and must then lead
    // on as a cleared room does.
    cleared = true;
    OpenDoors(true);
    const std::shared_ptr<levelgen::Room> room = GameManager::Instance()->LevelData().currentRoom;
    if (room && !room->cleared) {
        room->IsCleared(true);
    }
}

void RoomState::OnUpdate() {
    if (cleared) {
        return;
    }
    if (isBossRoom) {
        // A floor whose player is dead ends on the game-over screen, whatever else dies meanwhile.
        if (NoneLeft(ui::tags::Boss) && !PlayerTakeDamage::CurrentPlayerDead()) {
            EndFloor();
        }
        return;
    }
    if (NoneLeft(ui::tags::Enemy)) {
        OpenRoom();
    }
}

void RoomState::OpenDoors(bool silentStart) {
    const std::string closedDoor = ui::theme::ThemedSprite("room/door-all-closed.png");
    for (const auto& door : quorl::GameObject::FindGameObjectsWithTag(ui::tags::Door)) {
        const auto sprite = door->GetComponent<quorl::Sprite>();
        const auto collider = door->GetComponent<quorl::Collider>();
        if (!sprite || !collider) {
            QUORL_LOG_WARNING("Door " + door->Name() + " lacks a sprite or a collider, leaving it as it is");
            continue;
        }
        // At a room's start every door opens alike; later the closed boss door keeps its own look.
        const bool ordinary = silentStart || sprite->Texture() == closedDoor;
        sprite->Texture(ui::theme::ThemedSprite(ordinary ? "room/door-all-open.png" : "room/bossdoor-all-open.png"));
        collider->IsTrigger(true);
    }
}

void RoomState::OpenRoom() {
    OpenDoors(false);
    const std::shared_ptr<levelgen::Room> room = GameManager::Instance()->LevelData().currentRoom;
    if (!room) {
        QUORL_LOG_WARNING("No current room to mark cleared");
        cleared = true;
        return;
    }
    const auto doorSound = room->roomObject ? room->roomObject->GetComponent<quorl::AudioSource>() : nullptr;
    if (doorSound) {
        doorSound->Play(false);
    }
    room->IsCleared(true);
    cleared = true;
}

void RoomState::EndFloor() {
    GameManager& game = *GameManager::Instance();
    const bool saved = game.GetSaveManager().SaveGame();
    game.GetSceneManager().PopScene();
    game.GetSceneManager().PushScene(std::make_shared<LevelCompleteScene>(saved));
}
