#pragma once

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <iostream>
#include <numeric>
#include <streambuf>
#include <vector>

namespace bench {

// The median and 95th percentile of a run of per-frame times, in milliseconds.
struct Figures {
    double median = 0.0;
    double p95 = 0.0;
};

inline Figures FiguresOf(std::vector<double> milliseconds) {
    if (milliseconds.empty()) {
        return {};
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&milliseconds](double fraction) {
        return milliseconds[std::min(milliseconds.size() - 1,
                                     static_cast<std::size_t>(fraction * static_cast<double>(milliseconds.size())))];
    };
    return {at(0.5), at(0.95)};
}

inline double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The window's pixels as last drawn, in ARGB8888, row by row.
inline std::vector<Uint32> WindowPixels(SDL_Renderer* sdl) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(sdl, &width, &height);
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    return pixels;
}

inline long CountDiffering(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    return std::inner_product(a.begin(), a.end(), b.begin(), 0L, std::plus<>(),
                              [](Uint32 x, Uint32 y) { return x != y ? 1L : 0L; });
}

// The game logs every room change and load; the figures are what the run is for.
class QuietLog {
public:
    QuietLog() : oldOut(std::cout.rdbuf(nullptr)) {}
    ~QuietLog() { std::cout.rdbuf(oldOut); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    std::streambuf* oldOut;
};

} // namespace bench
