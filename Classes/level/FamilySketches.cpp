/*
 * Reads the drawings of path families from a JSON array and makes each usable row a level on top
 * of the editor's blank draft. fromText does the parsing and silently drops rows it cannot use;
 * all feeds it the resource file once and keeps the result for the rest of the run.
 */
#include "level/FamilySketches.h"

#include "common/JsonText.h"
#include "level/CustomLevel.h"
#include "level/LevelDraft.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <json/value.h>

namespace {

// A missing or non-numeric member counts as 0, so a bad coordinate does not cost the family its
// row.
float number(const Json::Value& value)
{
    return value.isNumeric() ? value.asFloat() : 0.0f;
}

} // namespace

std::vector<FamilySketches::Family> FamilySketches::fromText(const std::string& text)
{
    std::vector<Family> out;
    Json::Value root;
    if (!parseJsonText(text, root) || !root.isArray()) {
        return out;
    }
    const LevelDraft blank;
    for (const Json::Value& row : root) {
        if (!row.isObject() || !row["name"].isString() || !row["points"].isArray()
            || row["points"].size() > CustomLevel::kMaxPaths) {
            continue;
        }
        // Copying the blank level supplies what a row does not give, such as the background and
        // the score goal.
        Family family { row["name"].asString(), blank.level() };
        levels::Level& level = family.level;
        level.paths.clear();
        for (const Json::Value& path : row["points"]) {
            std::vector<levels::Control> controls;
            for (const Json::Value& point : path) {
                if (point.isObject() && controls.size() < static_cast<std::size_t>(LevelFile::kMaxCount)) {
                    controls.push_back({ number(point["x"]), number(point["y"]), false });
                }
            }
            // A path needs three control points to make one Bezier segment; shorter ones are
            // dropped, and the family goes only when no path is left.
            if (controls.size() >= 3) {
                level.paths.push_back(controls);
            }
        }
        if (level.paths.empty()) {
            continue;
        }
        // One start level for each path kept, 4 being the open level above the covers.
        level.startZOrders.assign(level.paths.size(), 4);
        const int type = row["gametype"].isInt() ? row["gametype"].asInt() : 0;
        level.gameType = type >= LevelDraft::kFixed && type <= LevelDraft::kSlider ? type : LevelDraft::kFixed;
        levels::Shooter shooter;
        shooter.x = number(row["shooter"]["x"]);
        shooter.y = number(row["shooter"]["y"]);
        level.batterys = { shooter };
        if (level.gameType == LevelDraft::kPlates) {
            // The plates stand either side of the family's own place.
            level.batterys = { shooter, shooter };
            // A family place at x 240 puts the plates at 180 and 300.
            level.batterys[0].x -= 60;
            level.batterys[1].x += 60;
        }
        out.push_back(std::move(family));
    }
    return out;
}

const std::vector<FamilySketches::Family>& FamilySketches::all()
{
    // The first call does the reading, and an empty result is kept too, so a failed read is logged
    // once and not tried again.
    static const std::vector<Family> families = [] {
        plat::FileUtils* files = plat::FileUtils::getInstance();
        const std::string path = files->fullPathForFilename(kFileName);
        std::vector<uint8_t> bytes
            = path.empty() ? std::vector<uint8_t>() : files->getFileData(path, nullptr, plat::FileUtils::kSmallFileLimit);
        std::vector<Family> read = fromText(std::string(bytes.begin(), bytes.end()));
        if (read.empty()) {
            plat::log(plat::Priority::Warn, "the editor's path families cannot be read from %s", kFileName);
        }
        return read;
    }();
    return families;
}
