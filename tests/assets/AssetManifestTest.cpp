// Loads every asset listed in tools/assets/manifest.txt with the media libraries the game uses
// and checks what the game relies on: picture sizes, theme fallbacks, collider records, sounds
// and fonts.
#include "ui/HUD.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both paths are relative, so the tests must run from the folder that holds tools and assets.
const std::string MANIFEST = "tools/assets/manifest.txt";
const std::string SPRITES = "assets/sprites";

// Each list holds one kind of line in file order. Themed paths are relative to a theme folder,
// while the other kinds are passed to the loaders as they stand.
struct Manifest {
    struct Picture {
        std::string path;
        int width = 0;
        int height = 0;
    };
    struct ColliderFile {
        std::string path;
        std::string picture; // themed path of the picture the collider belongs to
        int scale = 1;
    };
    std::vector<Picture> pictures;
    std::vector<std::string> themed;
    std::vector<ColliderFile> colliders;
    std::vector<std::string> music;
    std::vector<std::string> sounds;
    std::vector<std::string> fonts;
    // Whole lines that could not be read; one that fails only after its kind was recognised is
    // also in its own list.
    std::vector<std::string> malformed;
};

// Splits each line into a kind, a path and the numbers that kind needs. A manifest that cannot be
// opened gives empty lists, which the first test turns into failures.
Manifest ReadManifest() {
    Manifest manifest;
    std::ifstream in(MANIFEST);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string kind;
        std::string path;
        fields >> kind >> path;
        if (kind == "image") {
            Manifest::Picture picture;
            picture.path = path;
            // For "image a.png 16" the height cannot be read: it stays 0 and the stream is left
            // failed, which the check after the branches picks up.
            fields >> picture.width >> picture.height;
            manifest.pictures.push_back(picture);
        } else if (kind == "themed") {
            manifest.themed.push_back(path);
        } else if (kind == "collider") {
            Manifest::ColliderFile collider;
            collider.path = path;
            fields >> collider.picture >> collider.scale;
            manifest.colliders.push_back(collider);
        } else if (kind == "music") {
            manifest.music.push_back(path);
        } else if (kind == "sound") {
            manifest.sounds.push_back(path);
        } else if (kind == "font") {
            manifest.fonts.push_back(path);
        } else {
            manifest.malformed.push_back(line);
            // Skips the check below, which would store a line of unknown kind twice if its path
            // were missing too.
            continue;
        }
        // One check serves every kind, since a failed read stays on the stream: a missing path,
        // size or scale all end here.
        if (fields.fail() || path.empty()) {
            manifest.malformed.push_back(line);
        }
    }
    return manifest;
}

// The collider record as the game reads it: fields end at ';' or a line break.
struct ColliderRecord {
    bool box = false;
    double width = 0;
    double height = 0;
    bool trigger = false;
    double offsetX = 0;
    double offsetY = 0;
    bool feedback = false;
};

// Splits the text into non-empty fields and reads them in a fixed order.
// "circle;12;false;0;-4;true" has six fields and gives a width and height of 24 and an offset of
// 0, -4; a box has seven because its height follows its width. Any first field but "box" counts as
// a circle, and fields past the last one read are ignored. On false the record may be partly
// filled.
bool ParseCollider(const std::string& text, ColliderRecord& record) {
    std::vector<std::string> tokens;
    std::string token;
    // The added ';' ends the last field when the text does not end with a separator.
    for (char c : text + ";") {
        if (c == ';' || c == '\n' || c == '\r' || c == '\t') {
            // Drops empty fields, so a separator right before a line break does not shift the
            // fields after it.
            if (!token.empty()) {
                tokens.push_back(token);
            }
            token.clear();
        } else {
            token += c;
        }
    }
    record.box = !tokens.empty() && tokens[0] == "box";
    const size_t fields = record.box ? 7 : 6;
    if (tokens.size() < fields) {
        return false;
    }
    try {
        // Field 0 was the shape. Each read moves i on, so the order of these statements is the
        // order of the fields.
        size_t i = 1;
        record.width = std::stod(tokens[i++]);
        record.height = record.box ? std::stod(tokens[i++]) : record.width;
        if (!record.box) {
            record.width *= 2; // a circle's diameter
            record.height *= 2;
        }
        record.trigger = tokens[i++] == "true";
        record.offsetX = std::stod(tokens[i++]);
        record.offsetY = std::stod(tokens[i++]);
        record.feedback = tokens[i++] == "true";
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// A file that cannot be opened gives empty text, which ParseCollider then rejects for having no
// fields.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ThemeFolders() {
    std::vector<std::string> themes;
    if (fs::is_directory(SPRITES)) {
        for (const auto& entry : fs::directory_iterator(SPRITES)) {
            if (entry.is_directory()) {
                themes.push_back(entry.path().filename().string());
            }
        }
    }
    std::sort(themes.begin(), themes.end());
    return themes;
}

// Prefers the theme's own picture and otherwise names the default one without checking that it
// exists, so callers have to test the result.
std::string Resolve(const std::string& theme, const std::string& relative) {
    const std::string own = SPRITES + "/" + theme + "/" + relative;
    return fs::is_regular_file(own) ? own : SPRITES + "/default/" + relative;
}

// The media libraries are opened and the manifest read once for the whole suite; the tests share
// both and only read the manifest.
class AssetManifestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Decoding sounds needs an open mixer, not a sound card (the test main picks the dummy drivers).
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
        // IMG_Init returns a mask of the formats that are ready, so the PNG bit is tested, where
        // the other calls report success as 0.
        ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048), 0) << Mix_GetError();
        manifest = new Manifest(ReadManifest());
    }

    static void TearDownTestSuite() {
        // The pointer may still be null if an assertion ended the set-up early; deleting null does
        // nothing. The libraries then close in reverse order of opening.
        delete manifest;
        manifest = nullptr;
        Mix_CloseAudio();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }

    static Manifest* manifest;
};

Manifest* AssetManifestTest::manifest = nullptr;

TEST_F(AssetManifestTest, ListsEveryKindOfAssetInWellFormedLines) {
    // The message is evaluated only on failure, when the list has at least one line, so front() is
    // never called on an empty list.
    EXPECT_TRUE(manifest->malformed.empty()) << "first bad line: " << manifest->malformed.front();
    EXPECT_FALSE(manifest->pictures.empty());
    EXPECT_FALSE(manifest->themed.empty());
    // Exact counts: adding or removing a collider, tune, sound or font means changing its number
    // here. Pictures only need to be present, as another test compares them with the folder.
    EXPECT_EQ(manifest->colliders.size(), 4u);
    EXPECT_EQ(manifest->music.size(), 6u);
    EXPECT_EQ(manifest->sounds.size(), 10u);
    EXPECT_EQ(manifest->fonts.size(), 2u);
}

TEST_F(AssetManifestTest, PicturesLoadWithTheirListedSize) {
    for (const auto& picture : manifest->pictures) {
        SDL_Surface* surface = IMG_Load(picture.path.c_str());
        EXPECT_NE(surface, nullptr) << picture.path << ": " << IMG_GetError();
        if (surface) {
            EXPECT_EQ(surface->w, picture.width) << picture.path;
            EXPECT_EQ(surface->h, picture.height) << picture.path;
            SDL_FreeSurface(surface);
        }
    }
}

TEST_F(AssetManifestTest, EveryPictureShippedUnderAssetsIsListed) {
    std::set<std::string> listed;
    for (const auto& picture : manifest->pictures) {
        listed.insert(picture.path);
    }
    for (const auto& entry : fs::recursive_directory_iterator("assets")) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            // Starting at "assets" yields paths that begin as the listed ones must, and
            // generic_string keeps forward slashes on Windows too.
            EXPECT_EQ(listed.count(entry.path().generic_string()), 1u) << entry.path() << " is not in the manifest";
        }
    }
}

TEST_F(AssetManifestTest, AtLeastThreeThemesResolveEveryThemedPath) {
    const auto themes = ThemeFolders();
    EXPECT_GE(themes.size(), 3u);
    EXPECT_NE(std::find(themes.begin(), themes.end(), "default"), themes.end());
    for (const auto& theme : themes) {
        for (const auto& relative : manifest->themed) {
            EXPECT_TRUE(fs::is_regular_file(Resolve(theme, relative))) << theme << " cannot resolve " << relative;
        }
    }
}

TEST_F(AssetManifestTest, ThemesBeyondDefaultDrawTheirOwnRooms) {
    const std::vector<std::string> roomPictures = {
        "room/level_walls.png", "room/level_tiles.png", "room/door-all-closed.png", "room/door-all-open.png",
        "room/bossdoor-all-closed.png", "room/bossdoor-all-open.png", "room/decorations/crate.png",
        "room/decorations/empty.png", "room/decorations/empty_with_edge.png", "room/decorations/big_crack.png",
        "room/decorations/floor_2.png", "room/decorations/pressure_plate.png",
        "room/decorations/floor_spikes_anim_f3.png"};
    for (const auto& theme : ThemeFolders()) {
        for (const auto& relative : roomPictures) {
            // Looks in the theme's folder directly, because Resolve would hide a missing picture
            // behind the default one.
            EXPECT_TRUE(fs::is_regular_file(SPRITES + "/" + theme + "/" + relative)) << theme << " lacks " << relative;
        }
    }
}

TEST_F(AssetManifestTest, ColliderFilesDescribeSolidFeedbackShapesWithinTheirPicture) {
    for (const auto& collider : manifest->colliders) {
        ColliderRecord record;
        ASSERT_TRUE(ParseCollider(ReadFile(collider.path), record)) << collider.path;
        EXPECT_FALSE(record.trigger) << collider.path;
        EXPECT_TRUE(record.feedback) << collider.path;
        EXPECT_GT(record.width, 0) << collider.path;
        EXPECT_GT(record.height, 0) << collider.path;
        SDL_Surface* picture = IMG_Load((SPRITES + "/default/" + collider.picture).c_str());
        ASSERT_NE(picture, nullptr) << collider.picture;
        // Offsets are measured from the picture's centre, so half sizes are compared. A picture 32
        // wide at scale 2 reaches 32 each way: a collider 40 wide at offset 8 reaches 28 and fits,
        // one 50 wide reaches 33 and does not.
        const double halfWidth = picture->w * collider.scale / 2.0;
        const double halfHeight = picture->h * collider.scale / 2.0;
        SDL_FreeSurface(picture);
        EXPECT_LE(std::abs(record.offsetX) + record.width / 2, halfWidth) << collider.path;
        EXPECT_LE(std::abs(record.offsetY) + record.height / 2, halfHeight) << collider.path;
    }
}

TEST_F(AssetManifestTest, MusicAndSoundEffectsLoad) {
    for (const auto& path : manifest->music) {
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        EXPECT_NE(music, nullptr) << path << ": " << Mix_GetError();
        if (music) {
            // Loading alone would accept another format under the same file name; this checks that
            // the mixer recognised wave data.
            EXPECT_EQ(Mix_GetMusicType(music), MUS_WAV) << path;
            Mix_FreeMusic(music);
        }
    }
    for (const auto& path : manifest->sounds) {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        if (chunk) {
            EXPECT_GT(chunk->alen, 0u) << path;
            Mix_FreeChunk(chunk);
        }
    }
}

TEST_F(AssetManifestTest, FontsOpenAndRenderText) {
    for (const auto& path : manifest->fonts) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), 25);
        EXPECT_NE(font, nullptr) << path << ": " << TTF_GetError();
        if (font) {
            SDL_Surface* text = TTF_RenderText_Blended(font, "Level: 1", SDL_Color{255, 255, 255, 255});
            EXPECT_NE(text, nullptr) << path;
            if (text) {
                EXPECT_GT(text->w, 0);
                SDL_FreeSurface(text);
            }
            TTF_CloseFont(font);
        }
    }
}

// Every HUD number is drawn with the HUD's font, which the font library draws with its default
// figures: they must be lining ones, standing on the line at the height of the capitals, or a 1
// reads as an I and 3, 5, 7 and 9 hang below the line.
TEST_F(AssetManifestTest, TheHudFontDrawsLiningFigures) {
    for (const int size : {18, 25}) {
        TTF_Font* font = TTF_OpenFont(HUD::FONT, size);
        ASSERT_NE(font, nullptr) << HUD::FONT << ": " << TTF_GetError();
        int minX = 0;
        int maxX = 0;
        int bottom = 0;
        int capitalTop = 0;
        int advance = 0;
        // The H gives the height of the capitals above the baseline. The digits then overwrite
        // bottom but not capitalTop, which must last through the loop.
        ASSERT_EQ(TTF_GlyphMetrics(font, 'H', &minX, &maxX, &bottom, &capitalTop, &advance), 0);
        for (char digit = '0'; digit <= '9'; ++digit) {
            int top = 0;
            ASSERT_EQ(TTF_GlyphMetrics(font, static_cast<Uint16>(digit), &minX, &maxX, &bottom, &top, &advance), 0);
            // With capitals 20 high, a digit must reach at least 17 and may go at most 2 below the
            // baseline.
            EXPECT_GE(top, capitalTop * 0.85) << digit << " at size " << size << " is short of the capitals";
            EXPECT_GE(bottom, -capitalTop * 0.1) << digit << " at size " << size << " hangs below the line";
        }
        TTF_CloseFont(font);
    }
}

} // namespace
