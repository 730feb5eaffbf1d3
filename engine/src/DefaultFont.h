#pragma once

#include <cstddef>

namespace quorl {

// A complete TrueType font file compiled into the engine: the font of the frame-rate text and
// the stand-in for every font file that cannot be opened.
extern const unsigned char DEFAULT_FONT[];
extern const std::size_t DEFAULT_FONT_SIZE;

} // namespace quorl
