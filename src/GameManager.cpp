/*
 * Owns the state of a run and moves the game between floors. InitializeGame sets up the engine,
 * pushes the main menu, starts the engine and clears the run once that returns. A run begins in
 * CreateInitialLevel or CreateLevelFromSave and goes on through CreateNextLevel; each resets the
 * physics world before pushing a transition that leads to the level scene. The player, the level
 * data and the scene stack are shared by these steps, and only CreateNextLevel keeps the existing
 * player.
 */
#include "GameManager.h"

#include "Constants.h"
#include "PlayerCharacter.h"
#include "commands/GameBehaviour.h"
#include "levelgen/Play.h"
#include "persistence/SaveFile.h"
#include "scenes/LevelCompleteScene.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelTransitionScene.h"
#include "scenes/MainMenuScene.h"
#include "scripts/CharacterStatsComponent.h"
#include "scripts/UseGadget.h"

#include "quorl/Debug.h"
#include "quorl/Engine.h"
#include "quorl/PhysicsManager.h"

#include <string>
#include <utility>

GameManager GameManager::instance;

// The engine is made first so that it outlives the game's state: statics go in reverse order.
GameManager::GameManager() { quorl::Engine::Instance(); }

GameManager* GameManager::Instance() { return &instance; }

const SceneManager& GameManager::GetSceneManager() const { return sceneManager; }

std::shared_ptr<quorl::GameObject> GameManager::Player() const { return player; }

levelgen::LevelData& GameManager::LevelData() { return levelData; }

void GameManager::LevelData(levelgen::LevelData level) { levelData = std::move(level); }

persistence::SaveManager& GameManager::GetSaveManager() { return saveManager; }

ui::ThemeManager& GameManager::GetThemeManager() { return themeManager; }

void GameManager::InitializeGame() {
    quorl::Engine& engine = quorl::Engine::Instance();
    engine.Init({"Tamblo's Ossivar", WINDOW_WIDTH, WINDOW_HEIGHT, false});
    // Lives until this method returns, and so through the whole of Start.
    const GameBehaviour debugKeys;
    sceneManager.PushScene(std::make_shared<MainMenuScene>());
    engine.Start();
    ReleaseRun();
}

// Scenes go first, while the player and level data they may use still exist.
void GameManager::ReleaseRun() {
    sceneManager.PopAll();
    player.reset();
    levelData = levelgen::LevelData{};
}

void GameManager::Shutdown() { quorl::Engine::Instance().Shutdown(); }

// Expects the level data to have its current room already. Without one the player is still
// created, but its children are entered in no room.
void GameManager::CreatePlayer(const std::string& weaponName) {
    player = BuildPlayerCharacter(weaponName);
    const std::shared_ptr<levelgen::Room> room = levelData.currentRoom;
    if (!room) {
        QUORL_LOG_WARNING("No current room to enter the player's weapon in");
        return;
    }
    for (const auto& child : player->Children()) {
        levelgen::Enter(*room, child, levelgen::Lies::OnItsOwn);
    }
}

namespace {

void ResetPhysicsWorld() {
    // Without a physics manager there is no world to reset.
    if (const auto& physics = quorl::Engine::Instance().PhysicsManager()) {
        physics->ResetWorld();
    }
}

// The scene of the floor a next floor replaces: the topmost level scene, or the level-complete
// screen that took its place; null when the stack holds neither.
std::shared_ptr<quorl::Scene> FloorSceneToLeave() {
    // Searched from the top down, so scenes stacked above the floor are passed over and the newest
    // floor wins.
    const auto& scenes = quorl::Engine::Instance().Scenes();
    for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene) {
        if (std::dynamic_pointer_cast<LevelScene>(*scene) || std::dynamic_pointer_cast<LevelCompleteScene>(*scene)) {
            return *scene;
        }
    }
    return nullptr;
}

// A missing player, a player without stats and one with 0 hp all count as not alive.
bool IsAlive(const std::shared_ptr<quorl::GameObject>& player) {
    const auto stats = player ? player->GetComponent<CharacterStatsComponent>() : nullptr;
    return stats && stats->hp > 0.0;
}

} // namespace

void GameManager::CreateInitialLevel() {
    player.reset();
    ResetPhysicsWorld();
    TransitionToLevel(1);
}

void GameManager::CreateLevelFromSave(const persistence::SaveData& save) {
    // Checked before anything is changed, as the save's floor goes straight into the transition.
    const std::string problem = persistence::ProblemWith(save);
    if (!problem.empty()) {
        QUORL_LOG_WARNING("Starting a new run instead of a saved one: " + problem);
        CreateInitialLevel();
        return;
    }
    player.reset();
    ResetPhysicsWorld();
    TransitionToLevel(save);
}

// Both refusals come before the first change, so a refused call leaves the player, the physics
// world and the stack as they were.
void GameManager::CreateNextLevel() {
    if (!IsAlive(player)) {
        QUORL_LOG_WARNING("No living player to take to the next floor");
        return;
    }
    const std::shared_ptr<quorl::Scene> floorScene = FloorSceneToLeave();
    if (!floorScene) {
        QUORL_LOG_WARNING("No floor to go on from");
        return;
    }
    if (const auto gadget = player->GetComponent<UseGadget>()) {
        gadget->Reset();
    }
    ResetPhysicsWorld();
    // The difficulty doubles as the floor number: 3 leads to floor 4.
    const int nextFloor = levelData.difficulty + 1;
    QUORL_LOG("Going to floor: " + std::to_string(nextFloor));
    // Pops whatever lies above the floor scene and then that scene too, leaving those below it in
    // place. Holding top keeps the popped scene alive for the comparison, and an empty stack ends
    // the loop.
    while (const auto top = sceneManager.PeekScene()) {
        sceneManager.PopScene();
        if (top == floorScene) {
            break;
        }
    }
    TransitionToLevel(nextFloor);
}

// The level scene is constructed here, before the transition is shown, and passed to it as the
// scene to follow.
void GameManager::TransitionToLevel(int level) {
    const LevelTransitionData data{level};
    sceneManager.PushScene(
        std::make_shared<LevelTransitionScene>(data, TRANSITION_MILLISECONDS, std::make_shared<LevelScene>(level)));
}

// The level scene gets its own copy of the save, so the caller's may go away while the transition
// runs.
void GameManager::TransitionToLevel(const persistence::SaveData& save) {
    const LevelTransitionData data{save.floor};
    sceneManager.PushScene(std::make_shared<LevelTransitionScene>(
        data, TRANSITION_MILLISECONDS, std::make_shared<LevelScene>(std::make_unique<persistence::SaveData>(save))));
}
