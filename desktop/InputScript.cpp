/*
 * Turns a text script of timed input into a list of events ordered by frame. loadInputScript reads
 * the file and parseInputScript takes it line by line: a frame number, an event word, then
 * whatever the word's row in kVerbs asks for. Parsing is all or nothing: the first bad line
 * empties the list and is named in the error.
 */
#include "InputScript.h"

#include "platform/core/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// What a line carries after its place: the wheel's notches, or a key's name.
enum class Extra { None, Notches, Key };

// `located` tells that X and Y follow the word, and `extra` what comes after them. The parser
// reads them in that order, so "40 wheel 100 200 -1" is frame 40, the place 100, 200 and -1
// notches.
struct Verb {
    const char* word;
    ScriptEvent::Kind kind;
    bool located;
    Extra extra = Extra::None;
};

constexpr Verb kVerbs[] = {
    { "touch-begin", ScriptEvent::Kind::TouchBegin, true },
    { "touch-move", ScriptEvent::Kind::TouchMove, true },
    { "touch-end", ScriptEvent::Kind::TouchEnd, true },
    { "back", ScriptEvent::Kind::Back, false },
    { "close", ScriptEvent::Kind::Close, false },
    { "pointer-move", ScriptEvent::Kind::PointerMove, true },
    { "right-click", ScriptEvent::Kind::RightClick, true },
    { "wheel", ScriptEvent::Kind::Wheel, true, Extra::Notches },
    { "key", ScriptEvent::Kind::Key, false, Extra::Key },
};

} // namespace

bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error)
{
    events.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A # starts a comment, after an event too. A line with nothing left is skipped but still
        // counted, so that the number in an error matches the file.
        if (size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::string frameWord;
        if (!(words >> frameWord)) {
            continue;
        }
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + ": " + why;
            events.clear();
            return false;
        };
        // Frames count from 0 to the largest the game can run to; a number beyond it
        // would wrap round to an early frame.
        char* end = nullptr;
        // strtol sets errno but never clears it, so an old ERANGE would fail a good number.
        errno = 0;
        long frame = std::strtol(frameWord.c_str(), &end, 10);
        // The digit test refuses "-5" and "+5", which strtol would take; the test of `end` refuses
        // "12x".
        if (!std::isdigit(static_cast<unsigned char>(frameWord[0])) || *end != '\0' || errno == ERANGE
            || frame > kLastScriptFrame) {
            return bad("\"" + frameWord + "\" is not a frame number (0 to " + std::to_string(kLastScriptFrame) + ")");
        }
        std::string verb;
        if (!(words >> verb)) {
            return bad("an event is missing after the frame number");
        }
        const Verb* found = std::find_if(
            std::begin(kVerbs), std::end(kVerbs), [&](const Verb& v) { return verb == v.word; });
        if (found == std::end(kVerbs)) {
            return bad("unknown event \"" + verb + "\" (touch-begin, touch-move, touch-end, back, close, "
                + "pointer-move, right-click, wheel or key)");
        }
        ScriptEvent event;
        event.frame = frame;
        event.kind = found->kind;
        if (found->located) {
            float x = 0, y = 0;
            if (!(words >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) {
                return bad(verb + " needs X and Y in design points");
            }
            event.location = { x, y };
        }
        if (found->extra == Extra::Notches
            && (!(words >> event.notches) || !std::isfinite(event.notches) || event.notches == 0)) {
            return bad("wheel needs X, Y and the notches turned (positive away from the player)");
        }
        if (found->extra == Extra::Key
            && (!(words >> event.key) || (event.key != "space" && event.key != "p"))) {
            return bad("key takes space or p");
        }
        std::string extra;
        // A leftover word is an error, so "10 back 5" is refused rather than read as a plain back.
        if (words >> extra) {
            return bad("unexpected \"" + extra + "\" at the end of the line");
        }
        events.push_back(event);
    }
    // Lines may come in any order of frames. The sort is stable, so events of one frame keep the
    // order of their lines: a touch-begin written before a touch-end on frame 30 stays before it.
    std::stable_sort(
        events.begin(), events.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

bool loadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = "the script " + path + " is a folder, not a file";
        return false;
    }
    // A recording of a long session is a few megabytes; a device or a FIFO is no script.
    bool ok = false;
    std::string why;
    std::vector<uint8_t> bytes = plat::FileUtils::readWholeFile(path, &ok, plat::FileUtils::kReadLimit, &why);
    // A failure up to here leaves `events` as the caller passed it; only the parser clears it.
    if (!ok) {
        error = "cannot read the script " + path + ": " + why;
        return false;
    }
    if (!parseInputScript(std::string(bytes.begin(), bytes.end()), events, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
