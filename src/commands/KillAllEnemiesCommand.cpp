/*
 * Retires the tagged enemies and then the boss, provided a floor is in play.
 */
#include "commands/KillAllEnemiesCommand.h"

#include "commands/FloorInPlay.h"
#include "levelgen/Play.h"
#include "ui/Tags.h"

#include "quorl/GameObject.h"

void KillAllEnemiesCommand::Execute() {
    if (!commands::FloorInPlay::Now()) {
        return;
    }
    // Each with its sword.
    for (const auto& enemy : quorl::GameObject::FindGameObjectsWithTag(ui::tags::Enemy)) {
        levelgen::Retire(enemy);
    }
    // The boss carries its own tag, so the loop above does not find it; in a room without one the
    // look-up is empty.
    if (const auto boss = quorl::GameObject::FindWithTag(ui::tags::Boss)) {
        levelgen::Retire(boss);
    }
}
