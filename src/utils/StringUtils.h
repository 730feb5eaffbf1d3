#pragma once

#include "quorl/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace utils {

class StringUtils {
public:
    static bool EndsWith(const std::string& text, const std::string& suffix);
    // Lines up to each line feed; a final line feed adds no empty line, carriage returns stay.
    static std::vector<std::string> NewLinesToVector(const std::string& text);
    // The pieces between the delimiter's occurrences, always one more than the matches. After a
    // match the search goes on one character further, so a longer delimiter leaves its tail on the
    // next piece. An empty delimiter splits nothing: the text comes back whole.
    static std::vector<std::string> Split(const std::string& text, const std::string& delimiter);

    // The themed paths of prefix + i + ".png" for i from 0 to count - 1; none for a count below 1.
    static std::vector<std::string> GetAnimation(const std::string& prefix, int count);
    // One new sprite per frame of GetAnimation: no flips, sorting layer 0, order in layer 1.
    static std::vector<std::shared_ptr<quorl::Sprite>> GetAnimationAsSprites(const std::string& prefix, int count);
};

} // namespace utils
