#pragma once

#include "common/DesignCanvas.h"
#include "level/BatteryInfo.h"
#include "level/NodeItem.h"
#include "level/TaskItem.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A level file as the game reads it, before anything is built from it. The loader, the
// level records and the level tools all read through here, so they agree on the order
// of the goals, on what an absent member means and on which files are turned away.
//
// A level file is outside input. A member of the wrong type reads as missing, exactly
// like an absent one (0, 0.0, false or an empty name), because jsoncpp's own
// conversions throw on a mismatch. A file whose positions or counts lie beyond anything
// a level can use is refused whole, naming the member: a path a million canvases long
// asks the sampler for billions of points, and ball counts that large overflow the
// level's total.
class LevelFile {
public:
    static constexpr int32_t kDefaultInitBallCount = 15;
    static constexpr int32_t kDefaultTotalBallCount = 50;
    // Positions stay within two canvases of the canvas on every side, room enough for a
    // path that rolls in from far off screen.
    static constexpr float kMinX = -2 * kDesignSize.width;
    static constexpr float kMaxX = 3 * kDesignSize.width;
    static constexpr float kMinY = -2 * kDesignSize.height;
    static constexpr float kMaxY = 3 * kDesignSize.height;
    // The most balls a chain rolls in or supplies, the most paths a level has and the
    // most control points a path has.
    static constexpr int32_t kMaxCount = 999;
    // Our levels are numbered 1 to kOurLevels.
    static constexpr int32_t kOurLevels = 100;

    enum class Status {
        Read,
        // Not a JSON object: missing, empty, broken or nested too deep.
        Unreadable,
        // Readable, but beyond the bounds above.
        Refused,
    };

    // A picture of the level's folder: "covers" (scaled) and "cross" (never scaled,
    // scale 1).
    struct Picture {
        std::string picName;
        float x = 0;
        float y = 0;
        float rotation = 0;
        float scale = 1;
        int32_t zOrder = 0;
    };

    std::string background;
    std::vector<Picture> covers;
    int32_t gameType = 0;
    // Every shooter place the file lists; the game's shooter modes decide how many it
    // uses.
    std::vector<BatteryInfo> batterys;
    std::vector<Picture> cross;
    // One list of control points per chain; an entry that is not a list has none.
    std::vector<std::vector<NodeItem>> paths;
    // Every "startzorders" entry's "zorder", in file order (0 where it has none).
    std::vector<int32_t> startZOrders;
    // The goals in the byte-wise order of their names ("128" before "16" before "2"),
    // the order the JSON reader lists them in.
    std::vector<TaskItem> goals;
    int32_t initBallCount = kDefaultInitBallCount;
    int32_t totalBallCount = kDefaultTotalBallCount;
    // "like_level": which of our levels a level of anyone's plays like where play goes
    // by the level's number (how long the runs of one colour are, how often prop balls
    // come, the score a star asks for); 0 when it names none. Our own files name none:
    // they play as their number.
    int32_t likeLevel = 0;

    // Reads `text` in place of what this held. On anything but Read, `error` says why
    // (for Refused it names the member and its value) and this holds no level.
    Status parse(std::string_view text, std::string& error);

    // The start z-order of path `path`: 0 when the file gives it none.
    int32_t startZOrderOf(std::size_t path) const;

    // "all_test_level/lv7/" and "all_test_level/lv7/test_7.json" for level 7, under the
    // resource folder.
    static std::string directory(int level);
    static std::string fileName(int level);
};
