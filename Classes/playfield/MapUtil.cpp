#include "playfield/MapUtil.h"

#include "level/BatteryInfo.h"
#include "level/BezierUtil.h"
#include "chain/Chain.h"
#include "level/LevelResManager.h"
#include "playfield/Map.h"
#include "level/NodeItem.h"
#include "level/Task.h"
#include "level/TaskItem.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Sprite.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

// A level file is outside input: a member of the wrong type reads as missing, exactly
// like an absent one, because jsoncpp's own conversions throw on a mismatch.
const Json::Value& member(const Json::Value& object, const char* key)
{
    static const Json::Value missing;
    if (!object.isObject()) {
        return missing;
    }
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : missing;
}

float readFloat(const Json::Value& object, const char* key)
{
    const Json::Value& v = member(object, key);
    return v.isNumeric() && !v.isBool() ? static_cast<float>(v.asDouble()) : 0.0f;
}

bool readInt(const Json::Value& v, int& out)
{
    if (v.isInt()) {
        out = v.asInt();
        return true;
    }
    if (v.isDouble()) {
        double d = v.asDouble();
        if (d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()) {
            out = static_cast<int>(d);
            return true;
        }
    }
    return false;
}

int readInt(const Json::Value& object, const char* key, int absent = 0)
{
    int out = absent;
    return readInt(member(object, key), out) ? out : absent;
}

bool readBool(const Json::Value& object, const char* key)
{
    const Json::Value& v = member(object, key);
    return v.isBool() && v.asBool();
}

std::string readString(const Json::Value& object, const char* key)
{
    const Json::Value& v = member(object, key);
    return v.isString() ? v.asString() : std::string();
}

const Json::Value& readArray(const Json::Value& object, const char* key)
{
    static const Json::Value empty(Json::arrayValue);
    const Json::Value& v = member(object, key);
    return v.isArray() ? v : empty;
}

// The level's own picture as a sprite, or nothing when the name is unsafe or the image
// cannot be loaded.
plat::Sprite* levelSprite(const std::string& dir, const std::string& name)
{
    if (!MapUtil::isSafePictureName(name)) {
        plat::log(plat::Priority::Error, " [MapUtil::parseMap] picture \"%s\" is outside %s, skipped",
            name.c_str(), dir.c_str());
        return nullptr;
    }
    plat::Texture2D* texture = LevelResManager::shareLevelResManager()->createLevelRes(dir, name.c_str());
    return texture ? plat::Sprite::createWithTexture(texture) : nullptr;
}

void addDecoration(Map* map, const std::string& dir, const Json::Value& item, bool scaled)
{
    std::string name = readString(item, "pic_name");
    float x = readFloat(item, "x");
    float y = readFloat(item, "y");
    float rotation = readFloat(item, "rotation");
    float scale = scaled ? readFloat(item, "scale") : 1.0f;
    int zOrder = readInt(item, "zorder");
    plat::Sprite* sprite = levelSprite(dir, name);
    if (!sprite) {
        return;
    }
    sprite->setPosition(x, y);
    sprite->setRotation(rotation);
    if (scaled) {
        sprite->setScale(scale);
    }
    map->addChild(sprite, zOrder);
}

} // namespace

std::string MapUtil::levelDirectory(int level)
{
    char text[64];
    std::snprintf(text, sizeof text, "all_test_level/lv%d/", level);
    return text;
}

std::string MapUtil::levelFileName(int level)
{
    char text[80];
    std::snprintf(text, sizeof text, "all_test_level/lv%d/test_%d.json", level, level);
    return text;
}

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
    std::string dir = levelDirectory(level);
    plat::FileUtils* files = plat::FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(levelFileName(level));
    std::vector<uint8_t> text = fullPath.empty() ? std::vector<uint8_t>() : files->getFileData(fullPath);

    Json::Value root;
    bool parsed = false;
    if (!text.empty()) {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        auto* begin = reinterpret_cast<const char*>(text.data());
        std::string errors;
        try {
            parsed = reader->parse(begin, begin + text.size(), &root, &errors);
        } catch (const std::exception&) {
            // Nesting deeper than the reader allows.
            parsed = false;
        }
    }
    if (!parsed || !root.isObject()) {
        plat::log(plat::Priority::Error, " [MapUtil::parseMap]  reader.parse error!!!");
        return;
    }

    if (plat::Sprite* background = levelSprite(dir, readString(root, "game_bg"))) {
        background->setAnchorPoint(plat::Point(0, 0));
        background->setPosition(0, 0);
        map->addChild(background, 0);
    }

    for (const Json::Value& cover : readArray(root, "covers")) {
        addDecoration(map, dir, cover, true);
    }

    map->setGameType(readInt(root, "gametype"));

    // Only the plate shooter stands on more than one place.
    const Json::Value& batterys = readArray(root, "batterys");
    Json::ArrayIndex batteryCount
        = (map->getGameType() & ~2) == 0 ? std::min(batterys.size(), 1u) : batterys.size();
    for (Json::ArrayIndex i = 0; i < batteryCount; ++i) {
        const Json::Value& item = batterys[i];
        auto info = std::make_unique<BatteryInfo>();
        info->x = readFloat(item, "x");
        info->y = readFloat(item, "y");
        info->zOrder = readInt(item, "zorder");
        info->picName = readString(item, "pic_name");
        info->rotation = readFloat(item, "rotation");
        map->addBatteryInfo(std::move(info));
    }

    for (const Json::Value& cross : readArray(root, "cross")) {
        addDecoration(map, dir, cross, false);
    }

    const Json::Value& paths = readArray(root, "points");
    const Json::Value& startZOrders = readArray(root, "startzorders");
    std::vector<std::vector<NodeItem>> controls;
    for (Json::ArrayIndex i = 0; i < paths.size(); ++i) {
        int z = readInt(i < startZOrders.size() ? startZOrders[i] : Json::Value(), "zorder");
        Chain* chain = Chain::create();
        chain->setStartZOrder(z);
        chain->setOppositeZOrder(Map::oppositeZorder(z));
        map->addChain(chain);
        std::vector<NodeItem>& items = controls.emplace_back();
        const Json::Value& path = paths[i];
        if (path.isArray()) {
            for (const Json::Value& point : path) {
                items.push_back(
                    { readFloat(point, "x"), readFloat(point, "y"), readBool(point, "isSegNode") });
            }
        }
    }

    const Json::Value& task = member(root, "task");
    if (task.isObject()) {
        std::vector<std::string> names = task.getMemberNames();
        std::sort(names.begin(), names.end());
        int total = 0;
        for (const std::string& name : names) {
            TaskItem item;
            item.taskIndex = static_cast<int32_t>(std::strtol(name.c_str(), nullptr, 10));
            int value = 0;
            item.taskValue = readInt(task[name], value) ? value : 0;
            plat::log(plat::Priority::Debug, "idx : %d,value : %d", item.taskIndex, item.taskValue);
            map->getTask()->addTaskItem(new TaskItem(item));
            total += item.taskIndex;
        }
        map->getTask()->setCurTotalTask(total);
        map->getTask()->printTaskInfo();
    }

    map->setBallCountSetting(readInt(root, "init_ball_count", 15), readInt(root, "total_ball_count", 50));

    text.clear();
    root = Json::Value();

    const std::vector<Chain*>& chains = map->getChains();
    for (size_t i = 0; i < chains.size() && i < controls.size(); ++i) {
        if (controls[i].size() < 3) {
            plat::log(plat::Priority::Error, "pNodeItems() < 3,Please Check level json file !!!");
            break;
        }
        Chain* chain = chains[i];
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
        chain->setEndPointIndex(count - 37);
        chain->markPath();
    }
}
