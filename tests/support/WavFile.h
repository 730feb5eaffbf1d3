#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace testsupport {

// Writes a mono 16-bit PCM WAV file of a quiet 440 Hz tone at 44,100 Hz.
inline void WriteWav(const std::string& path, double seconds) {
    constexpr std::uint32_t RATE = 44100;
    constexpr std::uint16_t CHANNELS = 1;
    constexpr std::uint16_t BITS = 16;
    const auto samples = static_cast<std::uint32_t>(seconds * RATE);
    const std::uint32_t dataBytes = samples * CHANNELS * BITS / 8;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    const auto u16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>((v >> 8) & 0xFF));
    };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(CHANNELS);
    u32(RATE);
    u32(RATE * CHANNELS * BITS / 8);
    u16(CHANNELS * BITS / 8);
    u16(BITS);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double tone = std::sin(2.0 * 3.141592653589793 * 440.0 * i / RATE);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(tone * 3000.0)));
    }
}

} // namespace testsupport
