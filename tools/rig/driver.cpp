/*
 * Turns one line of text into an action on the rig and a JSON reply. The line is split by Words,
 * whose first word picks a function that takes its own arguments and then acts. Complaints travel
 * as std::invalid_argument up to runDriverCommand, which makes them the reply, so a bad command
 * does not end the session.
 */
#include "rig/driver.h"

#include "main/state-report.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace quorble {

namespace {

// A longer wait is a slip of the pen, and would look like a hang.
constexpr Millis MAX_WAIT = 1000.0 * 60 * 60 * 24 * 7;

// The words of a command. Each way of taking one throws std::invalid_argument when it is not there.
class Words {
public:
    explicit Words(const std::string& line) : stream_(line) {}

    std::string word() {
        std::string text;
        require(static_cast<bool>(stream_ >> text), "a word is missing");
        return text;
    }

    double number() {
        const std::string text = word();
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole word must be a number, so "12ms" is refused. The check for finite values is
        // needed because from_chars also accepts "inf" and "nan".
        require(error == std::errc() && end == text.data() + text.size() && std::isfinite(value),
                "not a number: " + text);
        return value;
    }

    template <class T>
    T oneOf(const std::map<std::string, T>& choices) {
        const std::string text = word();
        require(choices.contains(text), "unknown word: " + text);
        return choices.at(text);
    }

    // Frame names and file names may hold blanks.
    std::string rest() {
        std::string text;
        std::getline(stream_ >> std::ws, text);
        // Trims the end, including the carriage return of a Windows line. For a text of blanks
        // alone the search gives npos, and adding 1 wraps to 0, which erases everything.
        text.erase(text.find_last_not_of(" \t\r") + 1);
        require(!text.empty(), "a name is missing");
        return text;
    }

    // Called before a command acts, so that a line with surplus words changes nothing.
    void end() {
        std::string extra;
        stream_ >> extra;
        require(extra.empty(), "unexpected word: " + extra);
    }

    static void require(bool holds, const std::string& complaint) {
        if (!holds) {
            throw std::invalid_argument(complaint);
        }
    }

private:
    std::istringstream stream_;
};

Json state(Rig& rig, Words& words) {
    words.end();
    // Takes the opened addresses out of the rig, so each report holds only those since the one
    // before.
    return stateReport(rig.game, rig.runtime,
                       {rig.audio.takeStarted(), std::exchange(rig.system.openedUrls, {})});
}

void wait(Rig& rig, Words& words) {
    const Millis time = words.number();
    words.end();
    Words::require(time >= 0 && time <= MAX_WAIT, "the time is out of range");
    rig.wait(time);
}

void touch(Rig& rig, Words& words) {
    using enum platform::TouchPhase;
    const auto phase = words.oneOf<platform::TouchPhase>(
        {{"began", began}, {"moved", moved}, {"ended", ended}, {"cancelled", cancelled}});
    // Braces fix the order of evaluation, so x is read before y. As arguments in parentheses the
    // two calls could run in either order.
    const Point point{words.number(), words.number()};
    words.end();
    rig.touch(phase, point);
}

// The frame name is the whole rest of the line, so there is nothing left for end() to check.
void press(Rig& rig, Words& words) {
    const std::string frame = words.rest();
    Words::require(rig.press(frame), "no visible image of the frame " + frame);
}

void key(Rig& rig, Words& words) {
    Words::require(words.word() == "back", "the only key is back");
    words.end();
    rig.pressBackKey();
}

void system(Rig& rig, Words& words) {
    using Event = platform::SystemEvent;
    const auto event =
        words.oneOf<Event>({{"suspend", Event::suspend}, {"resume", Event::resume}, {"exit", Event::exit}});
    words.end();
    // Goes to the runtime directly and, unlike wait, lets no time pass by itself.
    rig.runtime.systemEvent(event);
}

void shot(Rig& rig, Words& words) {
    const std::string file = words.rest();
    Words::require(rig.writeScreenshot(file), "cannot write " + file);
}

// Nothing in the game opens these two dialogs, so this is the only way to see them.
void dialog(Rig& rig, Words& words) {
    const bool isRating = words.oneOf<bool>({{"appRater", true}, {"yesNo", false}});
    words.end();
    // Checked before either dialog is opened; in any other scene the command is refused.
    Words::require(rig.scene() == "menu", "dialogs open on the menu");
    if (isRating) {
        rig.game.appRater.show();
    } else {
        rig.game.showOverlay({.id = "yesNo", .title = rig.game.app.name, .text = "Are you sure?"});
    }
}

// Handles "state" apart because it alone returns a report. The other commands reply with an empty
// object, and a command that throws skips the flush.
Json answer(Rig& rig, Words words) {
    const std::map<std::string, void (*)(Rig&, Words&)> actions{
        {"wait", wait},     {"touch", touch}, {"press", press},   {"key", key},
        {"system", system}, {"shot", shot},   {"dialog", dialog},
    };
    const std::string command = words.word();
    if (command == "state") {
        return state(rig, words);
    }
    Words::require(actions.contains(command), "unknown command: " + command);
    actions.at(command)(rig, words);
    // Whoever drives may look at the saved files next.
    rig.game.clients.flush();
    return Json::object();
}

} // namespace

// Catches only std::invalid_argument; any other exception passes on to the caller. An empty line
// gives the error "a word is missing".
std::string runDriverCommand(Rig& rig, const std::string& line) {
    try {
        return platform::encodeJson(answer(rig, Words(line)));
    } catch (const std::invalid_argument& error) {
        return platform::encodeJson({{"error", error.what()}});
    }
}

} // namespace quorble
