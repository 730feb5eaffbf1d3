/*
 * Looks an object up in the top scene's contents by comparing pointers, so an equal-looking copy
 * does not count.
 */
#include "utils/SceneUtils.h"

#include "quorl/Engine.h"
#include "quorl/Scene.h"

#include <algorithm>

namespace utils {

bool SceneUtils::IsInTopScene(const std::shared_ptr<quorl::GameObject>& object) {
    const std::shared_ptr<quorl::Scene> top = quorl::Engine::Instance().PeekScene();
    // `top` is dereferenced below, so it must be tested first.
    if (!object || !top) {
        return false;
    }
    const auto& contents = top->Contents();
    return std::find(contents.begin(), contents.end(), object) != contents.end();
}

} // namespace utils
