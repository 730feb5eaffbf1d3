#include "commands/FloorInPlay.h"

#include "GameManager.h"
#include "scenes/PauseScene.h"
#include "scripts/PlayerTakeDamage.h"

#include "quorl/Engine.h"

namespace commands {
namespace {

FloorInPlay PlayedIn(const std::shared_ptr<quorl::Scene>& scene) {
    const auto level = std::dynamic_pointer_cast<LevelScene>(scene);
    // The ghost's few seconds belong to the game-over screen that follows, not to the floor.
    if (!level || PlayerTakeDamage::CurrentPlayerDead()) {
        return {};
    }
    GameManager& game = *GameManager::Instance();
    return FloorInPlay{level, game.LevelData().currentRoom, game.Player()};
}

} // namespace

FloorInPlay FloorInPlay::Now() { return PlayedIn(quorl::Engine::Instance().PeekScene()); }

FloorInPlay FloorInPlay::NowOrPaused() {
    const auto& scenes = quorl::Engine::Instance().Scenes();
    if (scenes.size() > 1 && std::dynamic_pointer_cast<PauseScene>(scenes.back())) {
        return PlayedIn(scenes[scenes.size() - 2]);
    }
    return Now();
}

} // namespace commands
