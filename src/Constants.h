#pragma once

// Game-wide constants. Constant-initialised on purpose: the save manager reads the folder name
// while the game manager is built during static initialisation, whatever order the files start in.
// A character array converts to std::string wherever one is wanted; join with std::string(...) + ....
constexpr char SAVES_DIRECTORY[] = "saves";
constexpr int WINDOW_WIDTH = 1280;
constexpr int WINDOW_HEIGHT = 720;
