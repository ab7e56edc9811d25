#include "progress/WinJournal.h"

#include "common/JsonText.h"
#include "common/Tally.h"
#include "progress/DDConfig.h"
#include "progress/SaveNotice.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <json/json.h>

#include <cstdio>
#include <optional>
#include <sys/stat.h>

namespace {

// Version 1 kept one win as planned against the records; version 2 keeps the wins as
// won, and the settings only while they are not stored.
constexpr int kJournalVersion = 2;
constexpr int kPlannedVersion = 1;
constexpr int kLastLevel = 100;
constexpr int kMaxPropLevel = 5;
// More waiting wins than this is not a journal the game wrote.
constexpr Json::ArrayIndex kMostWins = 1000;

bool readInt(const Json::Value& value, int& out, int lowest, int highest)
{
    if (!value.isInt() || value.asInt() < lowest || value.asInt() > highest) {
        return false;
    }
    out = value.asInt();
    return true;
}

bool readBool(const Json::Value& value, bool& out)
{
    if (!value.isBool()) {
        return false;
    }
    out = value.asBool();
    return true;
}

// Reads the live DDConfig, not its saved file, so coins just paid out are included. The two arrays
// of Entry have nine places, which kPropTotal must not exceed.
WinJournal::Entry currentSettings()
{
    WinJournal::Entry entry;
    DDConfig* config = DDConfig::shareConfig();
    entry.coins = config->getCoinNum();
    entry.sound = config->getSound();
    entry.music = config->getMusic();
    for (int i = 0; i < kPropTotal; ++i) {
        entry.counts[i] = config->getPropCount(i);
        entry.levels[i] = config->getPropLevel(i);
    }
    return entry;
}

// Brings DDConfig to the journal's values whether or not the settings were saved before the kill.
// Stock can be changed here only by a difference: with 3 in the settings and 5 in the journal, 2
// are added; if the 5 were already saved, 0 are added.
void restoreSettings(const WinJournal::Entry& entry)
{
    DDConfig* config = DDConfig::shareConfig();
    config->setCoinNum(entry.coins);
    config->setSound(entry.sound);
    config->setMusic(entry.music);
    for (int i = 0; i < kPropTotal; ++i) {
        config->addPropCount(i, entry.counts[i] - config->getPropCount(i));
        if (entry.levels[i] != config->getPropLevel(i)) {
            config->upgradeProp(i, entry.levels[i]);
        }
    }
}

bool writeJournal(const std::string& text)
{
    std::string file = WinJournal::path();
    if (file.empty()) {
        return false;
    }
    std::string error;
    if (!plat::FileUtils::writeFileAtomically(file, std::vector<uint8_t>(text.begin(), text.end()), &error)) {
        plat::log(plat::Priority::Error, "cannot write %s: %s", file.c_str(), error.c_str());
        return false;
    }
    return true;
}

// The settings the player has, the coins read and stored.
bool readSettings(const Json::Value& root, WinJournal::Entry& entry)
{
    if (!readInt(root["coins"], entry.coins, 0, kTallyCeiling) || !readBool(root["sound"], entry.sound)
        || !readBool(root["music"], entry.music)) {
        return false;
    }
    const Json::Value& props = root["props"];
    if (!props.isArray() || props.size() != kPropTotal) {
        return false;
    }
    for (Json::ArrayIndex i = 0; i < kPropTotal; ++i) {
        const Json::Value& prop = props[i];
        if (!prop.isArray() || prop.size() != 2 || !readInt(prop[0], entry.counts[i], 0, kTallyCeiling)
            || !readInt(prop[1], entry.levels[i], 0, kMaxPropLevel)) {
            return false;
        }
    }
    return true;
}

// A journal of the first version: one win as it was planned.
bool readPlanned(const Json::Value& root, WinJournal::Entry& entry)
{
    int level = 0;
    int score = 0;
    int stars = 0;
    bool newBest = false;
    bool unlock = false;
    if (!readInt(root["level"], level, 1, kLastLevel) || !readBool(root["newBest"], newBest)
        || !readInt(root["score"], score, 0, kTallyCeiling) || !readInt(root["stars"], stars, 0, 3)
        || !readBool(root["unlock"], unlock)) {
        return false;
    }
    const Json::Value& next = root["next"];
    if (!next.isArray() || next.size() != 6) {
        return false;
    }
    int nextLevel = 0;
    int taskCount = 0;
    for (Json::ArrayIndex i = 0; i < 6; ++i) {
        int value = 0;
        if (!readInt(next[i], value, 0, kTallyCeiling)) {
            return false;
        }
        nextLevel = i == 0 ? value : nextLevel;
        taskCount = i == 1 ? value : taskCount;
    }
    // Only the level after it, and one that exists.
    if (unlock && (nextLevel != level + 1 || nextLevel > kLastLevel || taskCount < 1 || taskCount > 2)) {
        return false;
    }
    entry.wins.clear();
    if (newBest || unlock) {
        // A score that did not beat the best stores only the unlock.
        entry.wins.push_back({ level, newBest ? score : 0, stars });
    }
    entry.hasSettings = true;
    return readSettings(root, entry);
}

// This run's wins not yet stored; empty when nothing waits.
std::optional<WinJournal::Entry> gWaiting;
bool gFinishing = false;

void settingsSaved();

// Stores what the entry still holds and keeps in the journal what could not be stored;
// `tell`: the player is told when something is kept. True when everything is stored.
bool finish(WinJournal::Entry entry, bool tell)
{
    gFinishing = true;
    gWaiting.reset();
    if (entry.hasSettings && DDConfig::shareConfig()->save()) {
        entry.hasSettings = false;
    }
    std::vector<WinJournal::Win> left;
    bool newBest = false;
    for (const WinJournal::Win& won : entry.wins) {
        DBUtil::LevelWin win = DBUtil::planLevelWin(won.level, won.score, won.stars);
        if (!win.readable || !DBUtil::applyLevelWin(win)) {
            left.push_back(won);
            continue;
        }
        newBest = newBest || win.newBest;
    }
    if (newBest) {
        DBUtil::submitBestTotal();
    }
    entry.wins = left;
    gFinishing = false;
    if (entry.wins.empty() && !entry.hasSettings) {
        if (!WinJournal::path().empty()) {
            plat::FileUtils::removeFile(WinJournal::path());
        }
        return true;
    }
    if (WinJournal::path().empty()) {
        plat::log(plat::Priority::Warn, "no player folder: the win is not saved");
        return false;
    }
    plat::log(plat::Priority::Error,
        "%zu won level(s)%s could not be stored; kept in %s and stored at the next start", entry.wins.size(),
        entry.hasSettings ? " and the settings" : "", WinJournal::path().c_str());
    writeJournal(WinJournal::write(entry));
    gWaiting = entry;
    DDConfig::setSavedHook(settingsSaved);
    if (tell) {
        SaveNotice::show(SaveNotice::Kind::WinKept);
    }
    return false;
}

// The settings reached the store after a win that could not store them: what the
// journal keeps of them is old now, and the records get another try.
void settingsSaved()
{
    if (gFinishing || !gWaiting) {
        return;
    }
    WinJournal::Entry entry = *gWaiting;
    entry.hasSettings = false;
    finish(entry, false);
}

} // namespace

std::string WinJournal::path()
{
    std::string folder = plat::FileUtils::getInstance()->getWritablePath();
    return folder.empty() ? folder : folder + kFileName;
}

bool WinJournal::waiting()
{
    return gWaiting.has_value();
}

void WinJournal::reset()
{
    gWaiting.reset();
    gFinishing = false;
    DDConfig::setSavedHook(nullptr);
}

std::string WinJournal::write(const Entry& entry)
{
    Json::Value root(Json::objectValue);
    root["version"] = kJournalVersion;
    Json::Value wins(Json::arrayValue);
    for (const Win& won : entry.wins) {
        Json::Value item(Json::objectValue);
        item["level"] = won.level;
        item["score"] = won.score;
        item["stars"] = won.stars;
        wins.append(item);
    }
    root["wins"] = wins;
    if (entry.hasSettings) {
        root["coins"] = entry.coins;
        root["sound"] = entry.sound;
        root["music"] = entry.music;
        Json::Value props(Json::arrayValue);
        for (int i = 0; i < kPropTotal; ++i) {
            Json::Value prop(Json::arrayValue);
            prop.append(entry.counts[i]);
            prop.append(entry.levels[i]);
            props.append(prop);
        }
        root["props"] = props;
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, root) + "\n";
}

bool WinJournal::read(const std::string& text, Entry& entry)
{
    Json::Value root;
    if (!parseJsonText(text, root) || !root.isObject()) {
        return false;
    }
    int version = 0;
    if (!readInt(root["version"], version, kPlannedVersion, kJournalVersion)) {
        return false;
    }
    if (version == kPlannedVersion) {
        return readPlanned(root, entry);
    }
    const Json::Value& wins = root["wins"];
    if (!wins.isArray() || wins.size() > kMostWins) {
        return false;
    }
    entry.wins.clear();
    for (const Json::Value& item : wins) {
        Win won;
        if (!item.isObject() || !readInt(item["level"], won.level, 1, kLastLevel)
            || !readInt(item["score"], won.score, 0, kTallyCeiling)
            || !readInt(item["stars"], won.stars, 0, 3)) {
            return false;
        }
        entry.wins.push_back(won);
    }
    entry.hasSettings = root.isMember("coins");
    return !entry.hasSettings || readSettings(root, entry);
}

DBUtil::LevelWin WinJournal::settle(int level, int score, int stars)
{
    Entry entry = currentSettings();
    if (gWaiting) {
        entry.wins = gWaiting->wins; // earlier wins of this run still waiting go first
    }
    entry.wins.push_back({ level, score, stars });
    DBUtil::LevelWin shown = DBUtil::planLevelWin(level, score, stars);
    // From here the win is decided: a kill at any later moment is finished at the next
    // start. Without a journal (a full disk) the steps still run, as before.
    writeJournal(write(entry));
    finish(entry, true);
    if (waiting()) {
        // What this screen reports as new is only what reached the records.
        for (const Win& kept : gWaiting->wins) {
            if (kept.level == level && kept.score == score) {
                shown.newBest = false;
                shown.unlockedNext = false;
            }
        }
    }
    return shown;
}

bool WinJournal::replay()
{
    std::string file = path();
    if (file.empty()) {
        return false;
    }
    bool ok = false;
    std::string why;
    std::vector<uint8_t> bytes
        = plat::FileUtils::readWholeFile(file, &ok, plat::FileUtils::kSmallFileLimit, &why);
    Entry entry;
    if (!ok) {
        struct stat st;
        if (::lstat(file.c_str(), &st) != 0) {
            return false; // no journal: every win was stored
        }
    }
    if (!ok || !read(std::string(bytes.begin(), bytes.end()), entry)) {
        std::string aside = file + ".unreadable";
        std::rename(file.c_str(), aside.c_str());
        plat::log(plat::Priority::Error, "%s is not a whole win (%s); kept as %s, nothing played back",
            file.c_str(), ok ? "its values are not a win's" : why.c_str(), aside.c_str());
        return false;
    }
    plat::log(plat::Priority::Warn,
        "%zu won level(s) were not stored when the game stopped; storing them now", entry.wins.size());
    if (entry.hasSettings) {
        restoreSettings(entry);
    }
    finish(entry, true);
    return true;
}
