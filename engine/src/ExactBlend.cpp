#include "ExactBlend.h"

#include "quorl/SDLDeleter.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace quorl {
namespace {

constexpr std::size_t BYTES_PER_PIXEL = 4;

// The library's exact blend of one byte towards `s` at alpha `a`: d + (s - d) * a / 255 truncated
// toward zero for a colour, a + d - a * d / 255 for an alpha (whose s is full). Both are
// (s * a + d * (255 - a)) / 255, rounded down where the colour rises and up where it falls and for
// the alpha: `roundUp` is 254 for an alpha byte, 0 for a colour. Kept to 16 bits, so that the
// compiler blends many bytes at once.
inline Uint8 BlendByte(Uint8 s, Uint8 a, Uint8 d, Uint8 roundUp) {
    const auto sum = static_cast<std::uint16_t>(s * a + d * (255 - a) + (s < d ? 254 : roundUp));
    // sum / 255, exact for every sum below 65536.
    return static_cast<Uint8>(static_cast<std::uint16_t>(sum + 1 + (sum >> 8)) >> 8);
}

void BlendRow(const Uint8* __restrict colours, const Uint8* __restrict alphas, Uint8* __restrict image,
              std::size_t bytes, std::size_t alphaByte) {
    // Blocks of a fixed length, which the compiler turns into vector code; what is left byte by byte.
    constexpr std::size_t BLOCK = 32;
    Uint8 roundUp[BLOCK];
    for (std::size_t i = 0; i < BLOCK; ++i) {
        roundUp[i] = i % BYTES_PER_PIXEL == alphaByte ? 254 : 0;
    }
    std::size_t at = 0;
    for (; at + BLOCK <= bytes; at += BLOCK) {
        for (std::size_t i = 0; i < BLOCK; ++i) {
            image[at + i] = BlendByte(colours[at + i], alphas[at + i], image[at + i], roundUp[i]);
        }
    }
    for (std::size_t i = 0; at < bytes; ++at, ++i) {
        image[at] = BlendByte(colours[at], alphas[at], image[at], roundUp[i]);
    }
}

// Which byte of a pixel in memory the alpha mask covers, on either byte order.
std::size_t AlphaByteOf(Uint32 format) {
    int bits = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
    SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alpha);
    Uint8 bytes[BYTES_PER_PIXEL];
    std::memcpy(bytes, &alpha, sizeof bytes);
    std::size_t index = 0;
    while (index + 1 < BYTES_PER_PIXEL && bytes[index] != 0xFF) {
        ++index;
    }
    return index;
}

} // namespace

std::optional<ExactBlend> ExactBlend::Of(SDL_Surface* picture, Uint32 format) {
    if (SDL_BITSPERPIXEL(format) != 32 || !SDL_ISPIXELFORMAT_ALPHA(format)) {
        return std::nullopt;
    }
    const std::unique_ptr<SDL_Surface, SDLDeleter> converted(SDL_ConvertSurfaceFormat(picture, format, 0));
    if (!converted || SDL_LockSurface(converted.get()) != 0) {
        return std::nullopt;
    }
    ExactBlend blend;
    blend.width = converted->w;
    blend.height = converted->h;
    blend.format = format;
    blend.alphaByte = AlphaByteOf(format);
    const std::size_t rowBytes = static_cast<std::size_t>(converted->w) * BYTES_PER_PIXEL;
    const auto pitch = static_cast<std::size_t>(converted->pitch);
    blend.colours.resize(rowBytes * static_cast<std::size_t>(converted->h));
    blend.alphas.resize(blend.colours.size());
    for (std::size_t row = 0; row < static_cast<std::size_t>(converted->h); ++row) {
        const auto* from = static_cast<const Uint8*>(converted->pixels) + row * pitch;
        Uint8* colours = blend.colours.data() + row * rowBytes;
        Uint8* alphas = blend.alphas.data() + row * rowBytes;
        for (std::size_t pixel = 0; pixel < rowBytes; pixel += BYTES_PER_PIXEL) {
            std::memcpy(colours + pixel, from + pixel, BYTES_PER_PIXEL);
            std::memset(alphas + pixel, from[pixel + blend.alphaByte], BYTES_PER_PIXEL);
            colours[pixel + blend.alphaByte] = 0xFF;
        }
    }
    SDL_UnlockSurface(converted.get());
    return blend;
}

bool ExactBlend::Draw(SDL_Renderer* renderer, const SDL_Rect& destination, std::vector<Uint8>& scratch) const {
    SDL_Texture* image = SDL_GetRenderTarget(renderer);
    Uint32 imageFormat = SDL_PIXELFORMAT_UNKNOWN;
    SDL_Rect whole{0, 0, 0, 0};
    if (!image || SDL_QueryTexture(image, &imageFormat, nullptr, &whole.w, &whole.h) != 0 || imageFormat != format ||
        destination.w != width || destination.h != height) {
        return false;
    }
    SDL_Rect covered{0, 0, 0, 0};
    if (!SDL_IntersectRect(&destination, &whole, &covered)) {
        return true; // nothing of it shows
    }
    const std::size_t rowBytes = static_cast<std::size_t>(covered.w) * BYTES_PER_PIXEL;
    scratch.resize(rowBytes * static_cast<std::size_t>(covered.h));
    // Reading flushes what the library has queued for the image, so the picture lands on top of it.
    if (SDL_RenderReadPixels(renderer, &covered, format, scratch.data(), static_cast<int>(rowBytes)) != 0) {
        return false;
    }
    const auto left = static_cast<std::size_t>(covered.x - destination.x);
    const auto top = static_cast<std::size_t>(covered.y - destination.y);
    const std::size_t pictureRowBytes = static_cast<std::size_t>(width) * BYTES_PER_PIXEL;
    for (std::size_t row = 0; row < static_cast<std::size_t>(covered.h); ++row) {
        const std::size_t from = (top + row) * pictureRowBytes + left * BYTES_PER_PIXEL;
        BlendRow(colours.data() + from, alphas.data() + from, scratch.data() + row * rowBytes, rowBytes, alphaByte);
    }
    return SDL_UpdateTexture(image, &covered, scratch.data(), static_cast<int>(rowBytes)) == 0;
}

} // namespace quorl
