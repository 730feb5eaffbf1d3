#pragma once

#include <string>

namespace quorl {

// The window settings handed to Engine::Init.
struct EngineConfig {
    std::string title;
    int width;
    int height;
    bool fullscreen;
};

} // namespace quorl
