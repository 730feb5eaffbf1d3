#include "ExactBlend.h"

#include "quorl/Debug.h"
#include "quorl/SDLDeleter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quorl {
namespace {

constexpr std::size_t BYTES_PER_PIXEL = 4;

// The rows read back, blended and written at a time: few enough that they stay in the cache
// between the three, where a whole image would go out to memory and back each time.
constexpr std::size_t ROWS_PER_BAND = 16;

// The library's exact blend of one byte towards `s` at alpha `a`: d + (s - d) * a / 255 truncated
// toward zero for a colour, a + d - a * d / 255 for an alpha (whose s is full). Both are
// (s * a + d * (255 - a)) / 255, rounded down where the colour rises and up where it falls and for
// the alpha: `roundUp` is 254 for an alpha byte, 0 for a colour.
inline Uint8 BlendByte(Uint8 s, Uint8 a, Uint8 d, Uint8 roundUp) {
    const auto sum = static_cast<std::uint16_t>(s * a + d * (255 - a) + (s < d ? 254 : roundUp));
    // sum / 255, exact for every sum below 65536.
    return static_cast<Uint8>(static_cast<std::uint16_t>(sum + 1 + (sum >> 8)) >> 8);
}

// The pixels from `pixel` on, one by one; each picture pixel carries its own alpha.
void BlendPixels(const Uint8* picture, Uint8* image, std::size_t pixel, std::size_t pixels, std::size_t alphaByte) {
    for (; pixel < pixels; ++pixel) {
        const Uint8* from = picture + pixel * BYTES_PER_PIXEL;
        Uint8* to = image + pixel * BYTES_PER_PIXEL;
        const Uint8 alpha = from[alphaByte];
        for (std::size_t byte = 0; byte < BYTES_PER_PIXEL; ++byte) {
            const bool isAlpha = byte == alphaByte;
            to[byte] = BlendByte(isAlpha ? Uint8{255} : from[byte], alpha, to[byte], isAlpha ? Uint8{254} : Uint8{0});
        }
    }
}

#ifdef __SSE2__
// The same blend, written d + (s - d) * a / 255 or d - (d - s) * a / 255 for a colour and
// d + ((s - d) * a + 254) / 255 for an alpha, where s = 255: one product a byte, and the bytes but
// the products stay 8 bits wide. Four pixels at a time, the rest one by one.
void BlendRow(const Uint8* picture, Uint8* image, std::size_t pixels, std::size_t alphaByte) {
    const __m128i shift = _mm_cvtsi32_si128(static_cast<int>(alphaByte * 8));
    const __m128i alphaBytes = _mm_sll_epi32(_mm_set1_epi32(0xFF), shift);
    const __m128i alphaRoundUp = _mm_and_si128(_mm_unpacklo_epi8(alphaBytes, alphaBytes), _mm_set1_epi16(254));
    const __m128i zero = _mm_setzero_si128();
    // x / 255 is x * 0x8081 >> 23 for every 16-bit x.
    const __m128i reciprocal = _mm_set1_epi16(static_cast<short>(0x8081));
    const auto divide = [&](__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, reciprocal), 7); };
    std::size_t pixel = 0;
    for (; pixel + 4 <= pixels; pixel += 4) {
        const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(picture + pixel * BYTES_PER_PIXEL));
        auto* to = reinterpret_cast<__m128i*>(image + pixel * BYTES_PER_PIXEL);
        const __m128i onto = _mm_loadu_si128(to);
        // Each pixel's alpha in all four of its 16-bit lanes.
        const __m128i alpha = _mm_and_si128(_mm_srl_epi32(from, shift), _mm_set1_epi32(0xFF));
        const __m128i alphas = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i colours = _mm_or_si128(from, alphaBytes);
        const __m128i rise = _mm_subs_epu8(colours, onto);
        const __m128i distance = _mm_or_si128(rise, _mm_subs_epu8(onto, colours));
        const __m128i low = divide(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(distance, zero), _mm_unpacklo_epi32(alphas, alphas)), alphaRoundUp));
        const __m128i high = divide(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(distance, zero), _mm_unpackhi_epi32(alphas, alphas)), alphaRoundUp));
        const __m128i change = _mm_packus_epi16(low, high);
        const __m128i falls = _mm_cmpeq_epi8(rise, zero);
        _mm_storeu_si128(to, _mm_sub_epi8(_mm_add_epi8(onto, _mm_andnot_si128(falls, change)), _mm_and_si128(falls, change)));
    }
    BlendPixels(picture, image, pixel, pixels, alphaByte);
}
#else
void BlendRow(const Uint8* picture, Uint8* image, std::size_t pixels, std::size_t alphaByte) {
    BlendPixels(picture, image, 0, pixels, alphaByte);
}
#endif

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
    blend.pixels.resize(rowBytes * static_cast<std::size_t>(converted->h));
    for (std::size_t row = 0; row < static_cast<std::size_t>(converted->h); ++row) {
        std::memcpy(blend.pixels.data() + row * rowBytes, static_cast<const Uint8*>(converted->pixels) + row * pitch, rowBytes);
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
    scratch.resize(rowBytes * ROWS_PER_BAND);
    const auto left = static_cast<std::size_t>(covered.x - destination.x);
    const auto top = static_cast<std::size_t>(covered.y - destination.y);
    const std::size_t pictureRowBytes = static_cast<std::size_t>(width) * BYTES_PER_PIXEL;
    for (int bandTop = 0; bandTop < covered.h; bandTop += static_cast<int>(ROWS_PER_BAND)) {
        const SDL_Rect band{covered.x, covered.y + bandTop, covered.w, std::min(static_cast<int>(ROWS_PER_BAND), covered.h - bandTop)};
        // The first read flushes what the library has queued for the image, so the picture lands on top of it.
        const bool read = SDL_RenderReadPixels(renderer, &band, format, scratch.data(), static_cast<int>(rowBytes)) == 0;
        for (std::size_t row = 0; read && row < static_cast<std::size_t>(band.h); ++row) {
            const std::size_t from = (top + static_cast<std::size_t>(bandTop) + row) * pictureRowBytes + left * BYTES_PER_PIXEL;
            BlendRow(pixels.data() + from, scratch.data() + row * rowBytes, static_cast<std::size_t>(covered.w), alphaByte);
        }
        if (!read || SDL_UpdateTexture(image, &band, scratch.data(), static_cast<int>(rowBytes)) != 0) {
            if (bandTop == 0) {
                return false;
            }
            // Drawn again by the library, the bands already blended would be blended twice.
            QUORL_LOG_ERROR(std::string("Cannot blend a picture into a camera image: ") + SDL_GetError());
            return true;
        }
    }
    return true;
}

} // namespace quorl
