/*
 * Decodes pictures, uploads them as textures and, when camera images are not in RGBA8888, prepares
 * a quicker way to draw translucent ones. Load fills the texture map and inspects the pixels once,
 * storing under the same path an opaque share, an engine blend or neither. DrawPixelForPixel and
 * ExactlyBlendedArea then look that choice up, so a path must have gone through Load before they
 * can find it. The blends share one pixel buffer and one helper thread.
 */
#include "PictureCache.h"

#include "quorl/Debug.h"
#include "quorl/FileUtilities.h"

#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace quorl {
namespace {

// The side of the squares a picture's translucent pixels are looked for in.
constexpr int PART_SIDE = 16;

// Smaller translucent pictures keep the library's exact blend: it costs them little, while the
// engine's own reads the image back and writes it again.
constexpr std::size_t LEAST_AREA_BLENDED_BY_THE_ENGINE = 128 * 128;

// Row by row, the runs of neighbouring squares of a locked ARGB8888 surface that hold a translucent pixel.
std::vector<SDL_Rect> TranslucentParts(const SDL_Surface* argb) {
    std::vector<SDL_Rect> parts;
    for (int top = 0; top < argb->h; top += PART_SIDE) {
        const int height = std::min(PART_SIDE, argb->h - top);
        // Reset for each row of squares, so that a run cannot continue one from the row above.
        bool extending = false;
        for (int left = 0; left < argb->w; left += PART_SIDE) {
            const int width = std::min(PART_SIDE, argb->w - left);
            bool translucent = false;
            for (int y = top; y < top + height && !translucent; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
                translucent = std::any_of(row + left, row + left + width, IsTranslucent);
            }
            // A picture 40 pixels wide has squares of 16, 16 and 8; if the last two hold
            // translucent pixels, they become one part at left 16 with width 24.
            if (translucent && extending) {
                parts.back().w += width;
            } else if (translucent) {
                parts.push_back({left, top, width, height});
            }
            extending = translucent;
        }
    }
    return parts;
}

} // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, Uint32 imageFormat) : renderer(renderer), imageFormat(imageFormat) {}

TextureEntry& PictureCache::Load(const std::string& path) {
    if (const auto found = textures.find(path); found != textures.end()) {
        return found->second;
    }
    const std::string reason = io::RefusalToLoad(path);
    const std::unique_ptr<SDL_Surface, SDLDeleter> picture(reason.empty() ? IMG_Load(path.c_str()) : nullptr);
    TextureEntry texture = picture ? TextureFromSurface(renderer, picture.get(), imageFormat) : nullptr;
    if (texture) {
        QUORL_LOG("Loading sprite: " + path);
        ShareOutOpaquePixels(path, picture.get());
    } else {
        QUORL_LOG_ERROR("Cannot find sprite: " + path + "... (" + (reason.empty() ? IMG_GetError() : reason) + ")");
    }
    // A null texture is stored too, so callers must test the entry. Map references stay valid
    // while other paths are added.
    return textures.emplace(path, std::move(texture)).first->second;
}

void PictureCache::ShareOutOpaquePixels(const std::string& path, SDL_Surface* picture) {
    // Only where translucent pictures are kept in RGBA8888 for the exact blend.
    if (imageFormat == SDL_PIXELFORMAT_RGBA8888) {
        return;
    }
    const std::unique_ptr<SDL_Surface, SDLDeleter> argb(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || SDL_LockSurface(argb.get()) != 0) {
        return;
    }
    OpaqueShare share;
    share.translucentParts = TranslucentParts(argb.get());
    for (const SDL_Rect& part : share.translucentParts) {
        share.translucentArea += static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h);
    }
    // Two copies in place of one pay only while the exact blend is left with at most half the picture.
    const std::size_t area = static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h);
    // A 64 by 64 picture has 4096 pixels: eight full squares cover 2048 and still pay, nine do
    // not.
    const bool pays = !share.translucentParts.empty() && share.translucentArea * 2 <= area;
    if (pays) {
        for (int y = 0; y < argb->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
            std::replace_if(row, row + argb->w, IsTranslucent, Uint32{0});
        }
    }
    // The pixels are finished here, and the surface must be unlocked before SDL reads it for the
    // texture.
    SDL_UnlockSurface(argb.get());
    if (pays) {
        share.texture.reset(SDL_CreateTextureFromSurface(renderer, argb.get()));
        if (share.texture) {
            opaqueShares.emplace(path, std::move(share));
        }
    } else if (!share.translucentParts.empty() && area >= LEAST_AREA_BLENDED_BY_THE_ENGINE) {
        // This reads the untouched picture, not the ARGB copy. Without a blend the path gets no
        // entry and DrawPixelForPixel returns false.
        if (std::optional<ExactBlend> blend = ExactBlend::Of(picture, imageFormat)) {
            exactBlends.emplace(path, std::move(*blend));
        }
    }
}

bool PictureCache::DrawPixelForPixel(const std::string& path, SDL_Texture* texture, const SDL_Rect& destination) {
    if (const auto share = opaqueShares.find(path); share != opaqueShares.end()) {
        SDL_RenderCopy(renderer, share->second.texture.get(), nullptr, &destination);
        // Parts are in picture coordinates: with the destination at (100, 50), a part at (16, 0)
        // lands at (116, 50).
        for (const SDL_Rect& part : share->second.translucentParts) {
            const SDL_Rect placed{destination.x + part.x, destination.y + part.y, part.w, part.h};
            SDL_RenderCopy(renderer, texture, &part, &placed);
        }
        return true;
    }
    const auto blend = exactBlends.find(path);
    return blend != exactBlends.end() && blend->second.Draw(renderer, destination, blendedPixels, blendHelper);
}

std::size_t PictureCache::ExactlyBlendedArea(const std::string& path) const {
    if (const auto share = opaqueShares.find(path); share != opaqueShares.end()) {
        return share->second.translucentArea;
    }
    // The engine blends these itself, which leaves the library nothing to blend.
    if (exactBlends.count(path) != 0) {
        return 0;
    }
    const auto found = textures.find(path);
    // A failed load leaves an entry with no texture, so both the entry and its pointer are checked
    // before the query.
    if (found == textures.end() || !found->second || imageFormat == SDL_PIXELFORMAT_RGBA8888) {
        return 0;
    }
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    int width = 0;
    int height = 0;
    SDL_QueryTexture(found->second.get(), &format, nullptr, &width, &height);
    return format == SDL_PIXELFORMAT_RGBA8888 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0;
}

} // namespace quorl
