#include "commands/KillAllEnemiesCommand.h"

#include "commands/FloorInPlay.h"
#include "ui/Tags.h"
#include "weapons/Weapon.h"

#include "quorl/GameObject.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

void RemoveFromRoom(levelgen::Room& room, const std::shared_ptr<quorl::GameObject>& object) {
    auto& objects = room.gameObjects;
    objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
}

} // namespace

void KillAllEnemiesCommand::Execute() {
    const commands::FloorInPlay floor = commands::FloorInPlay::Now();
    if (!floor) {
        return;
    }
    levelgen::Room& room = *floor.room;
    for (const auto& enemy : quorl::GameObject::FindGameObjectsWithTag(ui::tags::Enemy)) {
        if (const auto weapon = enemy->GetChildOfType<weapons::Weapon>(false)) {
            RemoveFromRoom(room, weapon);
        }
        quorl::GameObject::Destroy(enemy);
        RemoveFromRoom(room, enemy);
    }
    if (const auto boss = quorl::GameObject::FindWithTag(ui::tags::Boss)) {
        quorl::GameObject::Destroy(boss);
        RemoveFromRoom(room, boss);
    }
}
