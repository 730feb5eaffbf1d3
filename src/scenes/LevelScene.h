#pragma once

#include "persistence/SaveData.h"

#include "quorl/IKeyListener.h"
#include "quorl/Scene.h"

#include <memory>

// The scene of one floor: generates the floor when pushed and shows one room of it at a time.
class LevelScene : public quorl::Scene, public quorl::IKeyListener {
public:
    explicit LevelScene(int level);
    // Continues a saved run on the saved floor.
    explicit LevelScene(std::unique_ptr<persistence::SaveData> saveData);
    ~LevelScene() override = default;

    void OnCreate() override;

    void OnKeyPressed() override {}
    void OnKeyReleased() override {}

    int Level() const { return level; }

private:
    int level;
    std::unique_ptr<persistence::SaveData> saveData;
};
