#pragma once

#include "level/NodeItem.h"

#include "platform/core/Color.h"

#include "platform/core/Geometry.h"
#include "platform/core/Node.h"

#include <cstdint>
#include <vector>

class LevelFile;

namespace plat {
class Sprite;
}

// A small picture of a level's track: dots along every path of the level, from the level
// file's control points taken as the paths are, fitted into a box. In the level table a
// few faint dots sit under the level's number, and a level's dots are worked out once and
// kept, so a row that scrolls back in only moves its dots; a level of the player's own
// gets a picture to read on its own: the whole track in close dots, its holes and its
// shooter places marked.
class TrackThumbnail : public plat::Node {
public:
    static constexpr int kDotsPerPath = 22;
    static constexpr const char* kDotImage = "track_dot.png";
    // Faint enough in the level table that the level's number on top still reads first.
    static constexpr uint8_t kDotOpacity = 150;
    static constexpr uint8_t kTrackOpacity = 235;
    // A track to read: a dot every this many points of the box, and the marks' sizes
    // in dots.
    static constexpr float kTrackDotGap = 2.2f;
    static constexpr float kHoleScale = 2.4f;
    static constexpr float kShooterScale = 3.2f;

    static TrackThumbnail* create(plat::Size box);
    bool initWithBox(plat::Size box);

    // Shows `level`'s track; nothing when its file cannot be read.
    void showLevel(int level);
    // Shows the track of a level file of the player's own, with its holes (each path's
    // end) and shooter places.
    void showTrack(const LevelFile& file);
    int getLevel() const { return mLevel; }
    int getShownDots() const;

    // `dots` points evenly spaced along the path of `controls`, in level points; none for
    // fewer than three control points.
    static std::vector<plat::Point> pathDots(const std::vector<NodeItem>& controls, int dots);
    // Dots about `gap` level points apart along the path of `controls`, both ends included.
    static std::vector<plat::Point> pathDotsEvery(const std::vector<NodeItem>& controls, float gap);
    // The dots of every path, one path after another.
    static std::vector<plat::Point> everyPathsDots(const std::vector<std::vector<NodeItem>>& paths);
    // Every path's dots of `level`, read once and kept.
    static const std::vector<plat::Point>& levelDots(int level);

protected:
    TrackThumbnail() = default;

private:
    float boxScale() const;
    plat::Point inBox(plat::Point level) const;
    void showDots(const std::vector<plat::Point>& dots, uint8_t opacity);
    void showMarks(const std::vector<plat::Point>& places, float scale, plat::Color3B colour);

    plat::Size mBox;
    int mLevel = 0;
    std::vector<plat::Sprite*> mDots; // children, reused from level to level
    std::vector<plat::Sprite*> mMarks; // children: holes and shooter places
};
