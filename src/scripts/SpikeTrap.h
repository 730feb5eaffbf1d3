#pragma once
// Placeholder until its owner's branch lands.
#include "quorl/BehaviourScript.h"
#include "quorl/BoxCollider.h"
#include "quorl/GameObject.h"
#include "quorl/Point.h"
#include <memory>
class SpikeTrap : public quorl::BehaviourScript {
public:
    static std::shared_ptr<quorl::GameObject> Create(int, quorl::Point position) {
        auto object = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(
            {std::make_shared<quorl::BoxCollider>(28, 28, true)}, "Spike", "Neutral", 1);
        object->Transform().position = position;
        return object;
    }
};
