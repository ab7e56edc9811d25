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

plat::Point quadratic(plat::Point a, plat::Point control, plat::Point b, float t)
{
    const float u = 1 - t;
    return { u * u * a.x + 2 * u * t * control.x + t * t * b.x, u * u * a.y + 2 * u * t * control.y + t * t * b.y };
}

float distance(plat::Point a, plat::Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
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
    setAnchorPoint({ 0.5f, 0.5f });
    return true;
}

std::vector<plat::Point> TrackThumbnail::pathDots(const std::vector<NodeItem>& controls, int dots)
{
    const auto n = static_cast<int>(controls.size());
    if (n < 3 || dots < 2) {
        return {};
    }
    // The same curves the chains roll along: each control point bends a quadratic
    // segment between the midpoints of its neighbours, the first and last ending on the
    // end points. Eight steps a segment are plenty for a picture this small.
    auto at = [&](int w) { return plat::Point(controls[w].x, controls[w].y); };
    auto midpoint = [&](int w) { return (at(w) + at(w + 1)) * 0.5f; };
    std::vector<plat::Point> line;
    for (int w = 0; w <= n - 3; ++w) {
        const plat::Point start = w == 0 ? at(0) : midpoint(w);
        const plat::Point end = w < n - 3 ? midpoint(w + 1) : at(w + 2);
        for (int step = line.empty() ? 0 : 1; step <= 8; ++step) {
            line.push_back(quadratic(start, at(w + 1), end, static_cast<float>(step) / 8));
        }
    }
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        total += distance(line[i - 1], line[i]);
    }
    std::vector<plat::Point> out;
    const float gap = total / static_cast<float>(dots - 1);
    float walked = 0;
    float next = 0;
    for (size_t i = 1; i < line.size() && static_cast<int>(out.size()) < dots; ++i) {
        const float piece = distance(line[i - 1], line[i]);
        while (next <= walked + piece && static_cast<int>(out.size()) < dots) {
            const float t = piece > 0 ? (next - walked) / piece : 0;
            out.push_back(line[i - 1] + (line[i] - line[i - 1]) * t);
            next += gap;
        }
        walked += piece;
    }
    if (static_cast<int>(out.size()) < dots) {
        out.push_back(line.back());
    }
    return out;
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
    static std::map<int, std::vector<plat::Point>> kept;
    auto found = kept.find(level);
    if (found != kept.end()) {
        return found->second;
    }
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
    return static_cast<int>(std::count_if(mDots.begin(), mDots.end(), [](const plat::Sprite* dot) { return dot->isVisible(); }));
}

void TrackThumbnail::showLevel(int level)
{
    if (level == mLevel) {
        return;
    }
    mLevel = level;
    showDots(levelDots(level));
}

void TrackThumbnail::showPaths(const std::vector<std::vector<NodeItem>>& paths)
{
    mLevel = 0;
    showDots(everyPathsDots(paths));
}

void TrackThumbnail::showDots(const std::vector<plat::Point>& dots)
{
    // The whole canvas of the level, shrunk into the box.
    const float scale = std::min(mBox.width / kDesignSize.width, mBox.height / kDesignSize.height);
    const plat::Point origin { (mBox.width - kDesignSize.width * scale) / 2, (mBox.height - kDesignSize.height * scale) / 2 };
    plat::Texture2D* texture = plat::TextureCache::getInstance()->addImage(kDotImage);
    while (texture && mDots.size() < dots.size()) {
        plat::Sprite* dot = plat::Sprite::createWithTexture(texture);
        if (!dot) {
            break;
        }
        // Faint enough that the level's number on top still reads first.
        dot->setOpacity(kDotOpacity);
        addChild(dot);
        mDots.push_back(dot);
    }
    for (size_t i = 0; i < mDots.size(); ++i) {
        mDots[i]->setVisible(i < dots.size());
        if (i < dots.size()) {
            mDots[i]->setPosition(origin + dots[i] * scale);
        }
    }
}
