#pragma once

namespace quorl {

// Window pixels of the top-left corner at which a camera's image is copied.
struct RenderTarget {
    RenderTarget(int x, int y) : x(x), y(y) {}

    int x;
    int y;
};

} // namespace quorl
