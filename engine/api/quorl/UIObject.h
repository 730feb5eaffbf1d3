#pragma once

#include "quorl/GameObject.h"

#include <string>

namespace quorl {

// A game object with a size: a text's wrap and alignment box, a button's clickable box.
// It has no look of its own; its sprite and any text over it are what show.
class UIObject : public GameObject {
public:
    UIObject(const std::string& name, const std::string& tag, int layer, double width, double height);

    double Width() const { return width; }
    void Width(double value) { width = value; }
    double Height() const { return height; }
    void Height(double value) { height = value; }

private:
    double width;
    double height;
};

} // namespace quorl
