#pragma once

#include "SceneManager.h"
#include "levelgen/LevelData.h"
#include "persistence/SaveData.h"
#include "persistence/SaveManager.h"
#include "ui/ThemeManager.h"

#include "quorl/GameObject.h"

#include <memory>
#include <string>

// The game's one piece of game-wide state, built during static initialisation.
class GameManager {
public:
    static GameManager* Instance();

    // How long each floor's announcement is shown, in milliseconds of game time.
    static constexpr unsigned long long TRANSITION_MILLISECONDS = 1700;

    const SceneManager& GetSceneManager() const;
    // The current player; empty before the first one and between runs.
    std::shared_ptr<quorl::GameObject> Player() const;

    // The current floor; readers navigate it, above all through `currentRoom`.
    levelgen::LevelData& LevelData();
    // Replaces the floor, releasing the previous one's rooms that nobody else holds.
    void LevelData(levelgen::LevelData level);

    persistence::SaveManager& GetSaveManager();
    ui::ThemeManager& GetThemeManager();

    // Starts the engine on the main menu and runs the game until it quits. Throws what the
    // engine's start-up throws.
    void InitializeGame();
    // The main loop ends after the current frame.
    void Shutdown();
    // Lets go of scenes, player and floor while the engine that their components use still runs.
    void ReleaseRun();
    // A new player holding the named weapon replaces the current one; the weapon joins the
    // current room's objects.
    void CreatePlayer(const std::string& weaponName);

    // A new run on floor 1, entered through its transition above the scene on top.
    void CreateInitialLevel();
    // Continues a saved run on its floor; a record that could not have been saved starts a new run.
    void CreateLevelFromSave(const persistence::SaveData& save);
    // From the floor being played or just won to the next one, with the same player. The floor's
    // level scene (or the level-complete screen that replaced it) goes, with whatever lies over it;
    // with no such scene, or a dead player, nothing happens.
    void CreateNextLevel();
    // The floor's level scene, behind a transition announcing it.
    void TransitionToLevel(int level);
    void TransitionToLevel(const persistence::SaveData& save);

private:
    GameManager();

    static GameManager instance;

    SceneManager sceneManager;
    std::shared_ptr<quorl::GameObject> player;
    levelgen::LevelData levelData;
    persistence::SaveManager saveManager;
    ui::ThemeManager themeManager;
};
