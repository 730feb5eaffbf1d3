#pragma once
// Placeholder until the hud branch lands.
#include "levelgen/LevelData.h"
#include "quorl/GameObject.h"
#include <memory>
#include <vector>
class Minimap {
public:
    explicit Minimap(const levelgen::LevelData&) {}
    std::vector<std::shared_ptr<quorl::GameObject>>& Contents() { return contents; }
    void Update() {}
private:
    std::vector<std::shared_ptr<quorl::GameObject>> contents;
};
