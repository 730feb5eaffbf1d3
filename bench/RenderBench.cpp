// Drawing benchmark: the engine drawing a room-like scene through one full-window camera,
// against a bare SDL2 loop that draws the same textures at the same places through one target
// texture in the format of the engine's camera image. Prints both per-frame times and their ratio,
// and proves the pixels the same as those of the bare loop drawing through an RGBA8888 target.
//
// usage: RenderBench [frames]   (SDL_VIDEODRIVER=dummy for the software renderer)

#include "BenchFigures.h"

#include "quorl/Camera.h"
#include "quorl/Engine.h"
#include "quorl/GameObject.h"
#include "quorl/Renderer.h"
#include "quorl/Sprite.h"
#include "quorl/Text.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using quorl::Point;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int ROUNDS = 5;

struct PlacedSprite {
    std::string picture;
    Point position;
    int layer;
    int orderInLayer;
    bool flipX;
};

struct PlacedText {
    std::string content;
    Point position;
    double width;
    int size;
    quorl::Color color;
};

// A picture with a border and a diagonal, so that placement and mirroring show, partly transparent.
std::string MakePicture(const std::filesystem::path& folder, const std::string& name, int w, int h, Uint32 fill,
                        bool transparentCorners) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Uint32 pixel = fill;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1 || x * h == y * w) {
                pixel = 0xFF202020;
            }
            if (transparentCorners && (x + y < w / 4 || (w - x) + (h - y) < w / 4)) {
                pixel = 0x00000000;
            }
            static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] = pixel;
        }
    }
    const std::string path = (folder / (name + ".png")).string();
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

// 300 sprites on layers 0 to 4 and 20 texts, laid out like a room with its HUD.
void BuildRoom(const std::filesystem::path& folder, std::vector<PlacedSprite>& sprites,
               std::vector<PlacedText>& texts) {
    const std::string background = MakePicture(folder, "background", WIDTH, HEIGHT, 0xFF301818, false);
    const std::string floor = MakePicture(folder, "floor", 32, 32, 0xFF705040, false);
    const std::string wall = MakePicture(folder, "wall", 32, 32, 0xFF505060, false);
    const std::string door = MakePicture(folder, "door", 32, 48, 0xFF805020, false);
    const std::string knight = MakePicture(folder, "knight", 32, 32, 0xFFC0C0D0, true);
    const std::string slime = MakePicture(folder, "slime", 24, 24, 0xFF40C040, true);
    const std::string potion = MakePicture(folder, "potion", 16, 16, 0xFFC02040, true);
    const std::string panel = MakePicture(folder, "panel", 240, 200, 0xFF202030, false);
    const std::string icon = MakePicture(folder, "icon", 24, 24, 0xFFE0C040, true);

    sprites.push_back({background, {WIDTH / 2.0, HEIGHT / 2.0}, 0, 0, false});
    sprites.push_back({panel, {1150, 110}, 0, 1, false});
    // 13 by 13 tiles: a wall ring round a floor.
    const Point roomCorner{448, 168};
    for (int row = 0; row < 13; ++row) {
        for (int column = 0; column < 13; ++column) {
            const bool edge = row == 0 || column == 0 || row == 12 || column == 12;
            sprites.push_back(
                {edge ? wall : floor, {roomCorner.x + column * 32, roomCorner.y + row * 32}, 1, edge ? 1 : 0, false});
        }
    }
    for (int i = 0; i < 4; ++i) {
        sprites.push_back({door, {roomCorner.x + 192 + (i % 2) * 100, roomCorner.y + (i / 2) * 384}, 2, 0, false});
    }
    // Characters, enemies and items: 100 on layer 3, half of them mirrored. Overlapping sprites get
    // orders of their own, since equal orders have no defined drawing order.
    for (int i = 0; i < 100; ++i) {
        const std::string& picture = i % 3 == 0 ? knight : (i % 3 == 1 ? slime : potion);
        sprites.push_back({picture, {roomCorner.x + 20 + (i * 37) % 360, roomCorner.y + 20 + (i * 53) % 360}, 3, i,
                           i % 2 == 0});
    }
    // HUD icons.
    for (int i = 0; i < 25; ++i) {
        sprites.push_back({icon, {1060 + (i % 2) * 150.0, 30 + (i / 2) * 14.0}, 4, i, false});
    }
    for (int i = 0; i < 20; ++i) {
        texts.push_back({"Stat " + std::to_string(i) + ": " + std::to_string(100 - i * 3),
                         {1080 + (i % 2) * 150.0, 20 + (i / 2) * 14.0},
                         120,
                         12 + i % 3 * 2,
                         quorl::Color::_white});
    }
}

double MillisecondsPerFrame(int frames, const std::function<void()>& frame) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::milli>(elapsed).count() / frames;
}

// The bare loop's textures and places, taken from the same picture files and the same fonts.
struct BareFrame {
    struct Draw {
        SDL_Texture* texture;
        SDL_Rect destination;
        SDL_RendererFlip flip;
    };
    std::vector<Draw> draws;
    std::map<std::string, SDL_Texture*> pictures;
    std::vector<SDL_Texture*> textTextures;
    SDL_Texture* target = nullptr;
};

BareFrame PrepareBare(SDL_Renderer* sdl, quorl::Renderer& renderer, std::vector<PlacedSprite> sprites,
                      const std::vector<PlacedText>& texts, Uint32 targetFormat) {
    BareFrame bare;
    bare.target = SDL_CreateTexture(sdl, targetFormat, SDL_TEXTUREACCESS_TARGET, WIDTH, HEIGHT);
    std::stable_sort(sprites.begin(), sprites.end(), [](const PlacedSprite& a, const PlacedSprite& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.orderInLayer < b.orderInLayer;
    });
    // Texts come after the sprites of their layer; all of them are on the top layer.
    for (const PlacedSprite& sprite : sprites) {
        SDL_Texture*& texture = bare.pictures[sprite.picture];
        if (!texture) {
            texture = IMG_LoadTexture(sdl, sprite.picture.c_str());
        }
        int w = 0;
        int h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        bare.draws.push_back(
            {texture,
             {static_cast<int>(sprite.position.x) - w / 2, static_cast<int>(sprite.position.y) - h / 2, w, h},
             sprite.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE});
    }
    for (const PlacedText& text : texts) {
        TTF_Font* font = renderer.LoadFont("", text.size).get();
        TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
        SDL_Surface* surface = TTF_RenderText_Blended_Wrapped(font, text.content.c_str(),
                                                              quorl::Renderer::TransformColorToSDLColor(text.color),
                                                              static_cast<Uint32>(text.width));
        // Anti-aliased edges blend exactly from an RGBA8888 texture, as the engine draws them.
        if (targetFormat != SDL_PIXELFORMAT_RGBA8888) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0);
            SDL_FreeSurface(surface);
            surface = converted;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, surface);
        bare.draws.push_back(
            {texture,
             {static_cast<int>(text.position.x), static_cast<int>(text.position.y), surface->w, surface->h},
             SDL_FLIP_NONE});
        bare.textTextures.push_back(texture);
        SDL_FreeSurface(surface);
    }
    return bare;
}

// A frame as a plain SDL2 program draws it: clear the window (its contents are undefined after a
// present), draw into the target texture, copy that into the window, present.
void DrawBare(SDL_Renderer* sdl, const BareFrame& bare) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderTarget(sdl, bare.target);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const BareFrame::Draw& draw : bare.draws) {
        if (draw.flip == SDL_FLIP_NONE) {
            SDL_RenderCopy(sdl, draw.texture, nullptr, &draw.destination);
        } else {
            SDL_RenderCopyEx(sdl, draw.texture, nullptr, &draw.destination, 0.0, nullptr, draw.flip);
        }
    }
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_RenderCopy(sdl, bare.target, nullptr, nullptr);
    SDL_RenderPresent(sdl);
}

void ReleaseBare(const BareFrame& bare) {
    for (SDL_Texture* texture : bare.textTextures) {
        SDL_DestroyTexture(texture);
    }
    for (const auto& [path, texture] : bare.pictures) {
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyTexture(bare.target);
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    quorl::Engine& engine = quorl::Engine::Instance();
    engine.Init({"Render bench", WIDTH, HEIGHT, false});
    quorl::Renderer& renderer = *engine.Renderer();
    SDL_Renderer* sdl = renderer.SDLRenderer();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quorl-render-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<PlacedSprite> sprites;
    std::vector<PlacedText> texts;
    BuildRoom(folder, sprites, texts);

    auto scene = std::make_shared<quorl::Scene>();
    engine.PushScene(scene);
    scene->Contents().push_back(std::make_shared<quorl::Camera>("Main camera", 0, quorl::Color::_black, WIDTH, HEIGHT));
    for (const PlacedSprite& placed : sprites) {
        auto object = quorl::GameObject::Create_ComponentsFirst<quorl::GameObject>(
            {std::make_shared<quorl::Sprite>(placed.picture, placed.flipX, false, 0, placed.orderInLayer)}, "sprite",
            "Untagged", placed.layer);
        object->Transform().position = placed.position;
        scene->Contents().push_back(object);
    }
    for (const PlacedText& placed : texts) {
        auto text = std::make_shared<quorl::Text>("text", "HUD", 4, placed.width, 20, placed.content, "", placed.size,
                                                  quorl::Alignment::left, placed.color);
        text->Transform().position = placed.position;
        scene->Contents().push_back(text);
    }
    // The engine draws once so that its camera image exists; the bare loop draws in its format.
    engine.Render();
    const std::vector<Uint32> enginePicture = bench::WindowPixels(sdl);
    Uint32 cameraFormat = SDL_PIXELFORMAT_UNKNOWN;
    SDL_QueryTexture(
        renderer.CreateOrGetTextureForCamera(std::dynamic_pointer_cast<quorl::Camera>(scene->Contents().front())).get(),
        &cameraFormat, nullptr, nullptr, nullptr);
    const BareFrame bare = PrepareBare(sdl, renderer, sprites, texts, cameraFormat);
    const BareFrame reference = PrepareBare(sdl, renderer, sprites, texts, SDL_PIXELFORMAT_RGBA8888);

    // The pictures are compared before anything is timed.
    DrawBare(sdl, bare);
    const long differing = bench::CountDiffering(enginePicture, bench::WindowPixels(sdl));
    DrawBare(sdl, reference);
    const long differingFromReference = bench::CountDiffering(enginePicture, bench::WindowPixels(sdl));

    // Alternating rounds; the best round of each counts, the least disturbed by the machine.
    double engineBest = 1e9;
    double bareBest = 1e9;
    double referenceBest = 1e9;
    for (int round = 0; round < ROUNDS; ++round) {
        engineBest = std::min(engineBest, MillisecondsPerFrame(frames, [&engine] { engine.Render(); }));
        bareBest = std::min(bareBest, MillisecondsPerFrame(frames, [sdl, &bare] { DrawBare(sdl, bare); }));
        referenceBest =
            std::min(referenceBest, MillisecondsPerFrame(frames, [sdl, &reference] { DrawBare(sdl, reference); }));
    }

    std::printf("renderer: %s; %zu sprites, %zu texts, %d frames x %d rounds\n", info.name, sprites.size(),
                texts.size(), frames, ROUNDS);
    std::printf("camera image format: %s\n", SDL_GetPixelFormatName(cameraFormat));
    std::printf("pixels differing between engine and bare loop: %ld\n", differing);
    std::printf("pixels differing between engine and bare loop through RGBA8888: %ld\n", differingFromReference);
    std::printf("engine: %.3f ms/frame\n", engineBest);
    std::printf("bare:   %.3f ms/frame\n", bareBest);
    std::printf("bare through RGBA8888: %.3f ms/frame\n", referenceBest);
    std::printf("ratio:  %.3f (goal 1.3 or below)\n", engineBest / bareBest);

    ReleaseBare(bare);
    ReleaseBare(reference);
    std::filesystem::remove_all(folder);
    return 0;
}
