/*
 * Defines the shared named colours, each as red, green, blue and alpha from 0 to 1.
 */
#include "quorl/Color.h"

namespace quorl {

Color Color::_white{1, 1, 1, 1};
Color Color::_red{1, 0, 0, 1};
Color Color::_green{0, 1, 0, 1};
Color Color::_blue{0, 0, 1, 1};
Color Color::_cyan{0, 1, 1, 1};
Color Color::_magenta{1, 0, 1, 1};
Color Color::_yellow{1, 1, 0, 1};
Color Color::_black{0, 0, 0, 1};
Color Color::_purple{0.5, 0, 0.5, 1};
Color Color::_lime{0.75, 1, 0, 1};
Color Color::_orange{1, 0.6, 0, 1};
// Black with zero alpha, so only alpha tells it from _black.
Color Color::_transparent{0, 0, 0, 0};

} // namespace quorl
