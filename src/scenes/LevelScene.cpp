#include "scenes/LevelScene.h"

#include "GameManager.h"
#include "levelgen/LevelGenerator.h"

#include <utility>

namespace {

constexpr int LEVEL_SIZE = 5;

} // namespace

LevelScene::LevelScene(int level) : level(level) {}

LevelScene::LevelScene(std::unique_ptr<persistence::SaveData> saveData)
    : level(saveData ? saveData->floor : 1), saveData(std::move(saveData)) {}

void LevelScene::OnCreate() {
    levelgen::LevelGenerator generator(LEVEL_SIZE, level);
    GameManager::Instance()->LevelData(generator.Generate());
}
