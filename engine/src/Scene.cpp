/*
 * Passes activation and deactivation on to the scripts of the objects in contents, and draws those
 * objects layer by layer. TellScripts serves both notifications. RenderScene first gathers sprites
 * and texts in two passes, then draws them, and does nothing at all while the engine has no
 * renderer.
 */
#include "quorl/Scene.h"

#include "quorl/BehaviourScript.h"
#include "quorl/Engine.h"
#include "quorl/GameObject.h"
#include "quorl/RememberedCast.h"
#include "quorl/Renderer.h"
#include "quorl/Sprite.h"
#include "quorl/Text.h"

#include <algorithm>
#include <map>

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

void Scene::RenderScene() {
    const std::unique_ptr<Renderer>& renderer = Engine::Instance().Renderer();
    if (!renderer) {
        return;
    }
    struct LayerContents {
        std::vector<std::shared_ptr<Sprite>> sprites;
        std::vector<std::shared_ptr<Text>> texts;
    };
    // The map keeps its keys sorted, so layers come out lowest first: with objects on layers -1, 2
    // and 0, the loop below draws 0 and then 2.
    std::map<int, LayerContents> layers;
    for (const auto& object : contents) {
        if (!object || !object->IsActiveInWorld()) {
            continue;
        }
        // The object's layer decides; the sprite's own sorting layer plays no part.
        std::vector<std::shared_ptr<Sprite>>& sprites = layers[object->Layer()].sprites;
        for (auto& sprite : object->GetComponents<Sprite>()) {
            if (sprite->Active()) {
                sprites.push_back(std::move(sprite));
            }
        }
    }
    // Texts are objects in their own right, not components, and are filed under their own layer,
    // hence the separate pass.
    for (const auto& object : contents) {
        // A text's own flag counts, not its ancestors'.
        if (auto text = RememberedCast<Text>(object); text && text->Active()) {
            layers[text->Layer()].texts.push_back(std::move(text));
        }
    }

    // Negative layers are gathered but never drawn.
    for (auto layer = layers.lower_bound(0); layer != layers.end(); ++layer) {
        std::vector<std::shared_ptr<Sprite>>& sprites = layer->second.sprites;
        // Lower orders are drawn first: 5, -1, 2 becomes -1, 2, 5. Sprites with equal order have
        // no promised sequence.
        std::sort(sprites.begin(), sprites.end(),
                  [](const auto& a, const auto& b) { return a->OrderInLayer() < b->OrderInLayer(); });
        for (const auto& sprite : sprites) {
            renderer->RenderSprite(sprite);
        }
        // Texts follow the sprites of their own layer but precede everything on higher layers.
        for (const auto& text : layer->second.texts) {
            renderer->RenderText(text);
        }
    }
}

} // namespace quorl
