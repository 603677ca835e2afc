/*
 * Reads a gettext catalogue into a map from ids to translations. Reader takes the byte order from
 * the magic number, checks the header and then walks the two tables row by row in step. Every
 * access goes through slice, which throws Malformed when it would pass the end, and parseBytes
 * turns that into a catalogue with only an error. Callers can use lookup either way, since it
 * falls back to the text it was given.
 */
#include "common/mo.h"

#include "platform/files.h"

#include <cerrno>
#include <cstdint>
#include <exception>
#include <fstream>
#include <system_error>
#include <utility>

namespace quorble::mo {

namespace {

// Both strings are the number 0x950412DE, as each byte order stores it.
constexpr std::string_view LITTLE_ENDIAN_MAGIC = "\xDE\x12\x04\x95";
constexpr std::string_view BIG_ENDIAN_MAGIC = "\x95\x04\x12\xDE";

// Sizes and offsets in bytes.
constexpr std::uint64_t WORD = 4;
// A row is a length followed by an offset.
constexpr std::uint64_t TABLE_ROW = 2 * WORD;
constexpr std::uint64_t REVISION_AT = 4;
constexpr std::uint64_t COUNT_AT = 8;
constexpr std::uint64_t ID_TABLE_AT = 12;
constexpr std::uint64_t TRANSLATION_TABLE_AT = 16;
// Strings may overlap, so a small file could describe far more text than it holds.
constexpr std::uint64_t MAX_TEXT_BYTES = std::uint64_t{32} * 1024 * 1024;

// The reason may quote bytes of the file, zeros among them.
struct Malformed : std::exception {
    explicit Malformed(std::string why) : reason(std::move(why)) {}

    std::string reason;
};

class Reader {
public:
    explicit Reader(std::string_view bytes)
        : bytes_(bytes), isBigEndian_(bytes.starts_with(BIG_ENDIAN_MAGIC)) {}

    Catalogue read() {
        checkHeader();
        const std::uint64_t count = word(COUNT_AT);
        const std::uint64_t ids = word(ID_TABLE_AT);
        const std::uint64_t translations = word(TRANSLATION_TABLE_AT);
        Catalogue catalogue;
        for (std::uint64_t row = 0; row < count; ++row) {
            // When an id occurs twice, the later row wins. A count that is too large ends in
            // slice, as the rows run past the end of the bytes.
            catalogue.translations[text(ids + row * TABLE_ROW)] = text(translations + row * TABLE_ROW);
        }
        return catalogue;
    }

private:
    void checkHeader() const {
        if (!isBigEndian_ && !bytes_.starts_with(LITTLE_ENDIAN_MAGIC)) {
            throw Malformed("Unknown magic number " + std::string(bytes_.substr(0, WORD)));
        }
        if (const std::uint64_t revision = word(REVISION_AT); revision != 0) {
            throw Malformed("Invalid version number " + std::to_string(revision));
        }
    }

    std::string_view slice(std::uint64_t offset, std::uint64_t length) const {
        // The sum cannot wrap: it is built from 32-bit words in 64 bits.
        if (offset + length > bytes_.size()) {
            throw Malformed("The catalogue is cut short");
        }
        return bytes_.substr(offset, length);
    }

    std::uint64_t word(std::uint64_t offset) const {
        const std::string_view bytes = slice(offset, WORD);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < WORD; ++i) {
            // Little-endian words are read from their last byte: 02 01 00 00 gives 258.
            value = value << 8 | static_cast<unsigned char>(bytes[isBigEndian_ ? i : WORD - 1 - i]);
        }
        return value;
    }

    std::string text(std::uint64_t row) {
        const std::string_view bytes = slice(word(row + WORD), word(row));
        // Ids and translations share one total, which is checked before the copy is made.
        textBytes_ += bytes.size();
        if (textBytes_ > MAX_TEXT_BYTES) {
            throw Malformed("The catalogue is too large");
        }
        return std::string(bytes);
    }

    std::string_view bytes_;
    bool isBigEndian_;
    std::uint64_t textBytes_ = 0;
};

Catalogue failure(const std::string& reason) {
    return {.error = "ERROR: " + reason};
}

// Looks for the reason after a read has failed. A file whose size can be found and which opens is
// reported as too large; otherwise the system's error is given.
std::error_code whyUnreadable(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::file_size(file, error) == static_cast<std::uintmax_t>(-1)) {
        return error;
    }
    const std::ifstream stream(file);
    return {stream.is_open() ? EFBIG : errno, std::generic_category()};
}

} // namespace

std::string Catalogue::lookup(std::string_view text) const {
    // The map's transparent comparison finds a string_view without building a string.
    const auto found = translations.find(text);
    return found == translations.end() ? std::string(text) : found->second;
}

Catalogue load(const std::filesystem::path& file) {
    if (file.empty()) {
        return failure("Invalid path argument");
    }
    const auto bytes = platform::readFile(file);
    return bytes ? parseBytes(*bytes) : failure(whyUnreadable(file).message());
}

Catalogue parseBytes(std::string_view bytes) {
    try {
        return Reader(bytes).read();
    } catch (const Malformed& malformed) {
        return failure(malformed.reason);
    }
}

} // namespace quorble::mo
