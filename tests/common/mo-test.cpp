/*
 * Checks the reading of gettext catalogues, from msgfmt fixtures and from files assembled out of
 * 32-bit words. The header is five words: magic number, version, count, and the offsets of the
 * tables of originals and translations, whose entries are a length and an offset. A failed load
 * leaves its reason in the catalogue and no translations.
 */
#include "common/mo.h"

#include "platform/files.h"
#include "support/source-folders.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

namespace quorble::mo {
namespace {

using namespace std::string_literals;

constexpr std::uint32_t MAGIC = 0x950412de;

// Writes the low byte first, so these files are little-endian on any machine.
std::string words(const std::vector<std::uint32_t>& values) {
    std::string bytes;
    for (const std::uint32_t value : values) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>(value >> shift);
        }
    }
    return bytes;
}

TEST(Mo, ReadsWhatMsgfmtWritesInBothByteOrders) {
    for (const char* name : {"little-endian.mo", "big-endian.mo"}) {
        SCOPED_TRACE(name);
        const Catalogue catalogue = load(test::fixtureFolder() / name);
        EXPECT_EQ(catalogue.error, std::nullopt);
        EXPECT_EQ(catalogue.lookup("Game over"), "Partie terminée");
        // A context is joined to its text by the byte 4. Without the context the text is not
        // found, and lookup gives back the key itself.
        EXPECT_EQ(catalogue.lookup("menu\4Play"), "Jouer");
        EXPECT_EQ(catalogue.lookup("Play"), "Play");
        EXPECT_EQ(catalogue.lookup("star\0stars"s), "étoile\0étoiles"s);
        EXPECT_THAT(catalogue.lookup(""), testing::StartsWith("Content-Type"));
    }
}

TEST(Mo, AnEmptyCatalogueOrTranslationIsNoError) {
    EXPECT_EQ(parseBytes(words({MAGIC, 0, 0, 20, 20})).error, std::nullopt);
    // The tables start at 20 and 28 and the text at 9 * 4 = 36. The translation has length 0 and
    // is returned as it is, not replaced by the key.
    EXPECT_EQ(parseBytes(words({MAGIC, 0, 1, 20, 28, 1, 36, 0, 36}) + "a").lookup("a"), "");
}

TEST(Mo, AFailureGivesItsReasonAndTranslatesNothing) {
    // The huge values would wrap in 32 bits. A count of 0xFFFFFFFF puts the table's end at 20 - 8
    // = 12, and length 2 at offset 0xFFFFFFFF ends at 1, both seemingly inside the file.
    const std::pair<Catalogue, std::string> cases[] = {
        {load(""), "Invalid path argument"},
        {load(test::fixtureFolder() / "absent.mo"), "No such file or directory"},
        {load(test::fixtureFolder()), "Is a directory"},
        {parseBytes("ab\0def"s), "Unknown magic number ab\0d"s},
        {parseBytes(words({MAGIC, 7})), "Invalid version number 7"},
        {parseBytes(words({MAGIC, 0, 0xFFFFFFFF, 20, 20, 0, 0})), "The catalogue is cut short"},
        {parseBytes(words({MAGIC, 0, 1, 20, 20, 2, 0xFFFFFFFF})), "The catalogue is cut short"},
    };
    for (const auto& [catalogue, reason] : cases) {
        EXPECT_EQ(catalogue.error, "ERROR: " + reason);
        EXPECT_THAT(catalogue.translations, testing::IsEmpty());
    }
}

TEST(Mo, RefusesEveryCutOfAFile) {
    const std::string file = platform::readFile(test::fixtureFolder() / "big-endian.mo").value();
    // The last byte only terminates the last string.
    for (std::size_t size = 0; size < file.size() - 1; ++size) {
        EXPECT_TRUE(parseBytes(file.substr(0, size)).error) << size;
    }
}

TEST(Mo, RefusesStringsThatOverlapWithoutBound) {
    constexpr std::uint32_t COUNT = 50'000;
    std::string file = words({MAGIC, 0, COUNT, 20, 20});
    for (std::uint32_t i = 0; i < COUNT; ++i) {
        // Each string is 200,000 bytes long and starts one byte after the one before, so all lie
        // within the 400,020 bytes of the file. Copying them would take 10 billion bytes for the
        // originals alone, so range checks on single strings are not enough.
        file += words({COUNT * 4, i});
    }
    EXPECT_EQ(parseBytes(file).error, "ERROR: The catalogue is too large");
}

} // namespace
} // namespace quorble::mo
