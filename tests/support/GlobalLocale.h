#pragma once

#include <locale>
#include <string>

namespace testsupport {

// A locale that writes numbers as parts of Europe do: 1.234,5.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Makes a locale the global one while it lives, then puts the previous one back.
class GlobalLocale {
public:
    explicit GlobalLocale(const std::locale& locale) : previous(std::locale::global(locale)) {}
    ~GlobalLocale() { std::locale::global(previous); }
    GlobalLocale(const GlobalLocale&) = delete;
    GlobalLocale& operator=(const GlobalLocale&) = delete;

    // The classic locale with CommaDecimal's numbers.
    static std::locale Comma() { return std::locale(std::locale::classic(), new CommaDecimal); }

private:
    std::locale previous;
};

} // namespace testsupport
