#include "commands/FloorInPlay.h"

#include "GameManager.h"

#include "quorl/Engine.h"

namespace commands {

FloorInPlay FloorInPlay::Now() {
    GameManager& game = *GameManager::Instance();
    return FloorInPlay{std::dynamic_pointer_cast<LevelScene>(quorl::Engine::Instance().PeekScene()),
                       game.LevelData().currentRoom, game.Player()};
}

} // namespace commands
