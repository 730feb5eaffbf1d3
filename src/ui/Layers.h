#pragma once

namespace ui {

// The draw layer every game object is created with; higher layers are drawn over lower ones.
// Unscoped so that the enumerators pass straight to the engine's int layer arguments.
enum Layers : int {
    Background = 0, // room root objects, menu backgrounds, HUD panel, minimap, save-slot buttons
    Floor = 1,      // floor, walls, decorations, gaps, plates, spikes, transition walkers
    Doors = 2,      // doors, the player's arrows and magic blasts
    Objects = 3,    // characters, weapons, potions, crates, bombs, slashes, enemy projectiles
    UI = 4,         // buttons, texts, HUD rows, boss bar, damage numbers
    Overlay = 5,    // the death overlay
};

} // namespace ui
