/*
 * Writes a run's input as script lines under a header that carries the seed and level, and reads
 * that header back for a replay. A recording goes through open, then add for each input in the
 * order delivered, then finish, which adds the closing line and commits the output. The header
 * starts with "#", so the script format takes it for a comment and the same file serves as both.
 */
#include "ReplayRecorder.h"

#include "platform/core/FileUtils.h"

#include <cstdio>
#include <sstream>

namespace {
constexpr const char* kHeaderStart = "# glimmora replay:";
}

// Has to stay in step with readHeader, which splits the line at blanks: the version must be one
// word and not empty, or the words after it would be read in the wrong places.
std::string ReplayRecorder::headerLine(const Header& header)
{
    return std::string(kHeaderStart) + " version " + header.version + " seed " + std::to_string(header.seed)
        + " level " + std::to_string(header.level);
}

bool ReplayRecorder::readHeader(const std::string& path, Header& header, std::string& error)
{
    bool ok = false;
    std::string why;
    std::vector<uint8_t> bytes = plat::FileUtils::readWholeFile(path, &ok, plat::FileUtils::kReadLimit, &why);
    if (!ok) {
        error = "cannot read the replay " + path + ": " + why;
        return false;
    }
    std::string text(bytes.begin(), bytes.end());
    // Without a line break find gives npos, and the whole text is the first line.
    std::string line = text.substr(0, text.find('\n'));
    const std::string start = kHeaderStart;
    if (line.compare(0, start.size(), start) != 0) {
        error = path + " is not a recorded run (its first line is not \"" + start + " ...\")";
        return false;
    }
    std::istringstream words(line.substr(start.size()));
    std::string key;
    bool seeded = false;
    // The pairs may come in any order. A value that is not a number puts the stream in a failed
    // state, which ends the loop, so "seed x" is reported as a missing seed.
    while (words >> key) {
        if (key == "version") {
            words >> header.version;
        } else if (key == "seed") {
            seeded = static_cast<bool>(words >> header.seed) && header.seed >= 0;
        } else if (key == "level") {
            if (!(words >> header.level) || header.level < 0 || header.level > 100) {
                error = path + ": the header's level is not 0 to 100";
                return false;
            }
        } else {
            // Skips the value of an unknown key, so that it is not taken for the next key.
            std::string ignored;
            words >> ignored;
        }
    }
    // The seed is required; a missing version or level leaves the field as the caller passed it.
    if (!seeded) {
        error = path + ": the header names no seed";
        return false;
    }
    return true;
}

bool ReplayRecorder::open(const std::string& path, const Header& header, std::string& error)
{
    if (!mOut.open(path, error)) {
        error = "cannot write the recording " + path + ": " + error;
        return false;
    }
    mOut.write(headerLine(header) + "\n");
    return true;
}

void ReplayRecorder::line(long frame, const std::string& text)
{
    mOut.write(std::to_string(frame) + " " + text + "\n");
}

void ReplayRecorder::add(long frame, const plat::Director::DeliveredInput& input)
{
    // Lets a caller pass on each input without asking whether the run is being recorded.
    if (!mOut.isOpen()) {
        return;
    }
    using Kind = plat::Director::InputKind;
    // Nine digits give every float back exactly.
    char at[64];
    // Two numbers of nine digits with sign and exponent take about 31 characters, well within the
    // 64.
    std::snprintf(at, sizeof at, "%.9g %.9g", static_cast<double>(input.design.x), static_cast<double>(input.design.y));
    switch (input.kind) {
    case Kind::Back:
        line(frame, "back");
        return;
    case Kind::Key:
        line(frame, input.key == plat::Key::P ? "key p" : "key space");
        return;
    case Kind::Hover:
        line(frame, std::string("pointer-move ") + at);
        return;
    case Kind::Secondary:
        line(frame, std::string("right-click ") + at);
        return;
    case Kind::Wheel: {
        char notches[32];
        std::snprintf(notches, sizeof notches, "%.9g", static_cast<double>(input.notches));
        line(frame, std::string("wheel ") + at + " " + notches);
        return;
    }
    case Kind::Touch:
        break;
    }
    switch (input.phase) {
    case plat::Director::TouchPhase::Began:
        line(frame, std::string("touch-begin ") + at);
        break;
    case plat::Director::TouchPhase::Moved:
        line(frame, std::string("touch-move ") + at);
        break;
    case plat::Director::TouchPhase::Ended:
        line(frame, std::string("touch-end ") + at);
        break;
    case plat::Director::TouchPhase::Cancelled:
        // A touch the system took away did nothing in the game.
        break;
    }
}

bool ReplayRecorder::finish(long frame, std::string& error)
{
    if (!mOut.isOpen()) {
        // Nothing was being recorded, which counts as success.
        return true;
    }
    line(frame, "close");
    return mOut.commit(error);
}
