#include "commands/GameBehaviour.h"

#include "commands/BossCheatCommand.h"
#include "commands/KillAllEnemiesCommand.h"
#include "commands/ModifySpeedCommand.h"
#include "commands/NextLevelCommand.h"
#include "commands/RandomWeaponCommand.h"
#include "commands/ResetSpeedCommand.h"

using quorl::Input::KeyCode;

namespace {

constexpr double SPEED_STEP = 0.1;

} // namespace

GameBehaviour::GameBehaviour() {
    commands.push_back({KeyCode::PAGEUP, std::make_unique<ModifySpeedCommand>(SPEED_STEP)});
    commands.push_back({KeyCode::PAGEDOWN, std::make_unique<ModifySpeedCommand>(-SPEED_STEP)});
    commands.push_back({KeyCode::HOME, std::make_unique<ResetSpeedCommand>()});
    commands.push_back({KeyCode::F1, std::make_unique<BossCheatCommand>()});
    commands.push_back({KeyCode::F2, std::make_unique<KillAllEnemiesCommand>()});
    commands.push_back({KeyCode::F3, std::make_unique<RandomWeaponCommand>()});
    commands.push_back({KeyCode::F4, std::make_unique<NextLevelCommand>()});
    quorl::Input::RegisterKeyListener(*this);
}

// The input handler holds listeners by reference, so it must not outlive this one's registration.
GameBehaviour::~GameBehaviour() { quorl::Input::UnregisterKeyListener(*this); }

void GameBehaviour::OnKeyPressed() {
    for (Binding& binding : commands) {
        // A key that went down earlier in this frame, or repeats while held, is still "down" when
        // another key is pressed: the flag keeps its command from running twice.
        if (binding.ranForThisPress || !quorl::Input::GetKeyDown(binding.key)) {
            continue;
        }
        binding.ranForThisPress = true;
        binding.command->Execute();
        return;
    }
}

void GameBehaviour::OnKeyReleased() {
    for (Binding& binding : commands) {
        if (binding.ranForThisPress && !quorl::Input::GetKey(binding.key)) {
            binding.ranForThisPress = false;
        }
    }
}
