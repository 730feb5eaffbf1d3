#pragma once

#include "quorl/SDLDeleter.h"

#include <SDL.h>

#include <memory>

// Textures of pictures and rendered texts, made so that they blend into camera images as they
// would into RGBA8888 ones.

namespace quorl {

using TextureEntry = std::unique_ptr<SDL_Texture, SDLDeleter>;

// A texture with its size in pixels.
struct SizedTexture {
    TextureEntry texture;
    int width = 0;
    int height = 0;
};

// Whether an ARGB8888 pixel is neither fully clear nor fully opaque.
bool IsTranslucent(Uint32 argb);
// Whether any pixel is neither fully clear nor fully opaque; true when that cannot be read.
bool HasTranslucentPixels(SDL_Surface* surface);

// Pictures and texts alike; those with translucent pixels in RGBA8888 where camera images are in
// `imageFormat`, another one, so that they blend into them as they would into RGBA8888 images.
TextureEntry TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface, Uint32 imageFormat);
// The rendered text's surface made into such a texture; empty, after a warning, when there is no
// surface or no texture can be made from it.
SizedTexture TextureFromTextSurface(SDL_Renderer* renderer, std::unique_ptr<SDL_Surface, SDLDeleter> surface,
                                    Uint32 imageFormat);

} // namespace quorl
