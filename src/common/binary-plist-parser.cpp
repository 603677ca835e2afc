/*
 * Turns the bytes of a binary property list into a tree of nodes in two passes. ObjectReader first
 * walks the object area once and lists each usable object as a kind and a view of its bytes;
 * TreeBuilder then starts at object 0 and follows the references, copying contents into nodes. The
 * views point into the caller's buffer, which must outlive both passes, while the finished tree
 * owns its contents. Broken input throws Malformed from any depth, and parseBytes turns that into
 * a console line and an empty result.
 */
#include "common/binary-plist-parser.h"

#include "platform/console.h"
#include "platform/files.h"

#include <algorithm>
#include <bit>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace quorble::binaryPlist {

namespace {

// Sizes and offsets in bytes.
constexpr std::size_t HEADER_SIZE = 8;
constexpr std::size_t TRAILER_SIZE = 32;
// This offset and the two below count from the start of the trailer, not of the file.
constexpr std::size_t REFERENCE_SIZE_AT = 7;
constexpr std::size_t OBJECT_COUNT_AT = 8;
constexpr std::size_t OFFSET_TABLE_AT = 24;
// bigEndian gathers into 64 bits, so the leading bytes of anything longer would be shifted out.
constexpr std::size_t MAX_INTEGER_SIZE = 8;
constexpr std::size_t MAX_UID_SIZE = 4;

// Objects may be shared, so a small file can describe a huge tree, or an endless one.
constexpr int MAX_DEPTH = 256;
// A marker of one byte is enough for an object, so the list can take far more memory than the
// file; this bounds it.
constexpr std::size_t MAX_OBJECTS = 500'000;
// Bounds what TreeBuilder copies and reserves, with a shared object counted again at every place
// that refers to it.
constexpr std::size_t MAX_TREE_BYTES = std::size_t{32} * 1024 * 1024;

constexpr char CUT_SHORT[] = ">>> plist file is cut short";
constexpr char TOO_LARGE[] = ">>> plist is too large";

// The high half of a marker.
enum class Kind : std::uint8_t {
    // Any half byte is cast to this type, so values without a name, such as 7, do occur and must
    // be handled after the switch in readObject.
    primitive = 0x0,
    integer = 0x1,
    real = 0x2,
    date = 0x3,
    data = 0x4,
    ascii = 0x5,
    utf16 = 0x6,
    uid = 0x8,
    array = 0xA,
    dictionary = 0xD
};

// The low half of a marker.
constexpr unsigned PRIMITIVE_NULL = 0;
constexpr unsigned PRIMITIVE_FALSE = 8;
constexpr unsigned PRIMITIVE_TRUE = 9;
constexpr unsigned PRIMITIVE_FILL = 15;
constexpr unsigned DATE_INFO = 3;
// The count did not fit into the half byte; it follows as an integer object of its own.
constexpr unsigned COUNT_FOLLOWS = 15;

struct Marker {
    Kind kind;
    unsigned info;

    // The half byte is an exponent: 0 gives 1 byte, 3 gives 8 and 4 gives 16, which the readers do
    // not support.
    std::size_t numberSize() const { return std::size_t{1} << info; }
};

struct Object {
    Kind kind;
    // Its bytes in the file; for a primitive, its text.
    std::string_view content;
};

// The reference size travels with the objects because TreeBuilder needs it to split the contents
// of arrays and dictionaries.
struct ObjectList {
    std::vector<Object> objects;
    std::size_t referenceSize = 0;
};

// Its text is the console line.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The line becomes the exception's text, which parseBytes prints as it stands.
void require(bool condition, const char* line) {
    if (!condition) {
        throw Malformed(line);
    }
}

std::uint64_t bigEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    for (const char byte : bytes) {
        // Without the cast, a byte from 0x80 up could be negative where char is signed and would
        // fill the upper bits with ones. The bytes 01 02 give 1 * 256 + 2 = 258.
        value = value << 8 | static_cast<unsigned char>(byte);
    }
    return value;
}

double realOf(std::string_view bytes) {
    const std::uint64_t bits = bigEndian(bytes);
    // Relies on readReal and readDate to let only 4 or 8 bytes through.
    return bytes.size() == sizeof(float) ? std::bit_cast<float>(static_cast<std::uint32_t>(bits))
                                         : std::bit_cast<double>(bits);
}

// Numbers the objects in reading order. One that we cannot use gets a console line and no number.
class ObjectReader {
public:
    ObjectReader(std::string_view bytes, std::size_t referenceSize, Console& console)
        : rest_(bytes), list_{.referenceSize = referenceSize}, console_(console) {}

    // Moves the list out, so it can only be called on a reader that is being given up. An object's
    // number is its index in this list.
    ObjectList readAll() && {
        while (!rest_.empty()) {
            readObject(takeMarker());
        }
        require(!list_.objects.empty(), ">>>> no entries parsed");
        return std::move(list_);
    }

private:
    void readObject(Marker marker) {
        // Every named kind returns from the switch; only a value without a name reaches the line
        // below it. Then just the marker has been consumed, and reading goes on at the next byte.
        switch (marker.kind) {
        case Kind::primitive:
            return readPrimitive(marker.info);
        case Kind::integer:
            return readSized(marker.kind, marker.numberSize(), marker.numberSize() <= MAX_INTEGER_SIZE,
                             "parseInt");
        case Kind::real:
            return readReal(marker.numberSize());
        case Kind::uid:
            // Here the half byte is the size less one, not an exponent: 0 means 1 byte and 3 means
            // 4.
            return readSized(marker.kind, marker.info + 1, marker.info + 1 <= MAX_UID_SIZE, "parseUID");
        case Kind::date:
            return readDate(marker.info);
        case Kind::data:
        case Kind::ascii:
            return readCounted(marker, 1);
        case Kind::utf16:
            // The count is in units of two bytes, so 5 units take 10 bytes.
            return readCounted(marker, 2);
        case Kind::array:
            return readCounted(marker, list_.referenceSize);
        case Kind::dictionary:
            // The count is in entries, and each has one reference for its key and one for its
            // value.
            return readCounted(marker, 2 * list_.referenceSize);
        }
        printIllegal(marker.kind);
    }

    void readPrimitive(unsigned info) {
        if (info == PRIMITIVE_NULL) {
            add(Kind::primitive, "null");
        } else if (info == PRIMITIVE_FALSE) {
            add(Kind::primitive, "false");
        } else if (info == PRIMITIVE_TRUE) {
            add(Kind::primitive, "true");
        } else if (info != PRIMITIVE_FILL) {
            console_.print(">>> illegal primitive: " + std::to_string(info));
        }
    }

    void readReal(std::size_t size) {
        readSized(Kind::real, size, size == sizeof(float) || size == sizeof(double), "parseReal");
    }

    void readDate(unsigned info) {
        if (info == DATE_INFO) {
            add(Kind::date, take(sizeof(double)));
        } else {
            printIllegal(Kind::date);
        }
    }

    void readSized(Kind kind, std::size_t size, bool isSupported, const std::string& reader) {
        if (isSupported) {
            add(kind, take(size));
            return;
        }
        console_.print(">>> " + reader + ": unsupported byte count: " + std::to_string(size));
        // The bytes are skipped even when unusable; otherwise they would be read as markers.
        take(size);
    }

    void readCounted(Marker marker, std::size_t itemSize) {
        const std::uint64_t count = marker.info == COUNT_FOLLOWS ? takeCount() : marker.info;
        // Refuses a huge count before the multiplication, where it could wrap round to a small
        // size and pass the check in take.
        require(count <= rest_.size(), CUT_SHORT);
        add(marker.kind, take(count * itemSize));
    }

    // The bytes 5F 10 14 are an ASCII marker whose count follows, a marker for a 1-byte integer,
    // and the count 20. This integer is not added to the list, so it gets no number.
    std::uint64_t takeCount() {
        const Marker marker = takeMarker();
        require(marker.kind == Kind::integer && marker.numberSize() <= MAX_INTEGER_SIZE,
                ">>>2 variableLengthInt: Illegal EOF in marker");
        return bigEndian(take(marker.numberSize()));
    }

    Marker takeMarker() {
        const auto byte = static_cast<unsigned>(bigEndian(take(1)));
        // The byte 0xD2 gives a dictionary with 2 entries.
        return {static_cast<Kind>(byte >> 4), byte & 0xF};
    }

    // All reading passes through here, so this one check keeps the reader within the object area.
    std::string_view take(std::size_t size) {
        require(size <= rest_.size(), CUT_SHORT);
        const std::string_view bytes = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return bytes;
    }

    void add(Kind kind, std::string_view content) {
        require(list_.objects.size() < MAX_OBJECTS, TOO_LARGE);
        list_.objects.push_back({kind, content});
    }

    void printIllegal(Kind kind) {
        console_.print(">>> illegal encoding " + std::to_string(static_cast<int>(kind)));
    }

    std::string_view rest_;
    ObjectList list_;
    Console& console_;
};

ObjectList readObjects(std::string_view file, Console& console) {
    require(!file.empty(), ">>> nil data from file");
    require(file.starts_with("bplist"), ">>> unknown binary plist format");
    // Must come before the subtraction below, which would wrap round for a file shorter than the
    // trailer.
    require(file.size() >= HEADER_SIZE + TRAILER_SIZE, CUT_SHORT);
    const std::size_t trailerAt = file.size() - TRAILER_SIZE;
    const auto field = [&](std::size_t at, std::size_t size) {
        return bigEndian(file.substr(trailerAt + at, size));
    };
    // The objects end where the offset table begins. Raising a smaller offset to the header's size
    // keeps the length below from wrapping; the area is then empty, and readAll refuses it.
    const std::uint64_t objectsEnd = std::max<std::uint64_t>(field(OFFSET_TABLE_AT, 8), HEADER_SIZE);
    require(objectsEnd <= trailerAt && field(OBJECT_COUNT_AT, 8) <= trailerAt, CUT_SHORT);
    const std::string_view objects = file.substr(HEADER_SIZE, objectsEnd - HEADER_SIZE);
    return ObjectReader(objects, field(REFERENCE_SIZE_AT, 1), console).readAll();
}

class TreeBuilder {
public:
    explicit TreeBuilder(const ObjectList& list) : list_(list) {}

    // A node for the object and everything below it. An array that contains itself goes one level
    // deeper on each visit until the depth check stops it at 257.
    Node build(std::uint64_t number, int depth) {
        require(number < list_.objects.size(), ">>> plist refers to a missing object");
        require(depth <= MAX_DEPTH, ">>> plist contains itself or is nested too deeply");
        const auto [kind, content] = list_.objects[number];
        // Charged on each visit, before the content is copied.
        spend(content.size());
        switch (kind) {
        case Kind::dictionary:
            return {"dict", buildDictionary(content, depth)};
        case Kind::array:
            return {"array", buildNodes(content, depth)};
        case Kind::integer:
            return {"value", bigEndian(content)};
        case Kind::real:
        case Kind::date:
            return {"value", realOf(content)};
        case Kind::primitive:
        case Kind::ascii:
            return {"value", std::string(content)};
        default:
            // Data, UTF-16 strings and UIDs stay undecoded.
            return {"value", Bytes(content.begin(), content.end())};
        }
    }

private:
    Array buildNodes(std::string_view references, int depth) {
        const std::size_t size = list_.referenceSize;
        // A size of 0 would divide by zero below, and the loop would never shorten the references.
        require(size >= 1 && size <= MAX_INTEGER_SIZE, ">>> plist has an unsupported reference size");
        // Comes before the reserve, so that a tree over the limit is refused before its memory is
        // requested.
        spend(references.size() / size * sizeof(Node));
        Array nodes;
        nodes.reserve(references.size() / size);
        for (; !references.empty(); references.remove_prefix(size)) {
            nodes.push_back(build(bigEndian(references.substr(0, size)), depth + 1));
        }
        return nodes;
    }

    // All the keys come before all the values.
    Dictionary buildDictionary(std::string_view references, int depth) {
        // With the references k1 k2 v1 v2 there are four nodes and two entries, and entry 0 joins
        // nodes 0 and 2. The number of nodes is even because readCounted took two references for
        // each entry.
        Array nodes = buildNodes(references, depth);
        Dictionary entries(nodes.size() / 2);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i] = {{"key", std::move(nodes[i].value)}, std::move(nodes[entries.size() + i])};
        }
        return entries;
    }

    void spend(std::size_t bytes) {
        // Compares first, because the unsigned remainder would wrap round instead of going below
        // zero.
        require(bytes <= bytesLeft_, TOO_LARGE);
        bytesLeft_ -= bytes;
    }

    const ObjectList& list_;
    std::size_t bytesLeft_ = MAX_TREE_BYTES;
};

// One overload for each type that a node can hold. Arrays and dictionaries give only their size,
// since printFields goes through their contents itself.
struct Describe {
    std::string operator()(std::uint64_t number) const { return std::to_string(number); }
    std::string operator()(double number) const { return (std::ostringstream() << number).str(); }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const Bytes& bytes) const { return std::to_string(bytes.size()) + " bytes"; }
    std::string operator()(const Array& nodes) const { return std::to_string(nodes.size()) + " elements"; }
    std::string operator()(const Dictionary& entries) const {
        return std::to_string(entries.size()) + " entries";
    }
};

// Each level adds a dash to the prefix. The recursion is no deeper than the tree, which build has
// already limited.
void printFields(const Node& node, std::size_t depth, Console& console) {
    const std::string prefix = std::string(depth, '-') + " k, v: ";
    console.print(prefix + "name " + std::string(node.name));
    console.print(prefix + "value " + std::visit(Describe(), node.value));
    if (const auto* elements = std::get_if<Array>(&node.value)) {
        for (const Node& element : *elements) {
            printFields(element, depth + 1, console);
        }
    } else if (const auto* entries = std::get_if<Dictionary>(&node.value)) {
        for (const Entry& entry : *entries) {
            printFields(entry.key, depth + 1, console);
            printFields(entry.value, depth + 1, console);
        }
    }
}

} // namespace

std::optional<Node> parse(const std::filesystem::path& file, Console& console, Debug debug) {
    const auto bytes = platform::readFile(file);
    if (!bytes) {
        console.print(">>> plist file doesn't exist");
        return std::nullopt;
    }
    return parseBytes(*bytes, console, debug);
}

std::optional<Node> parseBytes(std::string_view bytes, Console& console, Debug debug) {
    // Catches only Malformed; other exceptions, such as a failed allocation, go on to the caller.
    try {
        const ObjectList list = readObjects(bytes, console);
        Node root = TreeBuilder(list).build(0, 0);
        if (debug == Debug::on) {
            console.print(">>> plist: " + std::string(root.name));
            console.print(">>> obj count: " + std::to_string(list.objects.size()));
            printFields(root, 0, console);
        }
        return root;
    } catch (const Malformed& malformed) {
        console.print(malformed.what());
        return std::nullopt;
    }
}

} // namespace quorble::binaryPlist
