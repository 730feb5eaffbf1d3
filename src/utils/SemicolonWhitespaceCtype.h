#pragma once

#include <locale>

namespace utils {

// A character classification for semicolon-separated records: ';' separates like a blank, while a
// space does not, so a two-word name reads as one field. Tab, line feed and carriage return still
// separate. Install it by imbuing a stream with a locale holding a new instance; the locale owns it.
class SemicolonWhitespaceCtype : public std::ctype<char> {
public:
    SemicolonWhitespaceCtype();

private:
    // The classic table with those two changes, one copy for the whole program.
    static const mask* Table();
};

} // namespace utils
