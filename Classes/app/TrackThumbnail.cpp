/*
 * Draws a level's paths as small dots scaled into a box. Control points become a polyline, dots
 * are spaced evenly along it in level coordinates, and they are mapped into the box only when
 * sprites are placed. A level shown by number uses a fixed count of dots per path, worked out once
 * and kept; a track shown from a level file uses a fixed spacing and adds marks for path ends and
 * shooters. Both go through the same pool of dot sprites, which grows as needed and hides what is
 * left over.
 */
#include "app/TrackThumbnail.h"

#include "common/DesignCanvas.h"
#include "common/NodeCreation.h"
#include "level/LevelFile.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

// A quadratic Bezier: t = 0 gives `a`, t = 1 gives `b`, and `control` pulls the curve towards
// itself.
plat::Point quadratic(plat::Point a, plat::Point control, plat::Point b, float t)
{
    const float u = 1 - t;
    return { u * u * a.x + 2 * u * t * control.x + t * t * b.x, u * u * a.y + 2 * u * t * control.y + t * t * b.y };
}

float distance(plat::Point a, plat::Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The same curves the chains roll along: each control point bends a quadratic segment
// between the midpoints of its neighbours, the first and last ending on the end points.
// Eight steps a segment are plenty for a picture this small. Empty for fewer than three
// control points.
std::vector<plat::Point> curveOf(const std::vector<NodeItem>& controls)
{
    const auto n = static_cast<int>(controls.size());
    std::vector<plat::Point> line;
    if (n < 3) {
        return line;
    }
    auto at = [&](int w) { return plat::Point(controls[w].x, controls[w].y); };
    auto midpoint = [&](int w) { return (at(w) + at(w + 1)) * 0.5f; };
    // n control points make n - 2 segments. With five: point 0 to the midpoint of 1 and 2, on to
    // the midpoint of 2 and 3, then to point 4, bent by points 1, 2 and 3 in turn.
    for (int w = 0; w <= n - 3; ++w) {
        const plat::Point start = w == 0 ? at(0) : midpoint(w);
        const plat::Point end = w < n - 3 ? midpoint(w + 1) : at(w + 2);
        // Later segments skip step 0, which would repeat the point the previous one ended on. Five
        // control points give 9 + 8 + 8 = 25 points.
        for (int step = line.empty() ? 0 : 1; step <= 8; ++step) {
            line.push_back(quadratic(start, at(w + 1), end, static_cast<float>(step) / 8));
        }
    }
    return line;
}

float lengthOf(const std::vector<plat::Point>& line)
{
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        total += distance(line[i - 1], line[i]);
    }
    return total;
}

} // namespace

TrackThumbnail* TrackThumbnail::create(plat::Size box)
{
    return initAndAutorelease(new TrackThumbnail(), &TrackThumbnail::initWithBox, box);
}

bool TrackThumbnail::initWithBox(plat::Size box)
{
    if (!Node::init()) {
        return false;
    }
    mBox = box;
    setContentSize(box);
    // Centres the node on its position, so callers place the middle of the box.
    setAnchorPoint({ 0.5f, 0.5f });
    return true;
}

std::vector<plat::Point> TrackThumbnail::pathDots(const std::vector<NodeItem>& controls, int dots)
{
    const std::vector<plat::Point> line = curveOf(controls);
    if (line.empty() || dots < 2) {
        return {};
    }
    // Five dots have four gaps between them, so a length of 100 gives 25. The check above for at
    // least two dots also keeps this from dividing by zero.
    const float gap = lengthOf(line) / static_cast<float>(dots - 1);
    std::vector<plat::Point> out;
    // `walked` is the length before the current piece, `next` the distance at which the next dot
    // is due. One piece may take several dots or none: with a dot due at 50 and a piece from 40 to
    // 60, it lands at t = 0.5.
    float walked = 0;
    float next = 0;
    for (size_t i = 1; i < line.size() && static_cast<int>(out.size()) < dots; ++i) {
        const float piece = distance(line[i - 1], line[i]);
        while (next <= walked + piece && static_cast<int>(out.size()) < dots) {
            // Repeated control points can make a piece of no length. If the whole path has none,
            // `gap` is 0 and `next` stands still, and the count in the loop condition is what ends
            // the loop.
            const float t = piece > 0 ? (next - walked) / piece : 0;
            out.push_back(line[i - 1] + (line[i] - line[i - 1]) * t);
            next += gap;
        }
        walked += piece;
    }
    // Rounding in the sums can put the last dot just past the end of the line, so the end point is
    // added here.
    if (static_cast<int>(out.size()) < dots) {
        out.push_back(line.back());
    }
    return out;
}

std::vector<plat::Point> TrackThumbnail::pathDotsEvery(const std::vector<NodeItem>& controls, float gap)
{
    // The reader bounds a path's length, so the count stays a picture's.
    const float length = lengthOf(curveOf(controls));
    // Rounding down and adding 2 keeps the spacing at or below `gap`: length 100 and gap 30 give 5
    // dots, 25 apart. The cap is applied before the cast so that the number fits an int. A gap of
    // zero or less asks for the two ends only.
    return pathDots(controls, gap > 0 ? static_cast<int>(std::min(length / gap, 4000.0f)) + 2 : 2);
}

std::vector<plat::Point> TrackThumbnail::everyPathsDots(const std::vector<std::vector<NodeItem>>& paths)
{
    std::vector<plat::Point> dots;
    for (const std::vector<NodeItem>& controls : paths) {
        std::vector<plat::Point> path = pathDots(controls, kDotsPerPath);
        dots.insert(dots.end(), path.begin(), path.end());
    }
    return dots;
}

const std::vector<plat::Point>& TrackThumbnail::levelDots(int level)
{
    // Kept for the whole run. Adding to a std::map does not move its other entries, so references
    // handed out earlier stay valid.
    static std::map<int, std::vector<plat::Point>> kept;
    auto found = kept.find(level);
    if (found != kept.end()) {
        return found->second;
    }
    // The entry is made before the file is read, so a level that is missing or cannot be parsed is
    // remembered as having no dots and is not read again.
    std::vector<plat::Point>& dots = kept[level];
    plat::FileUtils* files = plat::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(LevelFile::fileName(level));
    std::vector<uint8_t> data
        = path.empty() ? std::vector<uint8_t>() : files->getFileData(path, nullptr, plat::FileUtils::kDataFileLimit);
    LevelFile file;
    std::string error;
    if (data.empty() || file.parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), error)
            != LevelFile::Status::Read) {
        return dots;
    }
    dots = everyPathsDots(file.paths);
    return dots;
}

int TrackThumbnail::getShownDots() const
{
    // Counts visible sprites, since the pool may hold hidden ones from a longer picture.
    return static_cast<int>(std::count_if(mDots.begin(), mDots.end(), [](const plat::Sprite* dot) { return dot->isVisible(); }));
}

void TrackThumbnail::showLevel(int level)
{
    if (level == mLevel) {
        return;
    }
    mLevel = level;
    showDots(levelDots(level), kDotOpacity);
}

void TrackThumbnail::showTrack(const LevelFile& file)
{
    // Forgets the level shown before; otherwise asking for that same level again would return
    // early and leave this track's dots up.
    mLevel = 0;
    // The spacing is wanted in box points but the paths are in level points, so it is divided by
    // the scale: at a scale of 0.25, one box point spans 4 level points.
    const float gap = kTrackDotGap / boxScale();
    std::vector<plat::Point> dots;
    std::vector<plat::Point> holes;
    for (const std::vector<NodeItem>& controls : file.paths) {
        std::vector<plat::Point> path = pathDotsEvery(controls, gap);
        // The last dot is the path's end. A path with fewer than three control points has no dots
        // and so gets no mark.
        if (!path.empty()) {
            holes.push_back(path.back());
        }
        dots.insert(dots.end(), path.begin(), path.end());
    }
    showDots(dots, kTrackOpacity);
    // Old marks go before new ones are made, because showMarks only appends. The list is cleared
    // too, as its pointers are of no use once the sprites are removed.
    for (plat::Sprite* mark : mMarks) {
        mark->removeFromParent();
    }
    mMarks.clear();
    std::vector<plat::Point> shooters;
    for (const BatteryInfo& place : file.batterys) {
        shooters.emplace_back(place.x, place.y);
    }
    showMarks(holes, kHoleScale, { 255, 110, 90 });
    showMarks(shooters, kShooterScale, { 150, 215, 255 });
}

float TrackThumbnail::boxScale() const
{
    // The whole canvas of the level, shrunk into the box.
    return std::min(mBox.width / kDesignSize.width, mBox.height / kDesignSize.height);
}

plat::Point TrackThumbnail::inBox(plat::Point level) const
{
    const float scale = boxScale();
    // Splits the spare room evenly on both sides. A canvas twice as tall as wide in a box of 100
    // by 100 fills the height, takes 50 of the width and starts at x 25.
    const plat::Point origin { (mBox.width - kDesignSize.width * scale) / 2, (mBox.height - kDesignSize.height * scale) / 2 };
    return origin + level * scale;
}

void TrackThumbnail::showMarks(const std::vector<plat::Point>& places, float scale, plat::Color3B colour)
{
    plat::Texture2D* texture = plat::TextureCache::getInstance()->addImage(kDotImage);
    for (const plat::Point& place : places) {
        plat::Sprite* mark = texture ? plat::Sprite::createWithTexture(texture) : nullptr;
        if (!mark) {
            return;
        }
        mark->setScale(scale);
        mark->setColor(colour);
        mark->setPosition(inBox(place));
        // Order 1 lifts the marks above the dots, which are added without an order.
        addChild(mark, 1);
        mMarks.push_back(mark);
    }
}

void TrackThumbnail::showDots(const std::vector<plat::Point>& dots, uint8_t opacity)
{
    plat::Texture2D* texture = plat::TextureCache::getInstance()->addImage(kDotImage);
    // Adds only the sprites that are lacking. If one cannot be made, the loop below still stays
    // within the pool and the remaining dots are not drawn.
    while (texture && mDots.size() < dots.size()) {
        plat::Sprite* dot = plat::Sprite::createWithTexture(texture);
        if (!dot) {
            break;
        }
        addChild(dot);
        mDots.push_back(dot);
    }
    for (size_t i = 0; i < mDots.size(); ++i) {
        // Going from 60 dots to 40 hides the last 20 instead of removing them. The opacity is set
        // again each time because the two kinds of picture share these sprites at their own
        // opacities.
        mDots[i]->setVisible(i < dots.size());
        mDots[i]->setOpacity(opacity);
        if (i < dots.size()) {
            mDots[i]->setPosition(inBox(dots[i]));
        }
    }
}
