/*
 * Turns a level number into a filled playfield. parseMap finds and parses the level's JSON, or
 * takes the custom level already in memory, and hands the result to buildMap, which adds pictures,
 * shooter places, chains, goals and ball counts. A level that fails to parse leaves the map as it
 * was. Pictures pass through levelSprite, which drops a name that could lead out of the level's
 * folder. Chains are created in one pass and given their sampled paths in a second, matched by
 * index, so buildMap expects a map that holds no chains yet.
 */
#include "playfield/MapUtil.h"

#include "level/BatteryInfo.h"
#include "level/BezierUtil.h"
#include "level/CustomLevel.h"
#include "level/LevelModel.h"
#include "playfield/TrackGroove.h"
#include "chain/Chain.h"
#include "level/LevelFile.h"
#include "level/LevelResManager.h"
#include "playfield/Map.h"
#include "level/NodeItem.h"
#include "level/Task.h"
#include "level/TaskItem.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Sprite.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The level's own picture as a sprite, or nothing when the name is unsafe or the image
// cannot be loaded.
plat::Sprite* levelSprite(const std::string& dir, const std::string& name)
{
    if (!MapUtil::isSafePictureName(name)) {
        plat::log(plat::Priority::Error, " [MapUtil::parseMap] picture \"%s\" is outside %s, skipped",
            name.c_str(), dir.c_str());
        return nullptr;
    }
    plat::Sprite* sprite = plat::Sprite::create();
    LevelResManager::shareLevelResManager()->createLevelRes(dir, name.c_str(), sprite);
    return sprite;
}

// The picture's own scale is applied only when `scaled` is true: buildMap passes true for covers
// and false for crosses, whose scale is ignored. A refused name adds nothing, and the rest of the
// level is still built.
void addDecoration(Map* map, const std::string& dir, const LevelFile::Picture& item, bool scaled)
{
    plat::Sprite* sprite = levelSprite(dir, item.picName);
    if (!sprite) {
        return;
    }
    sprite->setPosition(item.x, item.y);
    sprite->setRotation(item.rotation);
    if (scaled) {
        sprite->setScale(item.scale);
    }
    map->addChild(sprite, item.zOrder);
}

} // namespace

std::string MapUtil::levelDirectory(int level)
{
    return LevelFile::directory(level);
}

std::string MapUtil::levelFileName(int level)
{
    return LevelFile::fileName(level);
}

// Two dots are refused wherever they stand, so "a..b.png" fails just as "../b.png" does, while
// "sub/b.png" passes.
bool MapUtil::isSafePictureName(const std::string& name)
{
    return (name.empty() || name[0] != '/') && name.find("..") == std::string::npos
        && name.find('\\') == std::string::npos;
}

void MapUtil::parseMap(Map* map, int level)
{
    if (!map) {
        plat::logAssert("Classes/MapUtil", "parseMap", __LINE__);
        return;
    }
    if (level == CustomLevel::kLevel) {
        const CustomLevel* custom = CustomLevel::current();
        if (!custom) {
            plat::log(plat::Priority::Error, " [MapUtil::parseMap] no level file of the player's to play");
            return;
        }
        // One file alone: its pictures are the game's own, named from the resource folder.
        buildMap(map, custom->file(), "", level);
        // Must follow buildMap: the background and the groove both go in at z 0, so the order of
        // adding is what lays the track over the picture.
        addGroove(map, custom->file());
        return;
    }
    std::string dir = levelDirectory(level);
    plat::FileUtils* files = plat::FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(levelFileName(level));
    // A file that is not found becomes an empty buffer and still goes through parse, so the status
    // checks below cover it too.
    std::vector<uint8_t> text = fullPath.empty()
        ? std::vector<uint8_t>()
        : files->getFileData(fullPath, nullptr, plat::FileUtils::kDataFileLimit);

    LevelFile file;
    std::string error;
    const LevelFile::Status status
        = file.parse(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), error);
    text.clear();
    // Both failures return before buildMap is reached, so a level that cannot be used never leaves
    // half a playfield behind.
    if (status == LevelFile::Status::Unreadable) {
        plat::log(plat::Priority::Error, " [MapUtil::parseMap]  reader.parse error!!!");
        return;
    }
    if (status == LevelFile::Status::Refused) {
        plat::log(
            plat::Priority::Error, " [MapUtil::parseMap] level %d is refused: %s", level, error.c_str());
        return;
    }
    buildMap(map, file, dir, level);
}

// The background must begin with kPlainCaverns: rfind with position 0 can match only at the very
// start, so "editor/a.png" gets a groove and "maps/editor/a.png" does not.
void MapUtil::addGroove(Map* map, const LevelFile& file)
{
    // Our caverns without a track have none painted: the track is carved here, over the
    // background and under everything else.
    if (file.background.rfind(kPlainCaverns, 0) != 0) {
        return;
    }
    std::vector<levels::SampledPath> paths;
    // The groove is sampled from the file's control nodes, not from the points stored in the
    // chains, so it does not depend on how buildMap filled them.
    for (std::size_t i = 0; i < file.paths.size(); ++i) {
        paths.push_back(levels::samplePath(file.paths[i], file.startZOrderOf(i), false));
    }
    if (TrackGroove* groove = TrackGroove::create()) {
        groove->showPaths(paths);
        map->addChild(groove, 0);
    }
}

void MapUtil::buildMap(Map* map, const LevelFile& file, const std::string& dir, int level)
{
    if (plat::Sprite* background = levelSprite(dir, file.background)) {
        background->setAnchorPoint(plat::Point(0, 0));
        background->setPosition(0, 0);
        map->addChild(background, 0);
    }

    for (const LevelFile::Picture& cover : file.covers) {
        addDecoration(map, dir, cover, true);
    }

    // Has to come before the shooter places, because their number is worked out from the map's
    // game type.
    map->setGameType(file.gameType);

    // Only the plate shooter stands on more than one place.
    size_t batteryCount
        = (map->getGameType() & ~2) == 0 ? std::min<size_t>(file.batterys.size(), 1) : file.batterys.size();
    // Types 0 and 2 give zero under the mask and take at most one place: 2 & ~2 is 0. Type 1 keeps
    // its bit and takes every place in the file. Each entry is copied, since the map must own its
    // places after parseMap's local LevelFile is gone.
    for (size_t i = 0; i < batteryCount; ++i) {
        map->addBatteryInfo(std::make_unique<BatteryInfo>(file.batterys[i]));
    }

    for (const LevelFile::Picture& cross : file.cross) {
        addDecoration(map, dir, cross, false);
    }

    // One chain is made for each path, even one that later proves too short, so that chain i and
    // path i stay paired in the second pass.
    for (size_t i = 0; i < file.paths.size(); ++i) {
        int z = file.startZOrderOf(i);
        Chain* chain = Chain::create();
        chain->setStartZOrder(z);
        chain->setOppositeZOrder(Map::oppositeZorder(z));
        map->addChain(chain);
    }

    // Without goals the map's task is left untouched. Goals are copied for the same reason as the
    // shooter places.
    if (!file.goals.empty()) {
        int total = 0;
        for (const TaskItem& item : file.goals) {
            plat::log(plat::Priority::Debug, "idx : %d,value : %d", item.taskIndex, item.taskValue);
            map->getTask()->addTaskItem(std::make_unique<TaskItem>(item));
            total += item.taskIndex;
        }
        map->getTask()->setCurTotalTask(total);
        map->getTask()->printTaskInfo();
    }

    map->setBallCountSetting(file.initBallCount, file.totalBallCount);

    const std::vector<std::vector<NodeItem>>& controls = file.paths;
    const std::vector<Chain*>& chains = map->getChains();
    // Bounded by both lists, so neither is read past its end if their lengths differ.
    for (size_t i = 0; i < chains.size() && i < controls.size(); ++i) {
        if (controls[i].size() < 3) {
            plat::log(plat::Priority::Error, "pNodeItems() < 3,Please Check level json file !!!");
            // Ends the whole loop: this chain and those after it get no path. A path that is
            // merely too short once sampled, further down, skips only its own chain.
            break;
        }
        Chain* chain = chains[i];
        // Fills the chain's own vectors in place, which is why a path rejected below has to clear
        // both again.
        BezierUtil::buildPath(controls[i], chain->mNodePoints, chain->mSegmentPoints);
        auto count = static_cast<int>(chain->mNodePoints.size());
        // The end point lies 37 points before the last one; a shorter path has none, and
        // its chain stays without a path rather than end before it begins.
        if (count < 37) {
            plat::log(plat::Priority::Error,
                " [MapUtil::parseMap] path %d of level %d has %d points, fewer than 37: no path",
                static_cast<int>(i), level, count);
            chain->mNodePoints.clear();
            chain->mSegmentPoints.clear();
            continue;
        }
        chain->setTotalPointsCount(count);
        // With 100 points the end index is 63; with exactly 37 it is 0, the smallest index the
        // check above lets through.
        chain->setEndPointIndex(count - 37);
        chain->markPath();
    }
}
