#include "quorl/Button.h"

namespace quorl {

Button::Button(const std::string& name, const std::string& tag, int layer, double width, double height)
    : UIObject(name, tag, layer, width, height) {}

void Button::Click() {
    // Call copies: a handler may replace itself or pop the scene that owns this button, and the
    // running one must outlive that.
    if (onClick) {
        const std::function<void()> handler = onClick;
        handler();
    } else if (onClickWithButton) {
        const std::function<void(Button*)> handler = onClickWithButton;
        handler(this);
    }
}

} // namespace quorl
