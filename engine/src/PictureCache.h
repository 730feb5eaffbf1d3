#pragma once

#include "ExactBlend.h"
#include "JobThread.h"
#include "Textures.h"

#include <SDL.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace quorl {

// The pictures sprites name, loaded once per path (a failed load is remembered as an empty entry
// and never tried again), and under the software renderer what draws them quickly to the same
// pixels: an opaque share for a picture with few translucent pixels, the engine's own blend for a
// large translucent one.
class PictureCache {
public:
    // For camera images in `imageFormat`.
    PictureCache(SDL_Renderer* renderer, Uint32 imageFormat);

    TextureEntry& Load(const std::string& path);
    // Draws the loaded picture of `path`, whose texture is `texture`, pixel for pixel at
    // `destination` the quick way; false, with nothing drawn, where it has none.
    bool DrawPixelForPixel(const std::string& path, SDL_Texture* texture, const SDL_Rect& destination);
    // How many pixels of the picture, drawn pixel for pixel, the library blends its exact and slow way.
    std::size_t ExactlyBlendedArea(const std::string& path) const;

private:
    // Of a picture whose translucent pixels lie in a small part of it: the picture with them cleared,
    // in the camera images' own format, and the parts (runs of squares) that hold them. The cleared
    // picture goes the fast way and only those parts of the whole picture the exact way over it; as
    // every pixel is left alone by one of the two, the sum is what the whole picture alone draws.
    struct OpaqueShare {
        TextureEntry texture;
        std::vector<SDL_Rect> translucentParts;
        std::size_t translucentArea = 0;
    };
    // Made for the picture at `path` where it pays, or else its own blend where it is large;
    // nothing is kept where neither is made.
    void ShareOutOpaquePixels(const std::string& path, SDL_Surface* picture);

    SDL_Renderer* renderer;
    Uint32 imageFormat;
    std::map<std::string, TextureEntry> textures;
    std::map<std::string, OpaqueShare> opaqueShares;
    // Of translucent pictures too large for the library's exact blend, what the engine blends itself.
    std::map<std::string, ExactBlend> exactBlends;
    // The pixels those blends read back and write, kept from frame to frame, and the thread that
    // blends them beside the renderer's.
    std::vector<Uint8> blendedPixels;
    JobThread blendHelper;
};

} // namespace quorl
