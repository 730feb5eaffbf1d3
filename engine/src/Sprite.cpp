#include "quorl/Sprite.h"

namespace quorl {

Sprite::Sprite(const std::string& texture, bool flipX, bool flipY, int sortingLayer, int orderInLayer)
    : Sprite(texture, quorl::Color::_black, flipX, flipY, sortingLayer, orderInLayer) {}

Sprite::Sprite(const std::string& texture, const quorl::Color& color, bool flipX, bool flipY, int sortingLayer,
               int orderInLayer)
    : texture(texture), color(color), flipX(flipX), flipY(flipY), sortingLayer(sortingLayer),
      orderInLayer(orderInLayer) {
    // The scene draws only sprites whose switch is on.
    Active(true);
}

} // namespace quorl
