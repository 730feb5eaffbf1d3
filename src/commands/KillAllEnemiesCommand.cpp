#include "commands/KillAllEnemiesCommand.h"

#include "commands/FloorInPlay.h"
#include "scripts/CurrentRoom.h"
#include "ui/Tags.h"
#include "weapons/Weapon.h"

#include "quorl/GameObject.h"

void KillAllEnemiesCommand::Execute() {
    if (!commands::FloorInPlay::Now()) {
        return;
    }
    for (const auto& enemy : quorl::GameObject::FindGameObjectsWithTag(ui::tags::Enemy)) {
        if (const auto weapon = enemy->GetChildOfType<weapons::Weapon>(false)) {
            CurrentRoom::Remove(weapon);
        }
        quorl::GameObject::Destroy(enemy);
        CurrentRoom::Remove(enemy);
    }
    if (const auto boss = quorl::GameObject::FindWithTag(ui::tags::Boss)) {
        quorl::GameObject::Destroy(boss);
        CurrentRoom::Remove(boss);
    }
}
