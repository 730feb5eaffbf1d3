#pragma once

#include <string>
#include <vector>

namespace ui {

// Knows the theme folders under "assets/sprites" (listed once, when it is built) and the current
// theme, which starts as "default" and need not be one of them.
class ThemeManager {
public:
    ThemeManager();

    // Any name is taken; one without a folder makes every look-up fall back to "default".
    void SetTheme(const std::string& theme);
    const std::string& CurrentTheme() const;
    // A random theme other than the current one; keeps the current theme when there is no other.
    void SetRandomTheme();
    std::vector<std::string> AvailableThemes(bool includeDefault) const;

private:
    std::vector<std::string> availableThemes;
    std::string currentTheme;
};

} // namespace ui
