#include "commands/FloorInPlay.h"

#include "GameManager.h"
#include "scenes/LevelScene.h"
#include "scenes/PauseScene.h"
#include "scripts/PlayerTakeDamage.h"

#include "quorl/Engine.h"

#include <memory>

namespace commands {
namespace {

bool PlayedIn(const std::shared_ptr<quorl::Scene>& scene) {
    // The ghost's few seconds belong to the game-over screen that follows, not to the floor.
    if (!std::dynamic_pointer_cast<LevelScene>(scene) || PlayerTakeDamage::CurrentPlayerDead()) {
        return false;
    }
    GameManager& game = *GameManager::Instance();
    return game.LevelData().currentRoom && game.Player();
}

} // namespace

bool FloorInPlay::Now() { return PlayedIn(quorl::Engine::Instance().PeekScene()); }

bool FloorInPlay::NowOrPaused() {
    const auto& scenes = quorl::Engine::Instance().Scenes();
    if (scenes.size() > 1 && std::dynamic_pointer_cast<PauseScene>(scenes.back())) {
        return PlayedIn(scenes[scenes.size() - 2]);
    }
    return Now();
}

} // namespace commands
