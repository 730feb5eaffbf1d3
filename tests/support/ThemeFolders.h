#pragma once

#include "TempFolder.h"

#include "GameManager.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// Runs a test inside a fresh temporary working directory, where it lays out its own
// "assets/sprites" tree; puts back the old directory and the "default" theme afterwards. The game's
// theme look-ups are forgotten whenever the tree changes, as the game never changes it.
class ThemeFolders {
public:
    ThemeFolders() : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(root.Path());
        ForgetLookups();
    }
    ~ThemeFolders() {
        std::filesystem::current_path(previous);
        GameManager::Instance()->GetThemeManager().SetTheme("default");
        ForgetLookups();
    }
    ThemeFolders(const ThemeFolders&) = delete;
    ThemeFolders& operator=(const ThemeFolders&) = delete;

    // Creates a theme folder, with no files.
    static void AddTheme(const std::string& theme) {
        std::filesystem::create_directories("assets/sprites/" + theme);
        ForgetLookups();
    }
    // Writes a file under a theme folder, creating the folders on the way.
    static void AddFile(const std::string& theme, const std::string& relativePath, const std::string& content = "") {
        const std::filesystem::path path = "assets/sprites/" + theme + "/" + relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        ForgetLookups();
    }
    // For a test that changes the tree by other means between look-ups.
    static void ForgetLookups() { GameManager::Instance()->GetThemeManager().ForgetLookups(); }

private:
    TempFolder root;
    std::filesystem::path previous;
};

} // namespace testsupport
