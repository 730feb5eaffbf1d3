#include "CameraImages.h"

#include "Pixels.h"

#include "quorl/Camera.h"
#include "quorl/Debug.h"

namespace quorl {
namespace {

// The software renderer blends pictures into a target of its own first format with alpha (the
// one pictures are loaded in) straight, and into any other through a far slower per-pixel
// conversion; both keep 8 bits a channel, so what is drawn stays the same. Other renderers keep
// RGBA8888.
Uint32 FormatFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) {
        return SDL_PIXELFORMAT_RGBA8888;
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 format = info.texture_formats[i];
        if (!SDL_ISPIXELFORMAT_FOURCC(format) && SDL_ISPIXELFORMAT_ALPHA(format) && SDL_BITSPERPIXEL(format) == 32) {
            return format;
        }
    }
    return SDL_PIXELFORMAT_RGBA8888;
}

} // namespace

CameraImages::CameraImages(SDL_Renderer* renderer) : renderer(renderer), format(FormatFor(renderer)) {}

TextureEntry& CameraImages::For(const std::shared_ptr<Camera>& camera, SDL_Window* window) {
    if (const auto found = images.find(camera); found != images.end()) {
        return found->second;
    }
    int width = 0;
    int height = 0;
    if (camera->Target()) {
        width = ToPixelOrZero(camera->AspectWidth());
        height = ToPixelOrZero(camera->AspectHeight());
    } else {
        SDL_GetWindowSize(window, &width, &height);
    }
    // The library's shortcut keeps a translucent background's alpha under opaque pictures: such an
    // image takes a format that no picture is in, so that every picture goes the exact way.
    Uint32 imageFormat = format;
    if (imageFormat != SDL_PIXELFORMAT_RGBA8888 && camera->BackgroundColor().A() < 1.0) {
        imageFormat = SDL_PIXELFORMAT_BGRA8888;
    }
    // Every camera pass clears its image first, so a spare one shows nothing of its last camera.
    TextureEntry texture = SpareImage(imageFormat, width, height);
    if (texture) {
        QUORL_LOG("Reusing render target for camera");
    } else {
        texture.reset(SDL_CreateTexture(renderer, imageFormat, SDL_TEXTUREACCESS_TARGET, width, height));
        QUORL_LOG("Creating new render target for camera");
    }
    return images.emplace(camera, std::move(texture)).first->second;
}

void CameraImages::SpareImagesOfGoneCameras() {
    // Enough for the cameras of a floor (its view and its minimap); each may be a window-sized image.
    constexpr std::size_t MOST_SPARES = 2;
    for (auto entry = images.begin(); entry != images.end();) {
        if (!entry->first.expired()) {
            ++entry;
            continue;
        }
        if (entry->second) {
            spares.push_back(std::move(entry->second));
        }
        entry = images.erase(entry);
    }
    if (spares.size() > MOST_SPARES) {
        spares.erase(spares.begin(), spares.end() - MOST_SPARES);
    }
}

TextureEntry CameraImages::SpareImage(Uint32 imageFormat, int width, int height) {
    for (auto spare = spares.begin(); spare != spares.end(); ++spare) {
        Uint32 spareFormat = 0;
        int spareWidth = 0;
        int spareHeight = 0;
        SDL_QueryTexture(spare->get(), &spareFormat, nullptr, &spareWidth, &spareHeight);
        if (spareFormat == imageFormat && spareWidth == width && spareHeight == height) {
            TextureEntry taken = std::move(*spare);
            spares.erase(spare);
            return taken;
        }
    }
    return nullptr;
}

} // namespace quorl
