/*
 * Passes identity and layer to GameObject and keeps the size itself.
 */
#include "quorl/UIObject.h"

namespace quorl {

UIObject::UIObject(const std::string& name, const std::string& tag, int layer, double width, double height)
    : GameObject(name, tag, layer), width(width), height(height) {}

} // namespace quorl
