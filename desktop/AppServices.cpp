#include "AppServices.h"

#include "common/JsonText.h"
#include "common/AndroidBridge.h"
#include "records/DBUtil.h"
#include "platform/core/FileUtils.h"
#include "platform/core/JavaCallRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefault.h"

#include <json/json.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace AppServices {

namespace {

using plat::Priority;

std::time_t systemClock()
{
    return std::time(nullptr);
}

ClockHook gClock = systemClock;

std::string writable()
{
    return plat::FileUtils::getInstance()->getWritablePath();
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string readText(const std::string& path, bool* ok)
{
    std::vector<uint8_t> data = plat::FileUtils::getInstance()->getFileData(path, ok, plat::FileUtils::kDataFileLimit);
    return std::string(data.begin(), data.end());
}

bool writeText(const std::string& path, const std::string& text)
{
    std::string error;
    if (!plat::FileUtils::writeFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()), &error)) {
        plat::log(Priority::Error, "cannot write %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Renames `path` to the first free "<path>.<why>-N", so that nothing a player had is
// ever deleted or overwritten by us; the name it went to, or empty on failure.
std::string moveAside(const std::string& path, const char* why = "unreadable")
{
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + "." + why + "-" + std::to_string(n);
        if (exists(aside)) {
            continue;
        }
        if (std::rename(path.c_str(), aside.c_str()) != 0) {
            plat::log(Priority::Error, "cannot move %s aside: %s", path.c_str(), std::strerror(errno));
            return {};
        }
        return aside;
    }
    plat::log(Priority::Error, "cannot move %s aside: too many earlier copies", path.c_str());
    return {};
}

// A usable records database opens, and its table of levels can be read. The look is
// made without touching the file: a journal beside it stays as it is, for the game's own
// open to roll back, or to go aside with a broken file.
bool isUsableRecords(const std::string& path, std::string& why)
{
    // A FIFO or a device there would hold the start on its first read.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return false;
    }
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code == SQLITE_OK) {
        char* message = nullptr;
        code = sqlite3_exec(db, "select count(*) from velk", nullptr, nullptr, &message);
        if (code != SQLITE_OK) {
            why = message ? message : sqlite3_errmsg(db);
        }
        sqlite3_free(message);
    } else {
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    }
    sqlite3_close(db);
    return code == SQLITE_OK;
}

// --- leaderboard file: {"boards": {"0": [{"score": 12345, "date": "2026-12-23"}, ...]}}

bool parseJson(const std::string& text, Json::Value& root)
{
    return parseJsonText(text, root) && root.isObject();
}

// False when a leaderboard file is there but cannot be read.
bool loadLeaderboards(Json::Value& root)
{
    std::string path = writable() + kLeaderboardFile;
    root = Json::Value(Json::objectValue);
    if (!exists(path)) {
        return true;
    }
    bool ok = false;
    std::string text = readText(path, &ok);
    Json::Value parsed;
    if (!ok || !parseJson(text, parsed) || (!parsed["boards"].isNull() && !parsed["boards"].isObject())) {
        return false;
    }
    root = parsed;
    return true;
}

std::vector<LeaderboardEntry> entriesOf(const Json::Value& root, int board)
{
    std::vector<LeaderboardEntry> entries;
    const Json::Value& list = root["boards"][std::to_string(board)];
    if (!list.isArray()) {
        return entries;
    }
    for (const Json::Value& item : list) {
        if (item.isObject() && item["score"].isInt()) {
            entries.push_back(
                { item["score"].asInt(), item["date"].isString() ? item["date"].asString() : "" });
        }
    }
    std::stable_sort(entries.begin(), entries.end(),
        [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
    if (entries.size() > kLeaderboardSize) {
        entries.resize(kLeaderboardSize);
    }
    return entries;
}

std::string today()
{
    std::time_t now = gClock();
    std::tm local {};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

// --- award file: one award a line, "<name> <coins>"; '#' starts a comment.

constexpr int kMaxAwardCoins = 100000;

bool validAwardName(const std::string& name)
{
    if (name.empty() || name.size() > 64) {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
        [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; });
}

std::set<std::string> claimedAwards(const std::string& ledger)
{
    std::set<std::string> names;
    bool ok = false;
    std::vector<uint8_t> data = plat::FileUtils::readWholeFile(ledger, &ok, plat::FileUtils::kDataFileLimit);
    std::istringstream in(std::string(data.begin(), data.end()));
    std::string name;
    while (in >> name) {
        names.insert(name);
    }
    return names;
}

// A paid award is also marked in the preference store, beside the coin balance, so that
// the game's next save stores the coins and the mark in one write.
std::string paidAwardKey(const std::string& name)
{
    return std::string(kPaidAwardKeyPrefix) + name;
}

struct AwardClaim {
    std::vector<std::string> names; // every well-formed line, in order
    std::vector<long long> coins;
    bool rejected = false;
};

// `tell`: log the lines that make no sense (once, when the file is taken).
AwardClaim readClaim(const std::string& text, bool tell)
{
    AwardClaim claim;
    std::istringstream lines(text);
    std::string lineText;
    for (int number = 1; std::getline(lines, lineText); ++number) {
        std::string content = lineText.substr(0, lineText.find('#'));
        std::istringstream fields(content);
        std::string name;
        long long coins = 0;
        std::string extra;
        if (!(fields >> name)) {
            continue; // blank or comment
        }
        if (!validAwardName(name) || !(fields >> coins) || (fields >> extra) || coins < 1
            || coins > kMaxAwardCoins) {
            if (tell) {
                plat::log(Priority::Warn, "%s line %d is not \"<name> <coins 1-%d>\"; skipped", kAwardFile,
                    number, kMaxAwardCoins);
            }
            claim.rejected = true;
            continue;
        }
        claim.names.push_back(name);
        claim.coins.push_back(coins);
    }
    return claim;
}

// Whether the preference store's file holds a paid mark for every award of the claim
// (or the ledger file names it).
bool marksStored(const AwardClaim& claim, const std::set<std::string>& ledgered, const std::string& storeFile)
{
    bool ok = false;
    std::string text = readText(storeFile, &ok);
    std::map<std::string, plat::UserDefault::Value> stored;
    if (!ok || !plat::UserDefault::parse(text, stored, nullptr)) {
        return claim.names.empty();
    }
    return std::all_of(claim.names.begin(), claim.names.end(), [&](const std::string& name) {
        auto it = stored.find(paidAwardKey(name));
        return ledgered.count(name)
            || (it != stored.end() && std::holds_alternative<bool>(it->second) && std::get<bool>(it->second));
    });
}

} // namespace

void setClockHook(ClockHook hook)
{
    gClock = hook ? hook : systemClock;
}

void copySqlite()
{
    if (DBUtil::databaseFolder().empty()) {
        return; // no player folder: the records are read from the prepared file
    }
    std::string target = DBUtil::databaseFolder() + DBUtil::kDatabaseFileName;
    if (exists(target)) {
        std::string why;
        if (isUsableRecords(target, why)) {
            plat::log(Priority::Info, "keeping the player's level records in %s", target.c_str());
            return;
        }
        std::string aside = moveAside(target);
        if (aside.empty()) {
            plat::log(Priority::Error,
                "%s is not a readable records database (%s) and cannot be moved aside; "
                "the prepared records are not copied",
                target.c_str(), why.c_str());
            return;
        }
        plat::log(Priority::Warn, "%s is not a readable records database (%s); moved aside to %s",
            target.c_str(), why.c_str(), aside.c_str());
        // A journal beside a broken file belongs to it; left behind, SQLite would play it
        // back into the fresh copy.
        for (const char* suffix : { "-journal", "-wal", "-shm" }) {
            std::string journal = target + suffix;
            if (exists(journal) && std::rename(journal.c_str(), (aside + suffix).c_str()) != 0) {
                plat::log(Priority::Error, "cannot move %s aside: %s; the prepared records are not copied",
                    journal.c_str(), std::strerror(errno));
                return;
            }
        }
    }
    plat::FileUtils* files = plat::FileUtils::getInstance();
    std::string source = files->fullPathForFilename(DBUtil::kDatabaseFileName);
    bool ok = false;
    std::vector<uint8_t> data = source.empty() ? std::vector<uint8_t>() : files->getFileData(source, &ok);
    if (!ok || data.empty()) {
        plat::log(Priority::Error, "the prepared level records \"%s\" are missing from the resources",
            DBUtil::kDatabaseFileName);
        return;
    }
    std::string error;
    if (!plat::FileUtils::writeFileAtomically(target, data, &error)) {
        plat::log(Priority::Error, "cannot copy the prepared level records to %s: %s", target.c_str(),
            error.c_str());
        return;
    }
    plat::log(Priority::Info, "prepared level records copied to %s", target.c_str());
}

std::vector<LeaderboardEntry> leaderboard(int board)
{
    Json::Value root;
    if (!loadLeaderboards(root)) {
        plat::log(
            Priority::Warn, "%s%s cannot be read; showing no scores", writable().c_str(), kLeaderboardFile);
        return {};
    }
    return entriesOf(root, board);
}

void submitScore(int score, int board)
{
    if (writable().empty()) {
        return; // no player folder: nothing is saved
    }
    std::string path = writable() + kLeaderboardFile;
    Json::Value root;
    if (!loadLeaderboards(root)) {
        std::string aside = moveAside(path);
        if (aside.empty()) {
            return;
        }
        plat::log(Priority::Warn, "%s could not be read; moved aside to %s, starting a new leaderboard",
            path.c_str(), aside.c_str());
        root = Json::Value(Json::objectValue);
    }
    std::vector<LeaderboardEntry> entries = entriesOf(root, board);
    bool known = std::any_of(
        entries.begin(), entries.end(), [score](const LeaderboardEntry& e) { return e.score == score; });
    if (!known) {
        entries.push_back({ score, today() });
        std::stable_sort(entries.begin(), entries.end(),
            [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
        if (entries.size() > kLeaderboardSize) {
            entries.resize(kLeaderboardSize);
        }
    }
    Json::Value list(Json::arrayValue);
    for (const LeaderboardEntry& e : entries) {
        Json::Value item;
        item["score"] = e.score;
        item["date"] = e.date;
        list.append(item);
    }
    root["boards"][std::to_string(board)] = list;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    if (writeText(path, Json::writeString(writer, root) + "\n")) {
        plat::log(Priority::Info, "score %d submitted to leaderboard %d", score, board);
    }
}

std::string leaderboardText(int board)
{
    std::ostringstream text;
    for (const LeaderboardEntry& e : leaderboard(board)) {
        text << e.score << " " << e.date << "\n";
    }
    return text.str();
}

int getAwardCoins()
{
    if (writable().empty()) {
        return 0;
    }
    std::string award = writable() + kAwardFile;
    std::string claiming = award + ".claiming";
    std::string ledger = writable() + kClaimedAwardsFile;
    plat::UserDefault* store = plat::UserDefault::getInstance();
    // Two rounds at most: a claim whose awards are all paid and stored is finished, and
    // then a newly dropped file is taken.
    for (int round = 0; round < 2; ++round) {
        // Taking the file by a rename claims it whole: a file dropped while we read is a
        // new one, left for the next call. A claim that is still here is finished first.
        const bool taken = !exists(claiming);
        if (taken && std::rename(award.c_str(), claiming.c_str()) != 0) {
            return 0;
        }
        bool ok = false;
        std::string text = readText(claiming, &ok);
        if (!ok) {
            plat::log(Priority::Error, "cannot read the award file %s", claiming.c_str());
            return 0;
        }
        AwardClaim claim = readClaim(text, taken);
        // The ledger file: awards paid before the store held marks, and a copy of the
        // marks of every finished claim.
        std::set<std::string> ledgered = claimedAwards(ledger);
        std::set<std::string> paid;
        long long total = 0;
        for (size_t i = 0; i < claim.names.size(); ++i) {
            const std::string& name = claim.names[i];
            if (ledgered.count(name) || store->getBoolForKey(paidAwardKey(name)) || paid.count(name)) {
                if (taken) {
                    plat::log(Priority::Info, "award \"%s\" was paid before; skipped", name.c_str());
                }
                continue;
            }
            paid.insert(name);
            total += claim.coins[i];
        }
        if (!paid.empty()) {
            // The marks wait in the store for the save that stores the coins with them;
            // the claim stays until both are on the disk. A game killed before that save
            // finds the claim at its next start and pays it then, and only then.
            for (const std::string& name : paid) {
                store->setBoolForKey(paidAwardKey(name), true);
            }
            int coins = static_cast<int>(std::min<long long>(total, INT_MAX));
            plat::log(Priority::Info, "award coins: %d from %zu new awards", coins, paid.size());
            return coins;
        }
        // Every award of the claim is marked paid. Once the game's save has put the
        // marks on the disk, the claim is done; until then it waits.
        if (!marksStored(claim, ledgered, store->filePath())) {
            return 0;
        }
        for (const std::string& name : claim.names) {
            ledgered.insert(name);
        }
        std::string ledgerText;
        for (const std::string& name : ledgered) {
            ledgerText += name + "\n";
        }
        writeText(ledger, ledgerText);
        // Lines we could not use stay for the player to see and mend.
        if (claim.rejected) {
            if (moveAside(claiming, "rejected").empty()) {
                return 0;
            }
        } else if (!plat::FileUtils::removeFile(claiming)) {
            return 0;
        }
    }
    return 0;
}

void share()
{
    plat::log(Priority::Info, "share: nothing to share to on the desktop");
}

void rate()
{
    plat::log(Priority::Info, "rate: thank you, no store to rate in on the desktop");
}

void sendAnalyticEvent(const std::string& name)
{
    plat::log(Priority::Info, "analytics event (kept on this machine): %s", name.c_str());
}

void registerDesktopServices(plat::JavaCallRegistry& registry)
{
    using plat::JavaCallRegistry;
    using plat::JavaValue;
    using Args = const std::vector<JavaValue>&;
    auto plain = [&registry](const char* classPath, const char* name, void (*service)()) {
        registry.registerStaticMethod(classPath, name, "()V", [service](JavaCallRegistry&, Args) {
            service();
            return JavaValue();
        });
    };
    const char* activity = AndroidBridge::kActivityClass;
    plain(activity, "share", share);
    plain(AndroidBridge::kActivityBaseClass, "rate", rate);
    plain(AndroidBridge::kDatabaseHelperClass, "copySqlite", copySqlite);
    registry.registerStaticMethod(activity, "submitScore", "(II)V", [](JavaCallRegistry&, Args args) {
        submitScore(static_cast<int>(args[0].integer), static_cast<int>(args[1].integer));
        return JavaValue();
    });
    registry.registerStaticMethod(
        activity, "sendAnalyticEvent", "(Ljava/lang/String;)V", [](JavaCallRegistry&, Args args) {
            sendAnalyticEvent(JavaCallRegistry::getStringUTF(args[0].object));
            return JavaValue();
        });
    // The game draws the board itself; the desktop hands it the best totals kept here.
    registry.registerStaticMethod(activity, "getLeaderboard", "(I)Ljava/lang/String;", [](JavaCallRegistry& env, Args args) {
        return JavaValue::ofObject(env.newStringUTF(leaderboardText(static_cast<int>(args[0].integer)).c_str()));
    });
    registry.registerStaticMethod(activity, "getAwardCoins", "()I",
        [](JavaCallRegistry&, Args) { return JavaValue::ofInt(getAwardCoins()); });
}

} // namespace AppServices
