#include "utils/RandomHelper.h"

#include <random>

namespace {

constexpr std::uint64_t MODULUS = 2147483647;
constexpr std::uint64_t MULTIPLIER = 16807;
// The engine's outputs lie in 1 .. MODULUS - 1, so a draw minus one spans 0 .. OUTPUT_SPAN.
constexpr std::uint64_t OUTPUT_SPAN = MODULUS - 2;

std::uint32_t StateFor(std::uint32_t seedValue) {
    const std::uint32_t state = static_cast<std::uint32_t>(seedValue % MODULUS);
    return state == 0 ? 1 : state;
}

} // namespace

// Constant-initialised, so no start-up order can draw from it before it exists.
RandomHelper RandomHelper::instance;

RandomHelper::RandomHelper(std::uint32_t seedValue) : state(StateFor(seedValue)) {}

RandomHelper& RandomHelper::Instance() { return instance; }

std::uint32_t RandomHelper::Next() {
    if (state == 0) {
        state = StateFor(static_cast<std::uint32_t>(std::random_device{}()));
    }
    state = static_cast<std::uint32_t>(state * MULTIPLIER % MODULUS);
    return state;
}

std::uint64_t RandomHelper::Draw(std::uint64_t range) {
    if (range < OUTPUT_SPAN) {
        // Scale down, rejecting the draws past the last whole bucket.
        const std::uint64_t buckets = range + 1;
        const std::uint64_t scaling = OUTPUT_SPAN / buckets;
        const std::uint64_t past = buckets * scaling;
        std::uint64_t value;
        do {
            value = Next() - 1;
        } while (value >= past);
        return value / scaling;
    }
    if (range == OUTPUT_SPAN) {
        return Next() - 1;
    }
    // Wider than one draw: a high part from a smaller range plus one low draw, until it fits.
    const std::uint64_t outputs = OUTPUT_SPAN + 1;
    std::uint64_t high;
    std::uint64_t value;
    do {
        high = outputs * Draw(range / outputs);
        value = high + (Next() - 1);
    } while (value > range || value < high);
    return value;
}

int RandomHelper::RandomInteger(int min, int max) {
    const std::uint64_t range = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
    const std::uint32_t offset = static_cast<std::uint32_t>(Draw(range));
    return static_cast<int>(static_cast<std::uint32_t>(min) + offset);
}

bool RandomHelper::RandomBool() {
    const double outputs = static_cast<double>(OUTPUT_SPAN + 1);
    const double low = static_cast<double>(Next() - 1);
    const double high = static_cast<double>(Next() - 1);
    const double x = (low + high * outputs) / (outputs * outputs);
    return x < 0.5;
}

quorl::Point RandomHelper::RandomPositionBasedOnAABBIntersection(std::vector<levelgen::AABB>& used, int width,
                                                                 int height, int rangeX, int rangeY, int attempts) {
    const int minX = -(rangeX / 2);
    const int maxX = rangeX / 2 - 1;
    const int minY = -(rangeY / 2);
    const int maxY = rangeY / 2 - 1;
    // An odd-sized box centred on a tile starts half a tile off the grid.
    const double shiftX = width % 2 != 0 ? 0.5 : 0.0;
    const double shiftY = height % 2 != 0 ? 0.5 : 0.0;

    for (int attempt = 0; attempt < attempts; ++attempt) {
        const int x = RandomInteger(minX, maxX);
        const int y = RandomInteger(minY, maxY);
        const levelgen::AABB candidate(x + shiftX, y + shiftY, width, height);
        bool free = true;
        for (const levelgen::AABB& box : used) {
            if (box.Intersects(candidate)) {
                free = false;
                break;
            }
        }
        if (free) {
            used.push_back(candidate);
            return {candidate.x, candidate.y};
        }
    }
    return {NO_PLACE, NO_PLACE};
}
