/*
 * Makes a won level's payout survive a kill between its two stores. settle takes a snapshot of the
 * settings, gets the record work from DBUtil as a plan, and puts both into the journal before it
 * saves the settings and applies the plan. replay runs those last steps again from the parsed
 * file. The journal holds final values, not amounts to add, so playing it over stores that were
 * already written leaves them the same. DDConfig must hold the win's coins before settle is
 * called, since the snapshot is taken from it.
 */
#include "progress/WinJournal.h"

#include "common/JsonText.h"
#include "progress/DDConfig.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <json/json.h>

#include <cstdio>

namespace {

constexpr int kJournalVersion = 1;

// The type is checked first because asInt raises an error on a string or an array. A missing
// member reads as null and fails here too, so read needs no separate test for absent keys.
bool readInt(const Json::Value& value, int& out)
{
    if (!value.isInt()) {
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

// A failure is logged and returned, not fatal: settle goes on and merely remembers that there is
// no journal to remove.
bool writeJournal(const std::string& text)
{
    std::string error;
    if (!plat::FileUtils::writeFileAtomically(WinJournal::path(), std::vector<uint8_t>(text.begin(), text.end()), &error)) {
        plat::log(plat::Priority::Error, "cannot write %s: %s", WinJournal::path().c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string WinJournal::path()
{
    return plat::FileUtils::getInstance()->getWritablePath() + kFileName;
}

std::string WinJournal::write(const Entry& entry)
{
    Json::Value root(Json::objectValue);
    root["version"] = kJournalVersion;
    const DBUtil::LevelWin& win = entry.win;
    root["level"] = win.level;
    root["newBest"] = win.newBest;
    root["score"] = win.newScore;
    root["stars"] = win.newStars;
    root["unlock"] = win.unlockedNext;
    Json::Value next(Json::arrayValue);
    // These six values have no names in the file, so their order is the format: it must match the
    // fields array in read. A change to either needs a new kJournalVersion, or old journals would
    // be read into the wrong fields.
    for (int value : { win.next.level, win.next.taskCount, win.next.taskIndex1, win.next.taskValue1,
             win.next.taskIndex2, win.next.taskValue2 }) {
        next.append(value);
    }
    root["next"] = next;
    root["coins"] = entry.coins;
    root["sound"] = entry.sound;
    root["music"] = entry.music;
    Json::Value props(Json::arrayValue);
    for (int i = 0; i < kPropTotal; ++i) {
        // A prop is a pair, stock then level: 4 in stock at level 2 becomes [4,2].
        Json::Value prop(Json::arrayValue);
        prop.append(entry.counts[i]);
        prop.append(entry.levels[i]);
        props.append(prop);
    }
    root["props"] = props;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, root) + "\n";
}

// Fills entry as it goes, so after a false return it may be partly written and must be thrown
// away, as replay does.
bool WinJournal::read(const std::string& text, Entry& entry)
{
    Json::Value root;
    if (!parseJsonText(text, root) || !root.isObject()) {
        return false;
    }
    int version = 0;
    DBUtil::LevelWin& win = entry.win;
    if (!readInt(root["version"], version) || version != kJournalVersion || !readInt(root["level"], win.level)
        || !readBool(root["newBest"], win.newBest) || !readInt(root["score"], win.newScore)
        || !readInt(root["stars"], win.newStars) || !readBool(root["unlock"], win.unlockedNext)
        || !readInt(root["coins"], entry.coins) || !readBool(root["sound"], entry.sound)
        || !readBool(root["music"], entry.music)) {
        return false;
    }
    const Json::Value& next = root["next"];
    const Json::Value& props = root["props"];
    // The sizes are checked before any element is read; a journal with a different number of props
    // is refused whole.
    if (!next.isArray() || next.size() != 6 || !props.isArray() || props.size() != kPropTotal) {
        return false;
    }
    int32_t* fields[] = { &win.next.level, &win.next.taskCount, &win.next.taskIndex1, &win.next.taskValue1,
        &win.next.taskIndex2, &win.next.taskValue2 };
    for (Json::ArrayIndex i = 0; i < 6; ++i) {
        int value = 0;
        if (!readInt(next[i], value)) {
            return false;
        }
        *fields[i] = value;
    }
    for (Json::ArrayIndex i = 0; i < kPropTotal; ++i) {
        const Json::Value& prop = props[i];
        if (!prop.isArray() || prop.size() != 2 || !readInt(prop[0], entry.counts[i])
            || !readInt(prop[1], entry.levels[i])) {
            return false;
        }
    }
    // Only what a real win can hold: a level that exists, the level after it, stars
    // and prop levels in range. Anything else is not ours to play back.
    bool sane = win.level >= 1 && win.level <= 100 && win.newStars >= 0 && win.newStars <= 3
        && (!win.unlockedNext || (win.next.level == win.level + 1 && win.next.taskCount >= 1 && win.next.taskCount <= 2));
    // The loop stops at the first level outside 0 to 5, and an earlier failed check skips it
    // altogether.
    for (int i = 0; i < kPropTotal && sane; ++i) {
        sane = entry.levels[i] >= 0 && entry.levels[i] <= 5;
    }
    return sane;
}

DBUtil::LevelWin WinJournal::settle(int level, int score, int stars)
{
    Entry entry = currentSettings();
    entry.win = DBUtil::planLevelWin(level, score, stars);
    // From here the win is decided: a kill at any later moment is finished at the next
    // start. Without a journal (a full disk) the steps still run, as before.
    bool journalled = writeJournal(write(entry));
    DDConfig::shareConfig()->save();
    bool stored = DBUtil::applyLevelWin(entry.win);
    // The flags are cleared so that the success screen does not announce a best score or an unlock
    // that was not stored.
    if (!stored) {
        entry.win.newBest = false;
        entry.win.unlockedNext = false;
    }
    if (entry.win.newBest) {
        DBUtil::submitBestTotal();
    }
    // Records that cannot be written now will not be written by trying again later; a
    // journal left behind would only bring back these settings over later play.
    if (journalled) {
        plat::FileUtils::removeFile(path());
    }
    return entry.win;
}

bool WinJournal::replay()
{
    std::string file = path();
    bool ok = false;
    std::vector<uint8_t> bytes = plat::FileUtils::readWholeFile(file, &ok);
    // The usual start: no journal could be read, so no win is waiting.
    if (!ok) {
        return false;
    }
    Entry entry;
    if (!read(std::string(bytes.begin(), bytes.end()), entry)) {
        // Renaming keeps the text for inspection and frees the journal's name, so the next start
        // does not stumble over it again.
        std::string aside = file + ".unreadable";
        std::rename(file.c_str(), aside.c_str());
        plat::log(plat::Priority::Error, "%s is not a whole win; kept as %s, nothing played back", file.c_str(),
            aside.c_str());
        return false;
    }
    plat::log(plat::Priority::Warn, "the win of level %d was not finished when the game stopped; finishing it",
        entry.win.level);
    // Same order as in settle, with the journal removed last: a kill during the replay leaves it
    // in place, and the next start plays it again.
    restoreSettings(entry);
    DDConfig::shareConfig()->save();
    if (DBUtil::applyLevelWin(entry.win) && entry.win.newBest) {
        DBUtil::submitBestTotal();
    }
    plat::FileUtils::removeFile(file);
    return true;
}
