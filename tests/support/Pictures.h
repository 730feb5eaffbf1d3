#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// Colours as 0xAARRGGBB, the format pictures are read back in.
constexpr std::uint32_t RED = 0xFFFF0000;
constexpr std::uint32_t GREEN = 0xFF00FF00;
constexpr std::uint32_t BLUE = 0xFF0000FF;
constexpr std::uint32_t YELLOW = 0xFFFFFF00;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
constexpr std::uint32_t BLACK = 0xFF000000;

// An inclusive pixel box; empty when nothing matched.
struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool Empty() const { return right < left; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool operator==(const Box& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    bool operator!=(const Box& other) const { return !(*this == other); }
};

inline void PrintTo(const Box& box, std::ostream* out) {
    if (box.Empty()) {
        *out << "empty box";
    } else {
        *out << "box (" << box.left << ", " << box.top << ") to (" << box.right << ", " << box.bottom << ")";
    }
}

// What a render target holds, read back pixel by pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const {
        return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
    }

    // How many pixels differ from those of a picture of the same size.
    int DifferingPixels(const Picture& other) const {
        int differing = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            differing += pixels[i] != other.pixels.at(i) ? 1 : 0;
        }
        return differing;
    }

    // The smallest box around every pixel for which `matches` holds.
    template <typename Predicate>
    Box BoxWhere(Predicate matches) const {
        Box box{width, height, -1, -1};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (matches(At(x, y))) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
            }
        }
        return box.Empty() ? Box{} : box;
    }
    // How many pixels inside `within` `matches` holds for.
    template <typename Predicate>
    int CountWhere(Predicate matches, const Box& within) const {
        int count = 0;
        for (int y = within.top; y <= within.bottom; ++y) {
            for (int x = within.left; x <= within.right; ++x) {
                count += matches(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
    Box BoxOf(std::uint32_t colour) const {
        return BoxWhere([colour](std::uint32_t pixel) { return pixel == colour; });
    }
    Box BoxOfAllBut(std::uint32_t background) const {
        return BoxWhere([background](std::uint32_t pixel) { return pixel != background; });
    }
    bool operator==(const Picture& other) const {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
    bool operator!=(const Picture& other) const { return !(*this == other); }
};

inline void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.width << " by " << picture.height << " picture, ";
    PrintTo(picture.BoxOfAllBut(BLACK), out);
    *out << " not black";
}

// Reads the texture (the window for null) as it stands; the window is the render target afterwards.
inline Picture ReadPicture(SDL_Renderer* renderer, SDL_Texture* target) {
    Picture picture;
    if (target) {
        SDL_QueryTexture(target, nullptr, nullptr, &picture.width, &picture.height);
    } else {
        SDL_GetRendererOutputSize(renderer, &picture.width, &picture.height);
    }
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    SDL_SetRenderTarget(renderer, target);
    const int failed = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.pixels.data(),
                                            picture.width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    if (failed != 0) {
        throw std::runtime_error(std::string("cannot read pixels: ") + SDL_GetError());
    }
    return picture;
}

// The folder for this test program's pictures, made on first use and removed at exit.
inline std::filesystem::path PictureFolder() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("quorl-test-pictures-" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

// A path in the picture folder that no earlier call gave, made from `name` and `extension`. The
// renderer keeps what it loaded, and what it failed to load, by path for the program's life, so
// a test that watches loading needs paths it has never seen, also when the tests run repeatedly.
inline std::string FreshPath(const std::string& name, const std::string& extension) {
    static int made = 0;
    return (PictureFolder() / (name + "-" + std::to_string(++made) + extension)).string();
}

// Writes a PNG of w by h pixels at `path`, each pixel the ARGB colour `colourAt` gives for it.
inline void SavePixels(const std::string& path, int w, int h,
                       const std::function<std::uint32_t(int x, int y)>& colourAt) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            static_cast<std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] = colourAt(x, y);
        }
    }
    const int failed = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (failed != 0) {
        throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
    }
}

// Writes a PNG of w by h pixels at `path` whose quarters have the given colours (top left, top
// right, bottom left, bottom right; the left half is w / 2 wide).
inline void SavePicture(const std::string& path, int w, int h, std::array<std::uint32_t, 4> quarters) {
    SavePixels(path, w, h, [w, h, &quarters](int x, int y) {
        return quarters[(y < h / 2 ? 0U : 2U) + (x < w / 2 ? 0U : 1U)];
    });
}

// Saves such a picture at a fresh path and returns the path.
inline std::string WritePicture(const std::string& name, int w, int h, std::array<std::uint32_t, 4> quarters) {
    const std::string path = FreshPath(name, ".png");
    SavePicture(path, w, h, quarters);
    return path;
}

inline std::string WritePicture(const std::string& name, int w, int h, std::uint32_t colour) {
    return WritePicture(name, w, h, {colour, colour, colour, colour});
}

} // namespace testsupport
