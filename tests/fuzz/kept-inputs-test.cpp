#include "fuzz/targets.h"
#include "platform/files.h"
#include "support/source-folders.h"

#include <gtest/gtest.h>

namespace quorble {
namespace {

// They are the fuzzers' starting points, and every input that has found a fault.
TEST(Fuzz, EveryKeptInputPassesItsTarget) {
    for (const fuzz::Target& target : fuzz::TARGETS) {
        const auto folder = test::fixtureFolder() / "fuzz" / target.name;
        for (const auto& input : std::filesystem::directory_iterator(folder)) {
            EXPECT_NO_THROW(target.run(platform::readFile(input).value())) << input;
        }
    }
}

} // namespace
} // namespace quorble
