/*
 * Reads just enough of a WAV file to name the first thing wrong with its format. WavFormatFault
 * checks the RIFF and WAVE tags, walks the chunks to the format chunk and hands its first 16 bytes
 * to FormatFault. Multi-byte numbers go through Little, so the result does not depend on the
 * machine's byte order.
 */
#include "WavFormat.h"

#include <cstdint>
#include <fstream>

namespace quorl {
namespace {

constexpr std::uint16_t PCM = 1;
constexpr std::uint16_t IEEE_FLOAT = 3;
constexpr std::uint16_t A_LAW = 6;
constexpr std::uint16_t MU_LAW = 7;
constexpr std::uint16_t EXTENSIBLE = 0xFFFE;
constexpr std::uint16_t MOST_CHANNELS = 8;
constexpr std::uint32_t HIGHEST_RATE = 384000;
// Chunks looked at before the format chunk; real files put it first or close behind.
constexpr int CHUNKS_SEARCHED = 64;

// Starts at the last, most significant byte: 0x44 0xAC gives 0xAC44, which is 44100. Count may be
// at most 4, or the high bytes are shifted out.
std::uint32_t Little(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

bool HasFixedSampleSize(std::uint16_t format) {
    return format == PCM || format == IEEE_FLOAT || format == A_LAW || format == MU_LAW || format == EXTENSIBLE;
}

// Needs 16 readable bytes, as the last field read ends there.
std::optional<std::string> FormatFault(const unsigned char* fmt) {
    const auto format = static_cast<std::uint16_t>(Little(fmt, 2));
    const auto channels = static_cast<std::uint16_t>(Little(fmt + 2, 2));
    const std::uint32_t rate = Little(fmt + 4, 4);
    const auto blockAlign = static_cast<std::uint16_t>(Little(fmt + 12, 2));
    const auto bits = static_cast<std::uint16_t>(Little(fmt + 14, 2));
    if (channels == 0 || channels > MOST_CHANNELS) {
        return "channel count " + std::to_string(channels) + " is not 1 to " + std::to_string(MOST_CHANNELS);
    }
    if (rate == 0 || rate > HIGHEST_RATE) {
        return "sample rate " + std::to_string(rate) + " is not 1 to " + std::to_string(HIGHEST_RATE);
    }
    if (blockAlign == 0) {
        return "block align is 0";
    }
    // Bits round up to whole bytes: 2 channels of 16 bits need a block of 4, and 12-bit samples
    // take 2 bytes each as well. Other formats may pack many samples into a block, so their size
    // is not compared.
    if (HasFixedSampleSize(format) && blockAlign != channels * ((bits + 7) / 8)) {
        return "block align " + std::to_string(blockAlign) + " does not fit " + std::to_string(channels) +
               " channels of " + std::to_string(bits) + " bits";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> WavFormatFault(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        return std::nullopt;
    }
    unsigned char riff[12];
    if (!file.read(reinterpret_cast<char*>(riff), sizeof riff) || std::string(riff, riff + 4) != "RIFF" ||
        std::string(riff + 8, riff + 12) != "WAVE") {
        return std::string("not a RIFF WAVE file");
    }
    for (int chunk = 0; chunk < CHUNKS_SEARCHED; ++chunk) {
        unsigned char header[8];
        if (!file.read(reinterpret_cast<char*>(header), sizeof header)) {
            break;
        }
        // The size leaves out the header and any pad byte, so a chunk of size 5 is skipped with 6
        // bytes.
        const std::uint32_t size = Little(header + 4, 4);
        if (std::string(header, header + 4) == "fmt ") {
            unsigned char fmt[16];
            // A longer format chunk is accepted, and its extra bytes stay unread.
            if (size < sizeof fmt || !file.read(reinterpret_cast<char*>(fmt), sizeof fmt)) {
                return std::string("format chunk is cut short");
            }
            return FormatFault(fmt);
        }
        // Chunks are padded to an even length.
        file.seekg(static_cast<std::streamoff>(size) + (size & 1U), std::ios::cur);
    }
    return std::string("no format chunk");
}

} // namespace quorl
