#include "ExactBlend.h"

#include "JobThread.h"

#include "quorl/Debug.h"
#include "quorl/SDLDeleter.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quorl {
namespace {

constexpr std::size_t BYTES_PER_PIXEL = 4;

// The rows read back, blended and written at a time: few enough that they stay in the cache
// between the three, where a whole image would go out to memory and back each time.
constexpr std::size_t ROWS_PER_BAND = 16;
// The bands read back and not yet written at a time: enough to go on reading while the helper
// wakes, few enough to stay in the cache.
constexpr int BANDS_IN_FLIGHT = 8;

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

typedef Uint8 Bytes16 __attribute__((vector_size(16)));
typedef std::uint16_t Words16 __attribute__((vector_size(16)));
typedef std::uint32_t Quads16 __attribute__((vector_size(16)));
typedef Uint8 Bytes32 __attribute__((vector_size(32)));
typedef std::uint16_t Words32 __attribute__((vector_size(32)));
typedef std::uint32_t Quads32 __attribute__((vector_size(32)));

// The same blend in the compiler's generic vectors, of any width, so that one text serves each
// instruction set it is built for. Written d + (s - d) * a / 255 or d - (d - s) * a / 255 for a
// colour and d + ((s - d) * a + 254) / 255 for an alpha, where s = 255: one product a byte, each
// byte's product in a 16-bit lane of its own (even bytes low, odd bytes high), so that nothing
// crosses lanes. Returns how many pixels it blended: all but fewer than a vector's worth.
template <typename Bytes, typename Words, typename Quads>
[[gnu::always_inline]] inline std::size_t BlendVectors(const Uint8* picture, Uint8* image, std::size_t pixels,
                                                       std::size_t alphaByte) {
    constexpr std::size_t VECTOR_BYTES = sizeof(Bytes);
    constexpr std::size_t PIXELS_PER_VECTOR = VECTOR_BYTES / BYTES_PER_PIXEL;
    const auto shift = static_cast<std::uint32_t>(alphaByte * 8);
    const Bytes alphaBytes = reinterpret_cast<Bytes>(Quads{} + (0xFFu << shift));
    // The alpha byte's rounding, in the half of its 16-bit lane where that byte's product lies.
    const Words roundUp = reinterpret_cast<Words>(Quads{} + (254u << (alphaByte / 2 * 16)));
    const Words roundUpEven = alphaByte % 2 == 0 ? roundUp : Words{};
    const Words roundUpOdd = alphaByte % 2 == 0 ? Words{} : roundUp;
    std::size_t pixel = 0;
    for (; pixel + PIXELS_PER_VECTOR <= pixels; pixel += PIXELS_PER_VECTOR) {
        Bytes from;
        Bytes onto;
        std::memcpy(&from, picture + pixel * BYTES_PER_PIXEL, VECTOR_BYTES);
        std::memcpy(&onto, image + pixel * BYTES_PER_PIXEL, VECTOR_BYTES);
        const Bytes colours = from | alphaBytes;
        const Bytes higher = colours > onto ? colours : onto;
        const Bytes lower = colours > onto ? onto : colours;
        const Bytes distance = higher - lower;
        const Quads alpha = (reinterpret_cast<Quads>(from) >> shift) & 0xFF;
        const Words alphas = reinterpret_cast<Words>(alpha | (alpha << 16));
        const Words distances = reinterpret_cast<Words>(distance);
        const Words even = ((distances & 0xFF) * alphas + roundUpEven) / 255;
        const Words odd = ((distances >> 8) * alphas + roundUpOdd) / 255;
        const Bytes change = reinterpret_cast<Bytes>(even | (odd << 8));
        // Where the colour falls, ~(~d + change) is d - change.
        const auto falls = reinterpret_cast<Bytes>(higher == onto);
        const Bytes blended = ((onto ^ falls) + change) ^ falls;
        std::memcpy(image + pixel * BYTES_PER_PIXEL, &blended, VECTOR_BYTES);
    }
    return pixel;
}

void BlendRowPortably(const Uint8* picture, Uint8* image, std::size_t pixels, std::size_t alphaByte) {
    BlendPixels(picture, image, BlendVectors<Bytes16, Words16, Quads16>(picture, image, pixels, alphaByte), pixels,
                alphaByte);
}

using BlendRowFunction = void (*)(const Uint8*, Uint8*, std::size_t, std::size_t);

#if defined(__x86_64__) || defined(__i386__)
// Twice the pixels a step, on the processors that have it; chosen when the game runs, since the
// build must start on any x86-64. Wider vectors gain nothing more: the blend then waits on memory.
[[gnu::target("avx2")]] void BlendRowAvx2(const Uint8* picture, Uint8* image, std::size_t pixels,
                                          std::size_t alphaByte) {
    BlendPixels(picture, image, BlendVectors<Bytes32, Words32, Quads32>(picture, image, pixels, alphaByte), pixels,
                alphaByte);
}

BlendRowFunction FastestBlendRow() { return __builtin_cpu_supports("avx2") ? BlendRowAvx2 : BlendRowPortably; }
#else
BlendRowFunction FastestBlendRow() { return BlendRowPortably; }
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
    for (std::size_t row = 0; row < static_cast<std::size_t>(converted->h); ++row) {
        const Uint8* source = static_cast<const Uint8*>(converted->pixels) + row * pitch;
        if (row == 0 || std::memcmp(source, source - pitch, rowBytes) != 0) {
            blend.pixels.insert(blend.pixels.end(), source, source + rowBytes);
        }
        blend.rowStarts.push_back(blend.pixels.size() - rowBytes);
    }
    SDL_UnlockSurface(converted.get());
    return blend;
}

bool ExactBlend::Draw(SDL_Renderer* renderer, const SDL_Rect& destination, std::vector<Uint8>& scratch,
                      JobThread& helper) const {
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
    const std::size_t bufferBytes = rowBytes * ROWS_PER_BAND;
    scratch.resize(bufferBytes * BANDS_IN_FLIGHT);
    const auto left = static_cast<std::size_t>(covered.x - destination.x);
    const auto top = static_cast<std::size_t>(covered.y - destination.y);
    const int bands = (covered.h + static_cast<int>(ROWS_PER_BAND) - 1) / static_cast<int>(ROWS_PER_BAND);
    const auto bandAt = [&covered](int index) {
        const int bandTop = index * static_cast<int>(ROWS_PER_BAND);
        return SDL_Rect{covered.x, covered.y + bandTop, covered.w,
                        std::min(static_cast<int>(ROWS_PER_BAND), covered.h - bandTop)};
    };
    const auto bufferOf = [&scratch, bufferBytes](int index) {
        return scratch.data() + static_cast<std::size_t>(index % BANDS_IN_FLIGHT) * bufferBytes;
    };
    const auto read = [&](int index) {
        const SDL_Rect band = bandAt(index);
        return SDL_RenderReadPixels(renderer, &band, format, bufferOf(index), static_cast<int>(rowBytes)) == 0;
    };
    const auto blend = [&](int index) {
        static const BlendRowFunction blendRow = FastestBlendRow();
        const auto firstRow = top + static_cast<std::size_t>(index) * ROWS_PER_BAND;
        Uint8* buffer = bufferOf(index);
        for (std::size_t row = 0; row < static_cast<std::size_t>(bandAt(index).h); ++row) {
            blendRow(pixels.data() + rowStarts[firstRow + row] + left * BYTES_PER_PIXEL, buffer + row * rowBytes,
                     static_cast<std::size_t>(covered.w), alphaByte);
        }
    };
    const auto write = [&](int index) {
        const SDL_Rect band = bandAt(index);
        return SDL_UpdateTexture(image, &band, bufferOf(index), static_cast<int>(rowBytes)) == 0;
    };

    // The library is called on this thread only: it reads bands back and writes them. Bands read
    // are blended by whichever of the two threads claims them first: the helper, and this thread
    // whenever it has nothing to read or write, so that a helper the system is slow to run (or
    // none at all) costs nothing more than blending alone.
    std::atomic<int> readBands{0};
    std::atomic<int> claimedBands{0};
    std::atomic<bool> givenUp{false};
    std::vector<std::atomic<bool>> blended(static_cast<std::size_t>(bands));
    const auto blendOneRead = [&] {
        int next = claimedBands.load(std::memory_order_relaxed);
        while (next < readBands.load(std::memory_order_acquire)) {
            if (claimedBands.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel)) {
                blend(next);
                blended[static_cast<std::size_t>(next)].store(true, std::memory_order_release);
                return true;
            }
        }
        return false;
    };
    helper.Run([&] {
        while (claimedBands.load(std::memory_order_relaxed) < bands && !givenUp.load(std::memory_order_acquire)) {
            if (!blendOneRead()) {
                std::this_thread::yield();
            }
        }
    });
    int written = 0;
    bool readFailed = false;
    bool writeFailed = false;
    for (;;) {
        const int readSoFar = readBands.load(std::memory_order_relaxed);
        // Once a read fails, the bands read before it are still blended and written.
        if (writeFailed || written == (readFailed ? readSoFar : bands)) {
            break;
        }
        if (blended[static_cast<std::size_t>(written)].load(std::memory_order_acquire)) {
            writeFailed = !write(written);
            written += writeFailed ? 0 : 1;
        } else if (!readFailed && readSoFar < bands && readSoFar - written < BANDS_IN_FLIGHT) {
            // The first read flushes what the library has queued for the image, so the picture lands on top of it.
            readFailed = !read(readSoFar);
            readBands.store(readSoFar + (readFailed ? 0 : 1), std::memory_order_release);
        } else if (!blendOneRead()) {
            std::this_thread::yield();
        }
    }
    givenUp.store(true, std::memory_order_release);
    helper.Wait();
    if (written == bands) {
        return true;
    }
    if (written == 0) {
        return false;
    }
    // Drawn again by the library, the bands already blended would be blended twice.
    QUORL_LOG_ERROR(std::string("Cannot blend a picture into a camera image: ") + SDL_GetError());
    return true;
}

} // namespace quorl
