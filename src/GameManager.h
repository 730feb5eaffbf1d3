#pragma once

#include "levelgen/LevelData.h"
#include "ui/ThemeManager.h"

#include "quorl/GameObject.h"

#include <memory>

// The game's one piece of game-wide state, built during static initialisation.
class GameManager {
public:
    static GameManager* Instance();

    // The current floor; readers navigate it, above all through `currentRoom`.
    levelgen::LevelData& LevelData();
    // Replaces the floor, releasing the previous one's rooms that nobody else holds.
    void LevelData(levelgen::LevelData level);

    ui::ThemeManager& GetThemeManager();

    // The player of the run; empty before the first one is made.
    std::shared_ptr<quorl::GameObject> Player() const;
    void Player(std::shared_ptr<quorl::GameObject> player);

private:
    GameManager();

    static GameManager instance;

    levelgen::LevelData levelData;
    ui::ThemeManager themeManager;
    std::shared_ptr<quorl::GameObject> player;
};
