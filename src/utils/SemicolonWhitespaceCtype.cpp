/*
 * Builds one altered copy of the classic character table and hands it to the standard facet.
 */
#include "utils/SemicolonWhitespaceCtype.h"

#include <algorithm>
#include <vector>

namespace utils {

// `false` keeps the facet from deleting the shared table, and a count of 0 lets the last locale
// holding the facet delete it.
SemicolonWhitespaceCtype::SemicolonWhitespaceCtype() : std::ctype<char>(Table(), false, 0) {}

const std::ctype<char>::mask* SemicolonWhitespaceCtype::Table() {
    static const std::vector<mask> table = [] {
        std::vector<mask> copy(classic_table(), classic_table() + table_size);
        copy[static_cast<unsigned char>(';')] |= space;
        copy[static_cast<unsigned char>(' ')] &= static_cast<mask>(~space);
        return copy;
    }();
    return table.data();
}

} // namespace utils
