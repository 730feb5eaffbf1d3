#pragma once

#include <optional>
#include <string>

namespace quorl {

// Why the format of a WAV file would bring the mixer down (its music decoder divides by the channel
// count and the block size unchecked), or nothing when the format is fit. A file that cannot be
// opened gives nothing too: the mixer's own load then reports it.
std::optional<std::string> WavFormatFault(const std::string& path);

} // namespace quorl
