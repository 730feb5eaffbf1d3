#pragma once

#include "levelgen/LevelData.h"
#include "persistence/SaveData.h"
#include "ui/HUD.h"
#include "ui/Minimap.h"

#include "quorl/IKeyListener.h"
#include "quorl/Point.h"
#include "quorl/Scene.h"

#include <memory>
#include <optional>

// The scene of one floor: generates the floor when pushed (unless given one) and shows one room of
// it at a time. Its list is the camera, the shown room's objects (the player and its children
// last), the minimap's objects and the HUD's objects.
class LevelScene : public quorl::Scene, public quorl::IKeyListener {
public:
    explicit LevelScene(int level);
    // Lays the floor out from `floorSeed` instead of the clock, so that the floor can be had again.
    LevelScene(int level, int floorSeed);
    // Continues a saved run on the saved floor.
    explicit LevelScene(std::unique_ptr<persistence::SaveData> saveData);
    // Shows a floor made elsewhere, as it is, instead of making one; its difficulty is the level.
    explicit LevelScene(levelgen::LevelData floor);
    ~LevelScene() override = default;

    void OnCreate() override;
    // Restarts the music and listens again. The event handlers stay registered while another
    // scene (the pause screen) lies on top: only a pop removes them.
    void OnActivate() override;
    void OnDeactivate() override;

    // Escape opens the pause screen.
    void OnKeyPressed() override;
    void OnKeyReleased() override {}

    // Shows `room` with the player at `position` from its centre; an empty room changes nothing.
    void GoToRoom(const std::shared_ptr<levelgen::Room>& room, const quorl::Point& position);
    void UpdateMinimap();
    // Gives the player another weapon than the one it holds.
    void SpawnRandomWeapon();

    int Level() const { return level; }

private:
    void MovePlayerInto(const std::shared_ptr<levelgen::Room>& room, const quorl::Point& position);
    void PlayBossMusic(const std::shared_ptr<quorl::GameObject>& camera);

    Minimap minimap;
    HUD hud;
    int level;
    std::unique_ptr<persistence::SaveData> saveData;
    std::optional<int> floorSeed;
    std::optional<levelgen::LevelData> readyFloor;
};
