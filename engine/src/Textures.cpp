/*
 * Turns surfaces into textures, converting to RGBA8888 only where translucent pixels would
 * otherwise blend differently. TextureFromTextSurface adds warnings and the size to what
 * TextureFromSurface makes, which in turn scans the pixels when the camera image format calls for
 * it. Converted copies are freed on return, while a surface passed as a plain pointer stays the
 * caller's.
 */
#include "Textures.h"

#include "quorl/Debug.h"

#include <algorithm>

namespace quorl {

// Alpha is the top byte: 0x80FF0000 gives 128 and is translucent, 0xFFFF0000 gives 255 and is not.
bool IsTranslucent(Uint32 argb) {
    const Uint32 alpha = argb >> 24;
    return alpha != 0 && alpha != 255;
}

bool HasTranslucentPixels(SDL_Surface* surface) {
    const std::unique_ptr<SDL_Surface, SDLDeleter> argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    // A failure counts as translucent, which costs at most a needless conversion.
    if (!argb || SDL_LockSurface(argb.get()) != 0) {
        return true;
    }
    bool translucent = false;
    for (int y = 0; y < argb->h && !translucent; ++y) {
        // The pitch is in bytes and may exceed the row's pixels, so the step is made before the
        // cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        translucent = std::any_of(row, row + argb->w, IsTranslucent);
    }
    SDL_UnlockSurface(argb.get());
    return translucent;
}

TextureEntry TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface, Uint32 imageFormat) {
    if (imageFormat == SDL_PIXELFORMAT_RGBA8888 || !HasTranslucentPixels(surface)) {
        return TextureEntry(SDL_CreateTextureFromSurface(renderer, surface));
    }
    // A picture in RGBA8888 takes the library's exact blend into the camera image; its shortcut
    // for pictures in the image's own format rounds translucent pixels differently.
    const std::unique_ptr<SDL_Surface, SDLDeleter> rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0));
    return TextureEntry(rgba ? SDL_CreateTextureFromSurface(renderer, rgba.get()) : nullptr);
}

SizedTexture TextureFromTextSurface(SDL_Renderer* renderer, std::unique_ptr<SDL_Surface, SDLDeleter> surface,
                                    Uint32 imageFormat) {
    SizedTexture image;
    if (!surface) {
        QUORL_LOG_WARNING("Could not render text to surface");
        return image;
    }
    image.texture = TextureFromSurface(renderer, surface.get(), imageFormat);
    if (!image.texture) {
        QUORL_LOG_WARNING("Could not create texture from surface");
        return image;
    }
    SDL_QueryTexture(image.texture.get(), nullptr, nullptr, &image.width, &image.height);
    return image;
}

} // namespace quorl
