#pragma once

#include "platform/core/Director.h"
#include "platform/core/OutputFile.h"

#include <string>

// A run written down so it can be played again: a header line with the game's version,
// the seed and the level, then every input with the frame it came in, in the input
// script's own lines ("FRAME touch-begin X Y", ..., "FRAME back", "FRAME close").
// Played back from the same player data (a fresh data folder for a fresh run), it
// reaches the same end: the same frame, score and dump.
class ReplayRecorder {
public:
    struct Header {
        std::string version;
        long seed = 0;
        int level = 0; // 0: the run started at the loading screen
    };

    // The header line, "# glimmora replay: version V seed S level L".
    static std::string headerLine(const Header& header);
    // Reads the header line of a recorded run; false with a message when the file has none.
    static bool readHeader(const std::string& path, Header& header, std::string& error);

    // Starts the file; false with a message when it cannot be written. The recording
    // takes the file's name only when it is finished whole.
    bool open(const std::string& path, const Header& header, std::string& error);
    // One input, delivered in frame `frame`.
    void add(long frame, const plat::Director::DeliveredInput& input);
    // The run ends before frame `frame`: the close that ends its replay there too.
    // False with a message when any of it could not be written.
    bool finish(long frame, std::string& error);

private:
    void line(long frame, const std::string& text);

    plat::OutputFile mOut;
};
