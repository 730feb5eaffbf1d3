#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace testsupport {

inline void PutLittle(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// The RIFF header and PCM format chunk of a file with `dataBytes` of samples, fields as given.
inline void PutWavHeader(std::ofstream& out, std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
                         std::uint16_t bits, std::uint32_t dataBytes) {
    out.write("RIFF", 4);
    PutLittle(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2); // PCM
    PutLittle(out, channels, 2);
    PutLittle(out, rate, 4);
    PutLittle(out, rate * blockAlign, 4);
    PutLittle(out, blockAlign, 2);
    PutLittle(out, bits, 2);
    out.write("data", 4);
    PutLittle(out, dataBytes, 4);
}

// Writes a mono 16-bit PCM WAV file of a quiet 440 Hz tone at 44,100 Hz.
inline void WriteWav(const std::string& path, double seconds) {
    constexpr std::uint32_t RATE = 44100;
    const auto samples = static_cast<std::uint32_t>(seconds * RATE);
    std::ofstream out(path, std::ios::binary);
    PutWavHeader(out, 1, RATE, 2, 16, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double tone = std::sin(2.0 * 3.141592653589793 * 440.0 * i / RATE);
        PutLittle(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(tone * 3000.0)), 2);
    }
}

// A tenth of a second of silence under the given format fields, as they stand: for files whose
// header lies.
inline void WriteWavFormat(const std::string& path, std::uint16_t channels, std::uint32_t rate,
                           std::uint16_t blockAlign, std::uint16_t bits) {
    constexpr std::uint32_t DATA_BYTES = 4410;
    std::ofstream out(path, std::ios::binary);
    PutWavHeader(out, channels, rate, blockAlign, bits, DATA_BYTES);
    out << std::string(DATA_BYTES, '\0');
}

} // namespace testsupport
