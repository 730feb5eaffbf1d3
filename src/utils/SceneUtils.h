#pragma once

#include "quorl/GameObject.h"

#include <memory>

namespace utils {

class SceneUtils {
public:
    // Whether the object is a top-level object of the scene on top of the stack. A script that runs
    // after its scene was popped in the same frame is told so, and makes nothing in the new top scene.
    static bool IsInTopScene(const std::shared_ptr<quorl::GameObject>& object);
};

} // namespace utils
