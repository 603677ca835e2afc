// The targets that need no running game, and so try thousands of inputs a second.

#include "app/legacy-record.h"
#include "common/binary-plist-parser.h"
#include "common/mo.h"
#include "common/particle-designer.h"
#include "fuzz/targets.h"
#include "game/saved-game.h"
#include "resources/sheet-info.h"
#include "services/game-save-cloud.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace quorble::fuzz {

namespace {

// A cloud of one value, which stays in conflict until that is resolved.
class ConflictedCloud final : public platform::CloudClient {
public:
    // Leaves the conflict standing, so a save alone does not settle it.
    void setString(const std::string& /*key*/, const std::string& text) override { value.localValue = text; }
    std::optional<platform::CloudEntry> entry(const std::string& /*key*/) override { return value; }
    void markResolved(const std::string& /*key*/) override { value.inConflict = false; }
    // Keeps the listener so that the target can announce new data itself, at a moment of its
    // choosing.
    void setSyncListener(const Lifetime& /*owner*/, platform::SyncListener listener) override {
        onSync = std::move(listener);
    }

    platform::CloudEntry value{.inConflict = true};
    platform::SyncListener onSync;
};

// Tries the record in each mode and ignores the results: a refusal is fine, and only a fault while
// reading counts.
void readAsSavedGame(const std::optional<Json>& record) {
    if (record && canBeContinued(*record)) {
        for (const GameMode mode : {GAME_MODE_ARCADE, GAME_MODE_ENDLESS, GAME_MODE_SCORE_PANIC}) {
            readSavedGame(*record, mode);
        }
    }
}

// The renderer turns these numbers into whole ones.
void requireDrawable(const DisplayObject& object) {
    platform::DrawList list;
    object.draw({}, list);
    for (const platform::DrawCommand& command : list) {
        // Throws for any other shape, so this suits only objects that draw nothing but pictures.
        const auto& [picture, region, quad] = std::get<platform::DrawPicture>(command.shape);
        const Color color = command.color;
        // Colours and regions may be infinite but not NaN, while the corners below must be finite.
        const bool areNumbers = std::ranges::none_of(
            std::array{color.r, color.g, color.b, color.a, region.x, region.y, region.width, region.height},
            [](double number) { return std::isnan(number); });
        const bool isSomewhere = std::ranges::all_of(
            quad, [](Point corner) { return std::isfinite(corner.x) && std::isfinite(corner.y); });
        require(areNumbers && isSomewhere, "what is drawn has a place and a colour");
    }
}

// Looks each frame up by name and draws it, with an empty picture since only the numbers are
// checked. The lookup must succeed for every name the sheet lists, as value() throws otherwise.
void drawFrames(const SheetInfo& info) {
    const auto sheet = std::make_shared<platform::ImageSheet>(
        platform::ImageSheet{std::make_shared<platform::Picture>(), info.getSheet()});
    for (const platform::SheetFrame& frame : info.getSheet().frames) {
        const Image image(FrameRef{sheet, info.getFrameIndex(frame.name).value()});
        require(image.shownFrameName() == frame.name, "a frame is found by its name");
        requireDrawable(image);
    }
}

} // namespace

std::vector<std::string> linesOf(std::string_view bytes) {
    // Starts with one line, and each line break opens another: "a\n" gives "a" and an empty line.
    std::vector<std::string> lines(1);
    for (const char byte : bytes) {
        if (byte == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += byte;
        }
    }
    return lines;
}

void legacyText(std::string_view bytes) {
    platform::JsonDropped dropped;
    const auto record = readLegacyRecord(bytes, SAVED_RECORD_LIMITS, dropped);
    if (record) {
        require(isWithin(*record, SAVED_RECORD_LIMITS), "what is kept of a record stays within its limits");
        // Writes the record as JSON and reads it again, because a converted record is of use only
        // if the normal loader takes it.
        const auto converted = platform::decodeJson(platform::encodeJson(*record));
        require(converted && converted->is_object(), "a converted record can be loaded");
        // Changes a state built from the record, to reach the code that has to cope with odd
        // values already in it.
        PlayerState(*record).setShowedArcadeDialog(1);
        readAsSavedGame(record);
    }
}

void cloudValues(std::string_view bytes) {
    std::vector<std::string> texts = linesOf(bytes);
    // With a single line, the cloud's side of the conflict is empty.
    texts.resize(2);
    const DeviceConfig device(*platform::deviceProfile("amazon"));
    ConflictedCloud client;
    client.value.cloudValue = texts[1];
    GameDataCloud cloud(device, client);
    cloud.init();

    cloud.saveGameString("game0", texts[0]);
    // The listener is stored only by setSyncListener, so the cloud must have registered it before
    // this call. Afterwards the local value must equal one of the two lines: a mixture of both, or
    // a third text, breaks the promise.
    client.onSync(platform::SyncEvent::newCloudData);
    require(!client.value.inConflict && std::ranges::count(texts, client.value.localValue) > 0,
            "a conflict is settled for one of its sides");
    cloud.saveGame(GAME_MODE_ARCADE, Json::object());
    readAsSavedGame(cloud.loadGame(GAME_MODE_ARCADE));

    // Puts the raw text in place without the cloud's own saving, so that loading meets something
    // the game did not write.
    client.value.localValue = texts[0];
    readAsSavedGame(cloud.loadGame(GAME_MODE_ARCADE));
}

void particles(std::string_view bytes) {
    const auto params =
        bytes.starts_with('{') ? particleDesigner::parseJson(bytes) : particleDesigner::parsePex(bytes);
    if (!params) {
        return;
    }
    Scheduler scheduler;
    Random random(bytes.size());
    platform::Emitter emitter(scheduler, random, *params, std::make_shared<platform::Picture>());
    // Steps that follow on one another: none, one frame, then up to an hour at once. The emitter
    // moves before each, so particles are also drawn after their source has shifted.
    for (const Millis time : {0.0, platform::FRAME_TIME, 300.0, 2000.0, 3'600'000.0}) {
        emitter.position.x += 10;
        scheduler.advance(time);
        requireDrawable(emitter);
    }
}

void propertyList(std::string_view bytes) {
    std::ostringstream log;
    Console console(log);
    const auto root = binaryPlist::parseBytes(bytes, console, binaryPlist::Debug::on);
    // The parser may refuse the bytes, but not silently: without a root there has to be something
    // in the log.
    require(root || !log.view().empty(), "a failure is reported");
}

void catalogues(std::string_view bytes) {
    const mo::Catalogue messages = mo::parseBytes(bytes);
    // The same bytes go to both readers. A catalogue with an error must be left empty rather than
    // half filled, and the lookup below runs on it all the same.
    require(!messages.error || messages.translations.empty(), "a damaged catalogue translates nothing");
    messages.lookup("Play");
    if (const auto info = SheetInfo::parse(bytes)) {
        drawFrames(*info);
    }
}

} // namespace quorble::fuzz
