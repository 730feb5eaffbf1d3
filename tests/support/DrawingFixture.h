#pragma once

#include "EngineFixture.h"
#include "Pictures.h"

#include "quorl/Camera.h"
#include "quorl/Engine.h"
#include "quorl/GameObject.h"
#include "quorl/Renderer.h"
#include "quorl/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A pushed scene with a black full-window camera at the world origin, and frames read back from
// the window.
class DrawingFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = std::make_shared<quorl::Scene>();
        Engine().PushScene(scene);
        camera = std::make_shared<quorl::Camera>("Main camera", 0, quorl::Color::_black, 1280, 720);
        scene->Contents().push_back(camera);
    }

    static quorl::Renderer& Renderer() { return *Engine().Renderer(); }

    // One engine frame, and what the window shows after it.
    static Picture DrawFrame() {
        Frame();
        return ReadPicture(Renderer().SDLRenderer(), nullptr);
    }

    // A top-level object of the scene at `position` carrying one sprite of the picture.
    std::shared_ptr<quorl::Sprite> AddSprite(const std::string& picture, quorl::Point position, int layer = 1,
                                             int orderInLayer = 0) {
        auto sprite = std::make_shared<quorl::Sprite>(picture, false, false, 0, orderInLayer);
        auto object = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(
            std::vector<std::shared_ptr<quorl::Component>>{sprite}, "sprite holder", "Untagged", layer);
        object->Transform().position = position;
        scene->Contents().push_back(object);
        return sprite;
    }

    static std::shared_ptr<quorl::GameObject> OwnerOf(const std::shared_ptr<quorl::Component>& component) {
        return component->GameObject().lock();
    }

    std::shared_ptr<quorl::Scene> scene;
    std::shared_ptr<quorl::Camera> camera;
};

} // namespace testsupport
