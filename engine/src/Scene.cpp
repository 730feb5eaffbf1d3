#include "Scene.h"

#include "BehaviourScript.h"
#include "GameObject.h"

namespace quorl {
namespace {

template <typename Hook>
void TellScripts(const std::vector<std::shared_ptr<GameObject>>& contents, Hook hook) {
    // Objects added while the hooks run are not told; the snapshots keep everything alive meanwhile.
    const std::vector<std::shared_ptr<GameObject>> objects = contents;
    for (const auto& object : objects) {
        if (!object) {
            continue;
        }
        for (const auto& script : object->GetComponents<BehaviourScript>()) {
            hook(*script);
        }
    }
}

} // namespace

void Scene::OnActivate() {
    TellScripts(contents, [](BehaviourScript& script) { script.OnActivate(); });
}

void Scene::OnDeactivate() {
    TellScripts(contents, [](BehaviourScript& script) { script.OnDeactivate(); });
}

} // namespace quorl
