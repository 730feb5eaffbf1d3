/*
 * Holds the list of theme names and the current one, and hands out the look-up cache that goes
 * with it. SetRandomTheme draws a name from the list and passes it to SetTheme, which empties the
 * cache whenever the name changes, so paths and collider records found in one theme are not served
 * for the next.
 */
#include "ui/ThemeManager.h"

#include "utils/RandomHelper.h"

#include "quorl/Debug.h"
#include "quorl/FileUtilities.h"

#include <algorithm>
#include <iterator>

namespace ui {

namespace {

constexpr char DEFAULT_THEME[] = "default";

// The folder names under "assets/sprites", sorted so that a draw picks the same theme on every
// file system; empty without that folder.
std::vector<std::string> GetAvailableThemes() {
    std::vector<std::string> themes;
    for (const std::string& folder : quorl::io::ListDirectories("assets/sprites")) {
        // Only the last path part is kept, because the list is compared with bare names such as
        // DEFAULT_THEME.
        themes.push_back(quorl::io::Basename(folder));
    }
    std::sort(themes.begin(), themes.end());
    return themes;
}

} // namespace

ThemeManager::ThemeManager() : availableThemes(GetAvailableThemes()), currentTheme(DEFAULT_THEME) {}

void ThemeManager::SetTheme(const std::string& theme) {
    // Setting the theme already in use keeps its cache.
    if (theme != currentTheme) {
        ForgetLookups();
        currentTheme = theme;
    }
}

const std::string& ThemeManager::CurrentTheme() const { return currentTheme; }

void ThemeManager::SetRandomTheme() {
    // Redrawing until the name differs would never end without another theme to draw.
    if (std::none_of(availableThemes.begin(), availableThemes.end(),
                     [this](const std::string& theme) { return theme != currentTheme; })) {
        QUORL_LOG("No other theme to switch to, keeping theme: " + currentTheme);
        return;
    }
    RandomHelper& random = RandomHelper::Instance();
    // An empty list also counts as having no other theme and has returned above, so `last` is at
    // least 0 here.
    const int last = static_cast<int>(availableThemes.size()) - 1;
    std::string drawn = availableThemes.at(static_cast<std::size_t>(random.RandomInteger(0, last)));
    // With "cave", "default" and "ice" while "default" is current, index 1 is drawn again until 0
    // or 2 comes up, so both are equally likely.
    while (drawn == currentTheme) {
        drawn = availableThemes.at(static_cast<std::size_t>(random.RandomInteger(0, last)));
    }
    SetTheme(drawn);
}

ThemeManager::Lookups& ThemeManager::KnownLookups() { return lookups; }

// Both maps are emptied, so a reference to one of their entries must not be used afterwards.
void ThemeManager::ForgetLookups() { lookups = Lookups{}; }

std::vector<std::string> ThemeManager::AvailableThemes(bool includeDefault) const {
    if (includeDefault) {
        return availableThemes;
    }
    std::vector<std::string> themes;
    std::copy_if(availableThemes.begin(), availableThemes.end(), std::back_inserter(themes),
                 [](const std::string& theme) { return theme != DEFAULT_THEME; });
    return themes;
}

} // namespace ui
