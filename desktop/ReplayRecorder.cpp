/*
 * Writes a run as an input script with a header line, and reads that header back. open() puts the
 * header down, add() appends a line per input in the order they are delivered, and finish() ends
 * the file with a close event; they share the output stream, so they must be called in that order.
 * For a replay the caller takes seed and level from readHeader() and loads the same file as an
 * ordinary script.
 */
#include "ReplayRecorder.h"

#include <cstdio>
#include <sstream>

namespace {
// The leading # makes the header a comment to the script parser, so one file serves both readers.
// Writer and reader share this text; changing it makes earlier recordings unreadable.
constexpr const char* kHeaderStart = "# glimmora replay:";
}

std::string ReplayRecorder::headerLine(const Header& header)
{
    return std::string(kHeaderStart) + " version " + header.version + " seed " + std::to_string(header.seed)
        + " level " + std::to_string(header.level);
}

// Takes key and value pairs in any order. A seed is required; a missing version or level leaves
// the field as the caller passed it. On failure `header` may already be partly filled.
bool ReplayRecorder::readHeader(const std::string& path, Header& header, std::string& error)
{
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) {
        error = "cannot read the replay " + path;
        return false;
    }
    const std::string start = kHeaderStart;
    if (line.compare(0, start.size(), start) != 0) {
        error = path + " is not a recorded run (its first line is not \"" + start + " ...\")";
        return false;
    }
    std::istringstream words(line.substr(start.size()));
    std::string key;
    bool seeded = false;
    while (words >> key) {
        if (key == "version") {
            words >> header.version;
        } else if (key == "seed") {
            // A seed that isn't a number also puts the stream in a failed state, which ends the
            // loop and leads to the missing-seed error below.
            seeded = static_cast<bool>(words >> header.seed) && header.seed >= 0;
        } else if (key == "level") {
            if (!(words >> header.level) || header.level < 0 || header.level > 100) {
                error = path + ": the header's level is not 0 to 100";
                return false;
            }
        } else {
            // The value of an unknown key is skipped with it, so the next word read is a key
            // again.
            std::string ignored;
            words >> ignored;
        }
    }
    if (!seeded) {
        error = path + ": the header names no seed";
        return false;
    }
    return true;
}

bool ReplayRecorder::open(const std::string& path, const Header& header, std::string& error)
{
    mOut.open(path, std::ios::trunc);
    if (!mOut) {
        error = "cannot write the recording " + path;
        return false;
    }
    mOut << headerLine(header) << "\n";
    return true;
}

void ReplayRecorder::add(long frame, const plat::Director::DeliveredInput& input)
{
    // Once opening or writing has failed, the stream stays failed and later inputs are dropped
    // without a message.
    if (!mOut) {
        return;
    }
    using Kind = plat::Director::InputKind;
    // Nine digits give every float back exactly.
    char at[64];
    // The float 0.1 is written as 0.100000001 and reads back as the same float. Two such numbers
    // and a space fit well within the buffer.
    std::snprintf(at, sizeof at, "%.9g %.9g", static_cast<double>(input.design.x), static_cast<double>(input.design.y));
    switch (input.kind) {
    case Kind::Back:
        mOut << frame << " back\n";
        return;
    case Kind::Key:
        // The script has names for two keys; one other than P is written as space.
        mOut << frame << " key " << (input.key == plat::Key::P ? "p" : "space") << "\n";
        return;
    case Kind::Hover:
        mOut << frame << " pointer-move " << at << "\n";
        return;
    case Kind::Secondary:
        mOut << frame << " right-click " << at << "\n";
        return;
    case Kind::Wheel: {
        char notches[32];
        std::snprintf(notches, sizeof notches, "%.9g", static_cast<double>(input.notches));
        mOut << frame << " wheel " << at << " " << notches << "\n";
        return;
    }
    case Kind::Touch:
        break;
    }
    switch (input.phase) {
    case plat::Director::TouchPhase::Began:
        mOut << frame << " touch-begin " << at << "\n";
        break;
    case plat::Director::TouchPhase::Moved:
        mOut << frame << " touch-move " << at << "\n";
        break;
    case plat::Director::TouchPhase::Ended:
        mOut << frame << " touch-end " << at << "\n";
        break;
    case plat::Director::TouchPhase::Cancelled:
        // A touch the system took away did nothing in the game.
        break;
    }
}

void ReplayRecorder::finish(long frame)
{
    if (!mOut) {
        return;
    }
    // Without this line a headless replay would run on to the caller's frame limit.
    mOut << frame << " close\n";
    mOut.flush();
    mOut.close();
}
