#pragma once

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
};

} // namespace utils
