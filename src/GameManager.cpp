#include "GameManager.h"

#include <utility>

GameManager GameManager::instance;

GameManager* GameManager::Instance() { return &instance; }

levelgen::LevelData& GameManager::LevelData() { return levelData; }

void GameManager::LevelData(levelgen::LevelData level) { levelData = std::move(level); }

ui::ThemeManager& GameManager::GetThemeManager() { return themeManager; }
