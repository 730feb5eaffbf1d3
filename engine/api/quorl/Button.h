#pragma once

#include "quorl/UIObject.h"

#include <functional>
#include <string>

namespace quorl {

// A box, centred on its position, that the input handler clicks with the mouse.
class Button : public UIObject {
public:
    Button(const std::string& name, const std::string& tag, int layer, double width, double height);

    bool Interactable() const { return interactable; }
    void Interactable(bool value) { interactable = value; }

    void OnClick(std::function<void()> handler) { onClick = std::move(handler); }
    void OnClick(std::function<void(Button*)> handler) { onClickWithButton = std::move(handler); }

    // Runs the handler without arguments if there is one, otherwise the one given this button.
    void Click();

private:
    bool interactable = true;
    std::function<void()> onClick;
    std::function<void(Button*)> onClickWithButton;
};

} // namespace quorl
