/*
 * Finds a sound's length without decoding it. `soundLength` tells the format by the first four
 * bytes, then a total is divided by a rate per second: bytes for WAV, samples for Ogg Vorbis. The
 * marks are searched for, not reached by walking the file's structure, and a rate that is not
 * found yields no length.
 */
#include "platform/sound-length.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace platform {

namespace {

constexpr std::streamoff HEADER_BYTES = 4096;
// A tail this long contains the start of the last page, however large that page is.
constexpr std::streamoff LONGEST_OGG_PAGE_BYTES = 65307;

std::string readPart(std::ifstream& in, std::streamoff offset, std::streamoff count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    // A file shorter than the part asked for leaves the stream failed, and the next seek would
    // then do nothing.
    in.clear();
    in.seekg(offset);
    in.read(bytes.data(), count);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The little-endian 32-bit number at `offset` from the mark found at `position`; 0 when it is not there.
std::uint32_t numberAt(std::string_view bytes, std::size_t position, std::size_t offset) {
    constexpr std::size_t WIDTH = 4;
    if (position == std::string_view::npos || position + offset + WIDTH > bytes.size()) {
        return 0;
    }
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < WIDTH; ++i) {
        number |= std::uint32_t{static_cast<unsigned char>(bytes[position + offset + i])} << (8 * i);
    }
    return number;
}

std::optional<Millis> duration(std::uint32_t amount, std::uint32_t perSecond) {
    if (perSecond == 0) {
        return std::nullopt;
    }
    // 88200 bytes at 176400 a second give 500 ms. The floating 1000.0 comes first, so that no
    // 32-bit product can overflow.
    return 1000.0 * amount / perSecond;
}

std::optional<Millis> wavLength(std::string_view head) {
    constexpr std::size_t DATA_SIZE_OFFSET = 4;
    constexpr std::size_t BYTE_RATE_OFFSET = 16;
    return duration(numberAt(head, head.find("data"), DATA_SIZE_OFFSET),
                    numberAt(head, head.find("fmt "), BYTE_RATE_OFFSET));
}

// Each page tells how many samples have been played by its end, so the last page gives the length.
std::optional<Millis> oggLength(std::string_view head, std::string_view tail) {
    constexpr std::size_t SAMPLE_COUNT_OFFSET = 6;
    constexpr std::size_t SAMPLE_RATE_OFFSET = 12;
    return duration(numberAt(tail, tail.rfind("OggS"), SAMPLE_COUNT_OFFSET),
                    numberAt(head, head.find("\x01vorbis"), SAMPLE_RATE_OFFSET));
}

} // namespace

std::optional<Millis> soundLength(const std::filesystem::path& file) {
    // Opened at its end, so that `tellg` gives the size. A file that fails to open yields an empty
    // head and so no length.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    const std::string head = readPart(in, 0, HEADER_BYTES);
    if (head.starts_with("RIFF")) {
        return wavLength(head);
    }
    if (head.starts_with("OggS")) {
        const std::streamoff tailSize = std::min(size, LONGEST_OGG_PAGE_BYTES);
        return oggLength(head, readPart(in, size - tailSize, tailSize));
    }
    return std::nullopt;
}

} // namespace platform
