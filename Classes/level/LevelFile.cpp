/*
 * Turns the text of a level file into plain members, settling on the way what counts as missing
 * and what is refused. The small functions at the top each look up one member and fall back to a
 * default when its type is wrong, so a mismatch does not reach jsoncpp's throwing conversions.
 * Reader adds the bounds: it remembers the first member beyond them and lets reading go on. parse
 * runs it over the document and only at the end keeps the result, or clears it and hands out the
 * refusal.
 */
#include "level/LevelFile.h"

#include "common/JsonText.h"

#include <json/value.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

const Json::Value& member(const Json::Value& object, const char* key)
{
    // One shared null value stands for every absent member. It fails each type test below, which
    // is what leads the callers to their defaults.
    static const Json::Value missing;
    // List entries come from the file too and may be numbers or strings, on which find must not be
    // called.
    if (!object.isObject()) {
        return missing;
    }
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : missing;
}

// Gives an empty list for anything that is not one, so callers can loop over the result without a
// check of their own.
const Json::Value& arrayMember(const Json::Value& object, const char* key)
{
    static const Json::Value empty(Json::arrayValue);
    const Json::Value& v = member(object, key);
    return v.isArray() ? v : empty;
}

// true and false do not count as numbers, whatever the library's own test says of them.
bool isNumber(const Json::Value& v)
{
    return v.isNumeric() && !v.isBool();
}

// An integer as the file writes it, or a number that truncates to one.
bool readInt(const Json::Value& v, int32_t& out)
{
    if (v.isInt()) {
        out = v.asInt();
        return true;
    }
    if (v.isDouble()) {
        double d = v.asDouble();
        // The range is checked before the cast because casting a double that does not fit is
        // undefined. 7.9 reads as 7 and -1.5 as -1, while 3000000000 leaves `out` untouched.
        if (d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()) {
            out = static_cast<int32_t>(d);
            return true;
        }
    }
    return false;
}

// `absent` also stands in for a value of the wrong type or one too large for 32 bits.
int32_t intMember(const Json::Value& object, const char* key, int32_t absent = 0)
{
    int32_t out = absent;
    return readInt(member(object, key), out) ? out : absent;
}

// A number beyond a float's range reads as the largest float (a file holding one is
// refused, but only after it was read).
float floatMember(const Json::Value& object, const char* key)
{
    const Json::Value& v = member(object, key);
    constexpr double kLargest = std::numeric_limits<float>::max();
    return isNumber(v) ? static_cast<float>(std::clamp(v.asDouble(), -kLargest, kLargest)) : 0.0f;
}

// asBool would convert a number, so the type is tested first: 1 reads as false here, and only a
// real true counts.
bool boolMember(const Json::Value& object, const char* key)
{
    const Json::Value& v = member(object, key);
    return v.isBool() && v.asBool();
}

// asString would turn the number 12 into "12"; the type test makes it an empty name instead.
std::string stringMember(const Json::Value& object, const char* key)
{
    const Json::Value& v = member(object, key);
    return v.isString() ? v.asString() : std::string();
}

// Where a position member sits: "points"[0][3] is the fourth control point of the first
// path, "batterys"[1] the second shooter place.
struct Place {
    // Held as a pointer and not copied, so the text must outlive the Place. The callers pass
    // literals.
    const char* list;
    Json::ArrayIndex index;
    long inner = -1;

    std::string name() const
    {
        std::string out = std::string("\"") + list + "\"[" + std::to_string(index) + "]";
        return inner < 0 ? out : out + "[" + std::to_string(inner) + "]";
    }
};

// Reads the members one by one and keeps the first that breaks a bound.
class Reader {
public:
    bool refused() const { return !mRefusal.empty(); }
    const std::string& refusal() const { return mRefusal; }

    // Returns a value even when it refuses: floatMember clamps it, so the caller can carry on and
    // the refusal is looked at later.
    float position(const Json::Value& object, const char* key, float low, float high, const Place& place)
    {
        if (!within(member(object, key), low, high)) {
            refuse(place.name() + " \"" + key + "\"", member(object, key), low, high);
        }
        return floatMember(object, key);
    }

    // A turn or a scale: any number a float holds. A larger one would turn into an
    // infinity, which no level file can write back.
    float number(const Json::Value& object, const char* key, const Place& place)
    {
        constexpr double kLargest = std::numeric_limits<float>::max();
        if (!within(member(object, key), -kLargest, kLargest)) {
            refuse(place.name() + " \"" + key + "\"", member(object, key), -kLargest, kLargest);
        }
        return floatMember(object, key);
    }

    int32_t ballCount(const Json::Value& root, const char* key, int32_t absent)
    {
        return bounded(root, key, LevelFile::kMaxCount, absent);
    }

    // The lower bound is 0 and is itself allowed. The bound is tested before truncation: with
    // `high` 999, 12.7 reads as 12 but 999.5 is refused. A member of the wrong type passes the
    // test and gives `absent`.
    int32_t bounded(const Json::Value& root, const char* key, int32_t high, int32_t absent)
    {
        if (!within(member(root, key), 0, high)) {
            refuse(std::string("\"") + key + "\"", member(root, key), 0, high);
        }
        return intMember(root, key, absent);
    }

    // A list holds at most kMaxCount entries.
    void count(const Json::Value& list, const std::string& what)
    {
        // 999 entries pass and 1000 are refused. An earlier refusal is kept, as in refuse.
        if (!refused() && list.size() > static_cast<Json::ArrayIndex>(LevelFile::kMaxCount)) {
            mRefusal = what + " holds " + std::to_string(list.size()) + " entries, more than "
                + std::to_string(LevelFile::kMaxCount);
        }
    }

private:
    // A member that is no number reads as missing, and missing is always within.
    static bool within(const Json::Value& v, double low, double high)
    {
        if (!isNumber(v)) {
            return true;
        }
        double value = v.asDouble();
        return value >= low && value <= high;
    }

    // Call it only after within has failed: that proves `v` is a number, which asDouble needs.
    void refuse(const std::string& what, const Json::Value& v, double low, double high)
    {
        // The first refusal stays, so the message names the member that comes first in reading
        // order, not in the file's own order.
        if (refused()) {
            return;
        }
        char text[200];
        std::snprintf(text, sizeof text, "%s is %g, beyond %g to %g", what.c_str(), v.asDouble(), low, high);
        mRefusal = text;
    }

    std::string mRefusal;
};

std::vector<LevelFile::Picture> pictures(
    Reader& reader, const Json::Value& root, const char* key, bool scaled)
{
    std::vector<LevelFile::Picture> out;
    const Json::Value& list = arrayMember(root, key);
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        // An entry that is not an object still becomes a picture, with an empty name and zeros,
        // because each of its members reads as missing.
        const Json::Value& item = list[i];
        LevelFile::Picture picture;
        picture.picName = stringMember(item, "pic_name");
        picture.x = reader.position(item, "x", LevelFile::kMinX, LevelFile::kMaxX, { key, i });
        picture.y = reader.position(item, "y", LevelFile::kMinY, LevelFile::kMaxY, { key, i });
        picture.rotation = reader.number(item, "rotation", { key, i });
        // Without `scaled` the member is not looked at, so a "scale" there can neither change the
        // picture nor get the file refused.
        picture.scale = scaled ? reader.number(item, "scale", { key, i }) : 1.0f;
        picture.zOrder = intMember(item, "zorder");
        out.push_back(picture);
    }
    return out;
}

} // namespace

LevelFile::Status LevelFile::parse(std::string_view text, std::string& error)
{
    *this = LevelFile();
    Json::Value root;
    if (!parseJsonText(text, root, &error)) {
        return Status::Unreadable;
    }
    if (!root.isObject()) {
        error = "the file is not a JSON object";
        return Status::Unreadable;
    }

    // Reading does not stop at a refusal, apart from the paths loop. The order of the reads below
    // therefore decides which member the error names when several break a bound.
    Reader reader;
    background = stringMember(root, "game_bg");
    covers = pictures(reader, root, "covers", true);
    gameType = intMember(root, "gametype");
    const Json::Value& places = arrayMember(root, "batterys");
    for (Json::ArrayIndex i = 0; i < places.size(); ++i) {
        const Json::Value& item = places[i];
        BatteryInfo& place = batterys.emplace_back();
        place.x = reader.position(item, "x", kMinX, kMaxX, { "batterys", i });
        place.y = reader.position(item, "y", kMinY, kMaxY, { "batterys", i });
        place.zOrder = intMember(item, "zorder");
        place.picName = stringMember(item, "pic_name");
        place.rotation = reader.number(item, "rotation", { "batterys", i });
    }
    cross = pictures(reader, root, "cross", false);

    const Json::Value& pathList = arrayMember(root, "points");
    reader.count(pathList, "\"points\"");
    // The refusal is tested before each path, so a list with too many paths is not read, and
    // nothing after an oversized path is either.
    for (Json::ArrayIndex i = 0; i < pathList.size() && !reader.refused(); ++i) {
        // Added before the type check so that path numbers stay those of the file. With [[...], 5,
        // [...]] the third list is still path 2, the number startZOrderOf and the refusals use.
        std::vector<NodeItem>& controls = paths.emplace_back();
        const Json::Value& path = pathList[i];
        if (!path.isArray()) {
            continue;
        }
        reader.count(path, Place { "points", i }.name());
        for (Json::ArrayIndex j = 0; j < path.size(); ++j) {
            const Json::Value& point = path[j];
            const Place where { "points", i, static_cast<long>(j) };
            NodeItem& control = controls.emplace_back();
            control.x = reader.position(point, "x", kMinX, kMaxX, where);
            control.y = reader.position(point, "y", kMinY, kMaxY, where);
            control.isSegNode = boolMember(point, "isSegNode");
        }
    }
    // Entries are not skipped either, since an entry belongs to the path at the same position.
    for (const Json::Value& entry : arrayMember(root, "startzorders")) {
        startZOrders.push_back(intMember(entry, "zorder"));
    }

    const Json::Value& task = member(root, "task");
    if (task.isObject()) {
        std::vector<std::string> names = task.getMemberNames();
        // Sorted here so that the order of the goals does not rest on how the library lists names.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            TaskItem& goal = goals.emplace_back();
            // The goal's kind is the member's name read as a decimal number: "16" gives 16, and a
            // name that does not start with a number gives 0. The goal is kept in either case.
            goal.taskIndex = static_cast<int32_t>(std::strtol(name.c_str(), nullptr, 10));
            int32_t value = 0;
            goal.taskValue = readInt(task[name], value) ? value : 0;
        }
    }

    // Only an absent or mistyped count gets the default. A stated 0 stays 0.
    initBallCount = reader.ballCount(root, "init_ball_count", kDefaultInitBallCount);
    totalBallCount = reader.ballCount(root, "total_ball_count", kDefaultTotalBallCount);
    likeLevel = reader.bounded(root, "like_level", kOurLevels, 0);

    // By now the members may hold clamped values, so they are all dropped. The refusal survives
    // because it lives in the reader and not in this object.
    if (reader.refused()) {
        *this = LevelFile();
        error = reader.refusal();
        return Status::Refused;
    }
    return Status::Read;
}

// The file may list fewer entries than paths: with two entries, path 2 gets 0.
int32_t LevelFile::startZOrderOf(std::size_t path) const
{
    return path < startZOrders.size() ? startZOrders[path] : 0;
}

// fileName appends to this as it stands, so the closing slash has to stay.
std::string LevelFile::directory(int level)
{
    return "all_test_level/lv" + std::to_string(level) + "/";
}

std::string LevelFile::fileName(int level)
{
    return directory(level) + "test_" + std::to_string(level) + ".json";
}
