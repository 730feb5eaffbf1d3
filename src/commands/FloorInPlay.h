#pragma once

namespace commands {

// Whether the floor commands may act: the level scene is on top (not under the pause screen, not
// on a menu), with a floor shown and a living player.
class FloorInPlay {
public:
    static bool Now();
    // As Now, but the floor may also lie right under the pause screen.
    static bool NowOrPaused();
};

} // namespace commands
