#include "Camera.h"

namespace quorl {

Camera::Camera(const std::string& name, int layer, const Color& backgroundColor, double aspectWidth,
               double aspectHeight)
    : GameObject(name, TAG, layer), backgroundColor(backgroundColor), aspectWidth(aspectWidth),
      aspectHeight(aspectHeight) {}

} // namespace quorl
