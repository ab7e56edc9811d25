#pragma once

#include "level/NodeItem.h"

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"

#include <cstdint>
#include <vector>

namespace plat {
class Sprite;
}

// A small picture of a level's track for its row in the level table: dots along every
// path of the level, from the level file's control points taken as the paths are, fitted
// into a box. A level's dots are worked out once and kept, so a row that scrolls back in
// only moves its dots.
class TrackThumbnail : public plat::Node {
public:
    static constexpr int kDotsPerPath = 22;
    static constexpr const char* kDotImage = "track_dot.png";
    static constexpr uint8_t kDotOpacity = 150;

    static TrackThumbnail* create(plat::Size box);
    bool initWithBox(plat::Size box);

    // Shows `level`'s track; nothing when its file cannot be read.
    void showLevel(int level);
    // Shows the track of a level file of the player's own.
    void showPaths(const std::vector<std::vector<NodeItem>>& paths);
    int getLevel() const { return mLevel; }
    int getShownDots() const;

    // `dots` points evenly spaced along the path of `controls`, in level points; none for
    // fewer than three control points.
    static std::vector<plat::Point> pathDots(const std::vector<NodeItem>& controls, int dots);
    // The dots of every path, one path after another.
    static std::vector<plat::Point> everyPathsDots(const std::vector<std::vector<NodeItem>>& paths);
    // Every path's dots of `level`, read once and kept.
    static const std::vector<plat::Point>& levelDots(int level);

protected:
    TrackThumbnail() = default;

private:
    void showDots(const std::vector<plat::Point>& dots);

    plat::Size mBox;
    int mLevel = 0;
    std::vector<plat::Sprite*> mDots; // children, reused from level to level
};
