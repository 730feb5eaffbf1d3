#include "GameManager.h"

#include "quorl/Engine.h"

#include <utility>

GameManager GameManager::instance;

// The engine is made first so that it outlives the game's state: statics go in reverse order.
GameManager::GameManager() { quorl::Engine::Instance(); }

GameManager* GameManager::Instance() { return &instance; }

levelgen::LevelData& GameManager::LevelData() { return levelData; }

void GameManager::LevelData(levelgen::LevelData level) { levelData = std::move(level); }

ui::ThemeManager& GameManager::GetThemeManager() { return themeManager; }

std::shared_ptr<quorl::GameObject> GameManager::Player() const { return player; }

void GameManager::Player(std::shared_ptr<quorl::GameObject> newPlayer) { player = std::move(newPlayer); }
