#pragma once
// Placeholder until the hud branch lands.
#include "quorl/GameObject.h"
#include <memory>
#include <vector>
class HUD {
public:
    void CreateHUD() {}
    std::vector<std::shared_ptr<quorl::GameObject>>& Contents() { return contents; }
private:
    std::vector<std::shared_ptr<quorl::GameObject>> contents;
};
