// The entry points of libFuzzer. QUORBLE_FUZZ_TARGET names the target.

#include "fuzz/targets.h"
#include "platform/files.h"
#include "platform/random.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Defined by libFuzzer itself, which expects its users to declare it.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace quorble::fuzz {

namespace {

using platform::Json;
using platform::Random;

constexpr int MOST_CHANGES = 4;
constexpr int LARGEST_SMALL_NUMBER = 120;
// Values of every JSON type, with numbers at and just past the limits of 32-bit and 64-bit
// integers and near the ends of what a double can hold.
constexpr const char* AWKWARD_VALUES = R"([
    null, true, false, "", "1", [], {}, [[]], [true, 1], {"1": true}, 0, -1, 0.5, 1e-9, 5e-324, 3600, 99999,
    100000, 999999999, 1000000000, 2147483647, -2147483648, 4294967296, 9223372036854775807,
    -9223372036854775808, 18446744073709551615, 1e30, 1.7e308, -1.7e308])";

// An unset variable is looked up as an empty name. No target has one, so it throws just as a
// misspelt name does.
const Target& chosenTarget() {
    const char* name = std::getenv("QUORBLE_FUZZ_TARGET");
    const auto* target = std::ranges::find(TARGETS, name != nullptr ? name : "", &Target::name);
    require(target != TARGETS.end(), "QUORBLE_FUZZ_TARGET names a target");
    return *target;
}

// The items must not be empty, or the upper bound would be -1.
template <class Items>
auto& anyOf(Items& items, Random& random) {
    return items[random.between(0, static_cast<int>(items.size()) - 1)];
}

// Lists the values at every depth but not the root: {"a": [1, 2]} gives the array, the 1 and the
// 2. The pointers hold only until the record changes, so they are collected anew for each change.
void collectMembers(Json& value, std::vector<Json*>& members) {
    if (value.is_structured()) {
        for (Json& member : value) {
            members.push_back(&member);
            collectMembers(member, members);
        }
    }
}

void changeMember(Json& record, Random& random) {
    static const Json awkward = Json::parse(AWKWARD_VALUES);
    std::vector<Json*> members;
    collectMembers(record, members);
    if (!members.empty()) {
        // The choices are copies, made before anything is overwritten. The member that is copied
        // may be the one replaced, or may contain it or lie inside it.
        const std::array<Json, 3> choices{
            anyOf(awkward, random), Json(random.between(0, LARGEST_SMALL_NUMBER)), *anyOf(members, random)};
        *anyOf(members, random) = anyOf(choices, random);
    }
}

// Nearly every change of bytes breaks JSON and goes no further than its parser, so this changes values, in
// the whole text or in one of its lines. Nothing where that is no JSON.
std::optional<std::string> withValuesChanged(const std::string& text, Random& random) {
    std::vector<std::string> parts = platform::decodeJson(text) ? std::vector{text} : linesOf(text);
    // A reference into the parts, so the new text written to it below takes its place among the
    // unchanged lines.
    std::string& part = anyOf(parts, random);
    auto record = platform::decodeJson(part);
    if (!record) {
        return std::nullopt;
    }
    for (int left = random.between(1, MOST_CHANGES); left > 0; --left) {
        changeMember(*record, random);
    }
    part = platform::encodeJson(*record);
    std::string changed;
    for (const std::string& line : parts) {
        changed.append(changed.empty() ? "" : "\n").append(line);
    }
    return changed;
}

} // namespace

} // namespace quorble::fuzz

// A broken promise leaves as an uncaught exception, which libFuzzer reports as a crash together
// with the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quorble::fuzz::chosenTarget().run({reinterpret_cast<const char*>(data), size});
    return 0;
}

// Half of the inputs that start with a brace have their values changed. The others, and those
// whose result is no JSON or too long for the buffer, go to libFuzzer's own change of bytes. All
// choices come from the seed, so a run can be repeated.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    platform::Random random(seed);
    if (size > 0 && data[0] == '{' && random.between(0, 1) == 0) {
        const auto changed = quorble::fuzz::withValuesChanged({data, data + size}, random);
        if (changed && changed->size() <= maxSize) {
            return std::ranges::copy(*changed, data).out - data;
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
