#include "FuzzLoop.h"
#include "LogCapture.h"
#include "ThemeFolders.h"

#include "GameManager.h"
#include "ui/Theme.h"
#include "ui/ThemeManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

constexpr char SPRITES[] = "assets/sprites";
constexpr char PICTURE[] = "player/idle0.png";

// Only paths that stay inside the working folder: relative, no ".." step. The system reads a path up
// to its first NUL, so that is where the check reads it too.
bool StaysInside(std::string path, bool allowEmpty) {
    path = path.substr(0, path.find('\0'));
    if (path.empty()) {
        return allowEmpty;
    }
    if (path.front() == '/') {
        return false;
    }
    for (const fs::path& step : fs::path(path)) {
        if (step == "..") {
            return false;
        }
    }
    return true;
}

// Lays out the entries under "assets/sprites" that the input lists, one a line: "d NAME" a folder,
// "f NAME" an empty file, "p NAME" a FIFO, "s NAME>TARGET" a symbolic link. NAME may hold '/' and is
// empty for "assets/sprites" itself. Entries that cannot be made are left out, as a file system
// would refuse them, and so are those whose path is taken.
void LayOut(const std::string& listing) {
    constexpr int MOST_ENTRIES = 64;
    std::error_code ignored;
    fs::create_directory("assets", ignored);
    std::istringstream lines(listing);
    int entries = 0;
    for (std::string line; std::getline(lines, line) && entries < MOST_ENTRIES; ++entries) {
        if (line.empty()) {
            continue;
        }
        const char kind = line[0];
        std::string name = line.size() > 2 ? line.substr(2) : "";
        std::string target;
        if (kind == 's') {
            const std::size_t arrow = name.find('>');
            target = arrow == std::string::npos ? "" : name.substr(arrow + 1);
            name = name.substr(0, arrow);
        }
        if (!StaysInside(name, true) || (kind == 's' && !StaysInside(target, false))) {
            continue;
        }
        const fs::path path = name.empty() ? fs::path(SPRITES) : fs::path(SPRITES) / name;
        // Only new entries: opening a FIFO made earlier to write a file into it would block.
        if (fs::exists(fs::symlink_status(path, ignored))) {
            continue;
        }
        fs::create_directories(path.parent_path(), ignored);
        switch (kind) {
        case 'd': fs::create_directories(path, ignored); break;
        case 'f': std::ofstream{path}; break;
        case 'p': mkfifo(path.c_str(), 0600); break;
        case 's': fs::create_symlink(target, path, ignored); break;
        default: break;
        }
    }
}

// What the scan must find: the names of the entries of "assets/sprites" that are folders or lead to
// one, sorted.
Names FolderNames() {
    Names names;
    std::error_code error;
    if (!fs::is_directory(SPRITES, error)) {
        return names;
    }
    for (fs::directory_iterator entry(SPRITES, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (fs::is_directory(entry->path(), ignored)) {
            names.push_back(entry->path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Listed(const Names& names) {
    std::string text;
    for (const std::string& name : names) {
        text += " \"" + testsupport::Escaped(name) + "\"";
    }
    return text;
}

std::string Breach(const ui::ThemeManager& scanned) {
    const Names themes = scanned.AvailableThemes(true);
    if (themes != FolderNames()) {
        return "found" + Listed(themes) + " where the folders are" + Listed(FolderNames());
    }
    Names others;
    std::copy_if(themes.begin(), themes.end(), std::back_inserter(others),
                 [](const std::string& theme) { return theme != "default"; });
    if (scanned.AvailableThemes(false) != others) {
        return "the themes besides default are" + Listed(scanned.AvailableThemes(false));
    }
    ui::ThemeManager drawn = scanned;
    drawn.SetRandomTheme();
    if (others.empty() ? drawn.CurrentTheme() != "default"
                       : std::find(others.begin(), others.end(), drawn.CurrentTheme()) == others.end()) {
        return "drew the theme \"" + testsupport::Escaped(drawn.CurrentTheme()) + "\"";
    }
    // The look-up goes to the theme's own picture only when that is a regular file.
    ui::ThemeManager& current = GameManager::Instance()->GetThemeManager();
    for (const std::string& theme : themes) {
        current.SetTheme(theme);
        const std::string own = std::string(SPRITES) + "/" + theme + "/" + PICTURE;
        std::error_code ignored;
        const std::string expected =
            fs::is_regular_file(own, ignored) ? own : std::string(SPRITES) + "/default/" + PICTURE;
        if (ui::theme::ThemedPath(PICTURE) != expected) {
            return "the look-up in \"" + testsupport::Escaped(theme) + "\" gave " + ui::theme::ThemedPath(PICTURE);
        }
    }
    return {};
}

// Any tree of folders, files, FIFOs and links (loops, dangling ones) under "assets/sprites", or
// none, or a file in its place: the themes are exactly the folders, sorted; drawing and look-ups
// keep to them; nothing worse than a warning is logged.
TEST(ThemeScanFuzz, TheThemesAreExactlyTheFoldersWhateverElseLiesThere) {
    testsupport::FuzzLoop loop("themescan", {"d ", "f ", "p ", "s ", ">", "default", "/", "//", "./", "\nd ", "\ns ",
                                             "s loop>loop", std::string(300, 'n')});
    loop.Run([](const std::string& listing) -> testsupport::FuzzVerdict {
        const testsupport::ThemeFolders folders;
        LayOut(listing);
        const testsupport::LogCapture log;
        const ui::ThemeManager scanned;
        std::string why = Breach(scanned);
        if (why.empty() && log.Count("ERROR") != 0) {
            why = "logged an error: " + log.All();
        }
        return {why, why.empty()};
    });
}

} // namespace
