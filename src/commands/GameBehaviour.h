#pragma once
// Placeholder until the hud branch lands.
class GameBehaviour {
public:
    GameBehaviour() = default;
    ~GameBehaviour() {}
};
