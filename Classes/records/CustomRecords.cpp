/*
 * Keeps the best result of each custom level in one JSON object on disk, keyed by the caller's
 * key. Nothing is cached: a read parses the whole file, and a win parses it, changes one entry and
 * writes everything back, so the other entries survive. Whatever cannot be read or parsed counts
 * as an empty object.
 */
#include "records/CustomRecords.h"

#include "common/JsonText.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <json/value.h>
#include <json/writer.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// The stored records; an object, empty when the file is missing or damaged (logged:
// a damaged file is left on the disk until a win replaces it).
Json::Value readAll()
{
    Json::Value all(Json::objectValue);
    const std::string file = CustomRecords::path();
    if (file.empty()) {
        return all;
    }
    bool ok = false;
    std::vector<uint8_t> bytes = plat::FileUtils::readWholeFile(file, &ok, plat::FileUtils::kSmallFileLimit);
    if (!ok) {
        return all;
    }
    Json::Value root;
    std::string error;
    if (!parseJsonText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), root, &error)
        || !root.isObject()) {
        plat::log(plat::Priority::Warn, "[custom records] %s is damaged (%s); read as empty", file.c_str(),
            error.c_str());
        return all;
    }
    return root;
}

// An out-of-range value becomes 0 instead of being clamped: with a high of 3, a stored 5 reads as
// 0. A missing key gives a null value, which fails isInt and also reads as 0.
int intOf(const Json::Value& record, const char* key, int high)
{
    const Json::Value& v = record[key];
    return v.isInt() && v.asInt() >= 0 && v.asInt() <= high ? v.asInt() : 0;
}

CustomRecords::Record recordOf(const Json::Value& all, const std::string& key)
{
    CustomRecords::Record out;
    // Looks the key up without adding it, and an entry that is not an object counts as not found.
    const Json::Value* found = all.find(key.data(), key.data() + key.size());
    if (found && found->isObject()) {
        out.found = true;
        out.bestScore = intOf(*found, "bestScore", INT32_MAX);
        out.starCount = intOf(*found, "starCount", 3);
    }
    return out;
}

} // namespace

std::string CustomRecords::path()
{
    const std::string folder = plat::FileUtils::getInstance()->getWritablePath();
    return folder.empty() ? std::string() : folder + kFileName;
}

CustomRecords::Record CustomRecords::read(const std::string& key)
{
    return recordOf(readAll(), key);
}

CustomRecords::Record CustomRecords::recordWin(
    const std::string& key, const std::string& name, int score, int stars, bool* stored)
{
    Json::Value all = readAll();
    Record record = recordOf(all, key);
    if (stored) {
        *stored = true;
    }
    // An equal score changes nothing, even with more stars: after 500 with 2 stars, a win of 500
    // with 3 still returns 2. `stored` stays true, as there was nothing to write.
    if (record.found && score <= record.bestScore) {
        return record;
    }
    // The limit stops only new keys; a level already recorded can still improve when the file is
    // full.
    if (!record.found && all.size() >= static_cast<Json::ArrayIndex>(kMaxRecords)) {
        plat::log(plat::Priority::Warn, "[custom records] %d levels kept already; %s is not recorded", kMaxRecords,
            name.c_str());
        if (stored) {
            *stored = false;
        }
        return record;
    }
    record.found = true;
    record.bestScore = score;
    record.starCount = std::max(record.starCount, stars);
    Json::Value& entry = all[key];
    entry["name"] = name;
    entry["bestScore"] = record.bestScore;
    entry["starCount"] = record.starCount;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = " ";
    const std::string text = Json::writeString(writer, all) + "\n";
    std::string error;
    const std::string file = path();
    // On failure the returned record still holds the new best, though the file does not; only
    // `stored` tells the caller.
    if (file.empty()
        || !plat::FileUtils::writeFileAtomically(file, std::vector<uint8_t>(text.begin(), text.end()), &error)) {
        plat::log(plat::Priority::Error, "[custom records] cannot store the record of %s in %s: %s", name.c_str(),
            file.c_str(), error.c_str());
        if (stored) {
            *stored = false;
        }
    }
    return record;
}
