#pragma once

#include "ui/Theme.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace ui {

// Knows the theme folders under "assets/sprites" (listed once, when it is built) and the current
// theme, which starts as "default" and need not be one of them.
//
// It also keeps what the look-ups found in the current theme's files, until the theme changes: a
// floor asks for the same pictures and colliders hundreds of times, and the files under
// "assets/sprites" do not change while the game runs.
class ThemeManager {
public:
    struct Lookups {
        // Relative path to the path found for it.
        std::unordered_map<std::string, std::string> paths;
        // Found collider file path to its record.
        std::unordered_map<std::string, theme::ThemeColliderRecord> colliders;
    };

    ThemeManager();

    // Any name is taken; one without a folder makes every look-up fall back to "default".
    void SetTheme(const std::string& theme);
    const std::string& CurrentTheme() const;
    // A random theme other than the current one; keeps the current theme when there is no other.
    void SetRandomTheme();
    std::vector<std::string> AvailableThemes(bool includeDefault) const;

    Lookups& KnownLookups();
    // For whoever changes the files under "assets/sprites" between look-ups.
    void ForgetLookups();

private:
    std::vector<std::string> availableThemes;
    std::string currentTheme;
    Lookups lookups;
};

} // namespace ui
