#include "app/legacy-record.h"

#include "app/numbered-map.h"
#include "platform/files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <exception>
#include <string>

namespace quorble {

namespace {

constexpr int MAX_DEPTH = 32;

// A look-up in place of a search, since a damaged file may hold millions of entries.
class CharacterSet {
public:
    explicit constexpr CharacterSet(std::string_view characters) {
        for (const char character : characters) {
            isIn_.at(static_cast<unsigned char>(character)) = true;
        }
    }

    // The length of the run of these at the start of `text`.
    std::size_t runAtStart(std::string_view text) const {
        std::size_t length = 0;
        while (length < text.size() && isIn_.at(static_cast<unsigned char>(text[length]))) {
            ++length;
        }
        return length;
    }

private:
    std::array<bool, 256> isIn_{};
};

constexpr CharacterSet SPACES(" \t\r\n\f\v");
constexpr CharacterSet NUMBER_CHARACTERS("0123456789+-.eE");
constexpr CharacterSet NAME_CHARACTERS("0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
// What may follow a backslash, and what each stands for.
constexpr std::string_view ESCAPES = "abfnrtv\\\"'\n";
constexpr std::string_view ESCAPED = "\a\b\f\n\r\t\v\\\"'\n";

struct Malformed : std::exception {};

void require(bool condition) {
    if (!condition) {
        throw Malformed();
    }
}

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

template <class Number>
bool parseAll(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// Throws Malformed at the first thing that is not part of a literal. What lies beyond the limits is read and
// checked like the rest, and then dropped.
class LiteralReader {
public:
    LiteralReader(std::string_view text, const platform::JsonLimits& limits, platform::JsonDropped& dropped)
        : rest_(text), limits_(limits), dropped_(dropped) {}

    Json readRecord() {
        ++kept_;
        return readTable(1, /*isKept=*/true);
    }

    bool isAtEnd() const { return SPACES.runAtStart(rest_) == rest_.size(); }

private:
    struct Table {
        Json entries = Json::object();
        std::size_t plainValues = 0;
        bool hasTextKey = false;
        // Without one, no two entries share a name.
        bool hasNamedEntry = false;
    };

    // Null when it is not kept.
    Json readTable(int depth, bool isKept) {
        require(depth <= MAX_DEPTH);
        expect("{");
        Table table;
        while (!accept("}")) {
            readEntry(table, depth, isKept);
            require(accept(",") || accept(";") || peek() == '}');
        }
        if (!isKept) {
            return nullptr;
        }
        return table.hasTextKey ? std::move(table.entries)
                                : numberedMap::toSavedForm(std::move(table.entries));
    }

    void readEntry(Table& table, int depth, bool isTableKept) {
        const Json key = readKey();
        std::string name;
        if (key.is_string()) {
            table.hasTextKey = true;
            name = key.get<std::string>();
        } else {
            name = key.is_null() ? std::to_string(++table.plainValues) : key.dump();
        }
        table.hasNamedEntry = table.hasNamedEntry || !key.is_null();
        const bool isKept = isTableKept && hasRoomFor(table, name, depth);
        // Counted before what it holds, so that the count stops it too.
        const std::size_t added = isKept && !table.entries.contains(name) ? 1 : 0;
        kept_ += added;
        if (auto value = readValue(depth, isKept)) {
            table.entries[name] = std::move(*value);
        } else {
            kept_ -= added;
        }
    }

    // Counts what it drops. The entries of a table stand one deeper than the table.
    bool hasRoomFor(const Table& table, const std::string& name, int depth) {
        if (name.size() > limits_.textBytes) {
            ++dropped_.texts;
            return false;
        }
        if (depth > limits_.depth) {
            ++dropped_.nested;
            return false;
        }
        const bool isFull = table.entries.size() >= limits_.entries || kept_ >= limits_.values;
        if (isFull && !(table.hasNamedEntry && table.entries.contains(name))) {
            ++dropped_.entries;
            return false;
        }
        return true;
    }

    // A text or a whole number, read up to its "="; null where the entry is a plain value.
    Json readKey() {
        if (accept("[")) {
            Json key = isAtQuote() ? Json(readText(/*isKept=*/true)) : readNumber();
            require(!key.is_number_float());
            expect("]");
            expect("=");
            return key;
        }
        const std::string_view start = rest_;
        const std::string_view name = takeRun(NAME_CHARACTERS);
        if (!name.empty() && !isDigit(name.front()) && accept("=")) {
            return name;
        }
        rest_ = start;
        return nullptr;
    }

    // Nothing when it is not kept.
    std::optional<Json> readValue(int depth, bool isKept) {
        if (peek() == '{') {
            Json table = readTable(depth + 1, isKept);
            return isKept ? std::optional(std::move(table)) : std::nullopt;
        }
        if (isAtQuote()) {
            std::string text = readText(isKept);
            if (isKept && text.size() > limits_.textBytes) {
                ++dropped_.texts;
                return std::nullopt;
            }
            return isKept ? std::optional<Json>(std::move(text)) : std::nullopt;
        }
        Json value = accept("true") ? Json(true) : accept("false") ? Json(false) : readNumber();
        return isKept ? std::optional(std::move(value)) : std::nullopt;
    }

    Json readNumber() {
        const std::string_view text = takeRun(NUMBER_CHARACTERS);
        if (std::int64_t whole = 0; parseAll(text, whole)) {
            return whole;
        }
        double number = 0;
        require(parseAll(text, number));
        return number;
    }

    // Empty when it is not kept.
    std::string readText(bool isKept) {
        const char quote = take();
        std::string text;
        for (char character = take(); character != quote; character = take()) {
            const char byte = character == '\\' ? readEscape() : character;
            if (isKept) {
                text += byte;
            }
        }
        return text;
    }

    char readEscape() {
        if (!rest_.empty() && isDigit(rest_.front())) {
            return readByte(3, 10);
        }
        const char letter = take();
        if (letter == 'x') {
            return readByte(2, 16);
        }
        const std::size_t index = ESCAPES.find(letter);
        require(index != std::string_view::npos);
        return ESCAPED[index];
    }

    char readByte(std::size_t maxDigits, int base) {
        const std::string_view digits = rest_.substr(0, maxDigits);
        unsigned char byte = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), byte, base);
        require(error == std::errc());
        rest_.remove_prefix(end - digits.data());
        return static_cast<char>(byte);
    }

    char take() {
        require(!rest_.empty());
        const char character = rest_.front();
        rest_.remove_prefix(1);
        return character;
    }

    // This and all below skip white space first.
    char peek() {
        rest_.remove_prefix(SPACES.runAtStart(rest_));
        require(!rest_.empty());
        return rest_.front();
    }

    bool isAtQuote() {
        const char next = peek();
        return next == '"' || next == '\'';
    }

    bool accept(std::string_view token) {
        if (peek() != token.front() || !std::ranges::equal(rest_.substr(0, token.size()), token)) {
            return false;
        }
        rest_.remove_prefix(token.size());
        return true;
    }

    void expect(std::string_view token) { require(accept(token)); }

    std::string_view takeRun(const CharacterSet& characters) {
        peek();
        const std::string_view run = rest_.substr(0, characters.runAtStart(rest_));
        rest_.remove_prefix(run.size());
        return run;
    }

    std::string_view rest_;
    const platform::JsonLimits& limits_;
    platform::JsonDropped& dropped_;
    std::size_t kept_ = 0;
};

// The marker brings code around the literal, which is passed over. Without it the literal stands alone.
Json readLiteral(std::string_view text, const platform::JsonLimits& limits, platform::JsonDropped& dropped) {
    const std::size_t marker = text.find(LEGACY_MARKER);
    const bool isMarked = marker != std::string_view::npos;
    const std::size_t start = isMarked ? text.find('{', marker) : 0;
    require(start != std::string_view::npos);
    LiteralReader reader(text.substr(start), limits, dropped);
    Json literal = reader.readRecord();
    require(isMarked || reader.isAtEnd());
    return literal;
}

} // namespace

std::optional<Json> readLegacyRecord(std::string_view text, const platform::JsonLimits& limits,
                                     platform::JsonDropped& dropped) {
    try {
        platform::JsonDropped droppedHere;
        Json record = readLiteral(text, limits, droppedHere);
        // JSON may hold the marker in one of its texts, and "{}" is in both forms. Asked last, since the
        // literal fails early on JSON, and JSON on the literal.
        require(record.is_object() && !Json::accept(text));
        dropped = droppedHere;
        return record;
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

} // namespace quorble
