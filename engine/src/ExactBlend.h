#pragma once

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace quorl {

class JobThread;

// A translucent picture that the engine blends into camera images itself, to the last bit as the
// library's exact blend does but many times faster: the library goes through its generic format
// code pixel by pixel, which costs a window-sized picture over 10 ms a frame under the software
// renderer. Only for images the software renderer keeps in memory, which can be read and written.
class ExactBlend {
public:
    // Of a picture, for images in `format` (32 bits, 8 of them a channel); none where the picture
    // cannot be converted to it.
    static std::optional<ExactBlend> Of(SDL_Surface* picture, Uint32 format);

    // Blends the whole picture, placed at `destination`, into the renderer's current target, where
    // it lies within it, a band of rows at a time: this thread reads bands back and writes them,
    // and `helper` shares the blending. False, with nothing drawn, where the target is not an image
    // of this blend's format or cannot be read or written; `scratch` holds the bands in flight.
    bool Draw(SDL_Renderer* renderer, const SDL_Rect& destination, std::vector<Uint8>& scratch,
              JobThread& helper) const;

private:
    ExactBlend() = default;

    // The picture's bytes in the image format's order, row after row, where a row that repeats the
    // one above it is kept once: pictures scaled up from a smaller one repeat each row, and each
    // byte fewer to fetch is time saved on the blend, which waits on memory.
    std::vector<Uint8> pixels;
    // Where in `pixels` each of the picture's rows starts.
    std::vector<std::size_t> rowStarts;
    int width = 0;
    int height = 0;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    // Which of a pixel's four bytes holds its alpha.
    std::size_t alphaByte = 0;
};

} // namespace quorl
