#include "app/legacy-record.h"

#include "app/numbered-map.h"
#include "platform/files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <string>

namespace quorble {

namespace {

constexpr int MAX_DEPTH = 32;
constexpr std::string_view SPACES = " \t\r\n\f\v";
constexpr std::string_view NUMBER_CHARACTERS = "0123456789+-.eE";
constexpr std::string_view NAME_CHARACTERS =
    "0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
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

// Throws Malformed at the first thing that is not part of a literal.
class LiteralReader {
public:
    explicit LiteralReader(std::string_view text) : rest_(text) {}

    Json readTable(int depth) {
        require(depth <= MAX_DEPTH);
        expect("{");
        Table table;
        while (!accept("}")) {
            readEntry(table, depth);
            require(accept(",") || accept(";") || peek() == '}');
        }
        return table.hasTextKey ? std::move(table.entries)
                                : numberedMap::toSavedForm(std::move(table.entries));
    }

    bool isAtEnd() const { return rest_.find_first_not_of(SPACES) == std::string_view::npos; }

private:
    struct Table {
        Json entries = Json::object();
        std::size_t plainValues = 0;
        bool hasTextKey = false;
    };

    void readEntry(Table& table, int depth) {
        const Json key = readKey();
        std::string name;
        if (key.is_string()) {
            table.hasTextKey = true;
            name = key.get<std::string>();
        } else {
            name = key.is_null() ? std::to_string(++table.plainValues) : key.dump();
        }
        table.entries[name] = readValue(depth);
    }

    // A text or a whole number, read up to its "="; null where the entry is a plain value.
    Json readKey() {
        if (accept("[")) {
            Json key = isAtQuote() ? Json(readText()) : readNumber();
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

    Json readValue(int depth) {
        if (peek() == '{') {
            return readTable(depth + 1);
        }
        if (isAtQuote()) {
            return readText();
        }
        if (accept("true")) {
            return true;
        }
        if (accept("false")) {
            return false;
        }
        return readNumber();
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

    std::string readText() {
        const char quote = take();
        std::string text;
        for (char character = take(); character != quote; character = take()) {
            text += character == '\\' ? readEscape() : character;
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
        rest_.remove_prefix(std::min(rest_.find_first_not_of(SPACES), rest_.size()));
        require(!rest_.empty());
        return rest_.front();
    }

    bool isAtQuote() { return peek() == '"' || peek() == '\''; }

    bool accept(std::string_view token) {
        if (peek() != token.front() || !rest_.starts_with(token)) {
            return false;
        }
        rest_.remove_prefix(token.size());
        return true;
    }

    void expect(std::string_view token) { require(accept(token)); }

    std::string_view takeRun(std::string_view characters) {
        peek();
        const std::string_view run = rest_.substr(0, rest_.find_first_not_of(characters));
        rest_.remove_prefix(run.size());
        return run;
    }

    std::string_view rest_;
};

// The marker brings code around the literal, which is passed over. Without it the literal stands alone.
Json readLiteral(std::string_view text) {
    const std::size_t marker = text.find(LEGACY_MARKER);
    const bool isMarked = marker != std::string_view::npos;
    const std::size_t start = isMarked ? text.find('{', marker) : 0;
    require(start != std::string_view::npos);
    LiteralReader reader(text.substr(start));
    Json literal = reader.readTable(1);
    require(isMarked || reader.isAtEnd());
    return literal;
}

} // namespace

std::optional<Json> readLegacyRecord(std::string_view text) {
    // JSON may hold the marker in one of its texts, and "{}" is in both forms.
    if (platform::decodeJson(text)) {
        return std::nullopt;
    }
    try {
        Json record = readLiteral(text);
        require(record.is_object());
        return record;
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

} // namespace quorble
