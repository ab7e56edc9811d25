/*
 * Plays scripted sessions of the game in throwaway data folders, stops or disturbs the game while
 * it stores, and judges what the folder holds. A Stage copies a baseline folder that is made once
 * per process; its play methods spawn the game on that copy through spawnGame and return the exit
 * status waitGame works out. A test then calls restart, so that the game can finish or undo what
 * was cut short, and only after that judge, which compares settings and level records with the
 * states stagesOf lists for the session. The baseline and the changed resources are shared by the
 * stages of a process and built under call_once, since stages are made from several threads.
 */
#include "KillRounds.h"

#include "platform/core/UserDefault.h"

#include <sqlite3.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this; spawnGame copies the test's own environment from
// it.
extern char** environ;

namespace killrounds {

namespace {

namespace fs = std::filesystem;

std::string scratch()
{
    // GLIMMORA_DATA_DIR has to be set, as a std::string cannot be built from a null pointer.
    return std::string(std::getenv("GLIMMORA_DATA_DIR")) + "/kills";
}

std::string readFile(const std::string& path)
{
    // A file that is missing reads as an empty string, not as an error; the wait for the lock file
    // in playBesideASecondCopy counts on that.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's resources with level 1 turned into a two-second survive: a win in ten seconds of
// play instead of minutes. Everything else is a link to the real resources.
std::string resources()
{
    static std::once_flag once;
    static std::string root = scratch() + "/resources";
    // Threads that arrive while the tree is being built wait here until it is complete, so no game
    // starts on half of it. create_symlink throws when the name is taken, which is why this must
    // run once and into a folder without these links.
    std::call_once(once, [] {
        fs::path real = std::getenv("GLIMMORA_RESOURCES");
        fs::create_directories(root + "/all_test_level/lv1");
        for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
            if (entry.path().filename() != "all_test_level") {
                fs::create_symlink(entry.path(), root / entry.path().filename());
            }
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(real / "all_test_level")) {
            // lv1 has to be a real folder of its own: through a link, the changed test_1.json
            // written below would land in the real resources.
            if (entry.path().filename() != "lv1") {
                fs::create_symlink(entry.path(), fs::path(root) / "all_test_level" / entry.path().filename());
            }
        }
        fs::create_symlink(real / "all_test_level/lv1/game_bg.png", root + "/all_test_level/lv1/game_bg.png");
        std::string level = readFile(real / "all_test_level/lv1/test_1.json");
        // Cuts from the key to the first closing brace after it, so the task object must hold no
        // nested object. For example "task": {"5": 9}, becomes "task": {"1": 2}, and the comma
        // after it stays.
        size_t task = level.find("\"task\"");
        size_t close = level.find('}', task);
        level.replace(task, close + 1 - task, "\"task\": {\"1\": 2}");
        std::ofstream(root + "/all_test_level/lv1/test_1.json") << level;
    });
    return root;
}

struct Script {
    const char* name;
    const char* text;
};

// Design points of the buttons: the menu's shop, the buy page's pause row, the upgrade
// tab, the upgrade page's back row, the shop's back, the menu's play, level 1.
constexpr const char* kToShop = "40 touch-begin 420 784\n41 touch-end 420 784\n";
// Each line is a frame, an event and, for a touch, its point. The first pair opens the shop, so
// this script can stand alone or come first.
constexpr const char* kPurchase = "40 touch-begin 420 784\n41 touch-end 420 784\n"
                                  "70 touch-begin 375 462\n71 touch-end 375 462\n";
// Needs the shop to be open already. It starts at frame 100, after the purchase's last event at
// 71, so the two can be joined.
constexpr const char* kUpgrade = "100 touch-begin 240 718\n101 touch-end 240 718\n"
                                 "130 touch-begin 375 588\n131 touch-end 375 588\n";
// Starts at frame 160, from the page where kUpgrade ends at 131.
constexpr const char* kToLevelOne = "160 touch-begin 50 812\n161 touch-end 50 812\n"
                                    "190 touch-begin 240 490\n191 touch-end 240 490\n"
                                    "220 touch-begin 240 728\n221 touch-end 240 728\n";

// Writes the touches of a session and returns the options that play them. The script lies beside
// the data folder, not in it, and each stream is a temporary that closes at the end of its
// statement, so the file is complete before the game is spawned. The frame counts leave room after
// the last touch: the purchase ends its touches at 71 and runs to 100.
std::vector<std::string> sessionArguments(Session session, const std::string& dir)
{
    std::string script = dir + ".script";
    switch (session) {
    case Session::Purchase:
        std::ofstream(script) << kPurchase;
        return { "--frames", "100", "--script", script };
    case Session::Upgrade:
        std::ofstream(script) << "40 touch-begin 420 784\n41 touch-end 420 784\n" << kUpgrade;
        return { "--frames", "160", "--script", script };
    case Session::Win:
        // No script: the level starts directly, and its two-second goal from resources() is
        // reached by surviving.
        return { "--seed", "5", "--level", "1", "--frames", "600" };
    case Session::All:
        std::ofstream(script) << kPurchase << kUpgrade << kToLevelOne;
        return { "--seed", "5", "--frames", "900", "--script", script };
    case Session::Award:
        std::ofstream(script) << kToShop;
        return { "--frames", "120", "--script", script };
    }
    return {};
}

// `fileLimit` > 0: the game may make no file larger than that many bytes; `faults`: an
// environment entry of the game's fault hooks.
pid_t spawnGame(const std::string& dir, std::vector<std::string> arguments, int killStep, long fileLimit = 0,
    const std::string& faults = "")
{
    std::vector<std::string> words = { GLIMMORA_EXE, "--headless", "--mute", "--data-dir", dir };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // By reference, because argv points into the strings of words. From here on words must neither
    // grow nor change until the spawn is done; the same goes for env and envp below.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env = { "GLIMMORA_RESOURCES=" + resources(),
        "GLIMMORA_KILL_AFTER_WRITES=" + std::to_string(killStep) };
    if (!faults.empty()) {
        env.push_back(faults);
    }
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // The test's own values of these two are left out, or the child would get each name twice,
        // with nothing to say which entry counts.
        if (entry.rfind("GLIMMORA_RESOURCES=", 0) != 0 && entry.rfind("GLIMMORA_KILL_AFTER_WRITES=", 0) != 0) {
            env.push_back(entry);
        }
    }
    std::vector<char*> envp;
    for (std::string& entry : env) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string log = dir + ".out";
    // Appending keeps the output of every run of a stage in one log, also when two copies write at
    // the same time. The order of the two actions matters: stderr is made a copy of stdout after
    // stdout points to the log.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    // The child inherits the limit; this process keeps it only for the spawn.
    struct rlimit before { };
    getrlimit(RLIMIT_FSIZE, &before);
    if (fileLimit > 0) {
        // Only the soft limit goes down. The hard one stays, since an unprivileged process that
        // lowers it cannot raise it again afterwards.
        struct rlimit limit { static_cast<rlim_t>(fileLimit), before.rlim_max };
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // posix_spawn returns an error number and may leave pid undefined, so a failure is turned into
    // the -1 that waitGame understands.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid = -1;
    }
    if (fileLimit > 0) {
        setrlimit(RLIMIT_FSIZE, &before);
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Reaps the child and folds both ways of ending into one number, as shells do: an exit code stays
// as it is, a signal becomes 128 plus its number, so SIGKILL (9) gives 137, which is kKilled. -1
// stands for a game that did not start.
int waitGame(pid_t pid)
{
    if (pid < 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The player's folder before any session: 1,500 coins, the prepared records.
std::string baseline()
{
    static std::once_flag once;
    static std::string dir = scratch() + "/baseline";
    std::call_once(once, [] {
        fs::create_directories(dir + "/files");
        std::ofstream(dir + "/files/UserDefault.json") << "{ \"kPerference_coin\": 1500 }\n";
        // Three frames of the game turn the bare settings file into a complete folder, with the
        // level records that judge reads later.
        waitGame(spawnGame(dir, { "--frames", "3" }, 0));
    });
    return dir;
}

// What a stage holds: coins, pause stock, back level, unlocked levels.
struct Holding {
    // stagesOf fills these by position, so their order must not change on its own.
    int coins, pauseStock, backLevel, unlocked;
    bool operator==(const Holding&) const = default;
};

// The states a session may leave, in the order it stores them; the index is the stage number. For
// All: 1500 - 200 = 1300 with pause stock 3, then 1300 - 1000 = 300 with back level 1, then 300 +
// 10 = 310 with level 2 unlocked.
std::vector<Holding> stagesOf(Session session)
{
    const Holding start { 1500, 2, 0, 1 };
    switch (session) {
    case Session::Purchase:
        return { start, { 1300, 3, 0, 1 } };
    case Session::Upgrade:
        return { start, { 500, 2, 1, 1 } };
    case Session::Win:
        return { start, { 1510, 2, 0, 2 } };
    case Session::All:
        return { start, { 1300, 3, 0, 1 }, { 300, 3, 1, 1 }, { 310, 3, 1, 2 } };
    case Session::Award:
        // Judged after a start that opened the shop: by then the award is paid, once.
        return { { 1800, 2, 0, 1 } };
    }
    return {};
}

} // namespace

const char* sessionName(Session session)
{
    switch (session) {
    case Session::Purchase:
        return "purchase";
    case Session::Upgrade:
        return "upgrade";
    case Session::Win:
        return "win";
    case Session::All:
        return "all";
    case Session::Award:
        return "award";
    }
    return "?";
}

int finalStage(Session session)
{
    // All has four states, so its last is 3; Award has a single one, so its last is 0.
    return static_cast<int>(stagesOf(session).size()) - 1;
}

Stage::Stage(const std::string& name)
    : mDir(scratch() + "/" + name)
{
    // The log is removed too, since spawnGame appends and an earlier run's output would be mixed
    // in. Two stages alive at the same time need different names.
    fs::remove_all(mDir);
    fs::remove(mDir + ".out");
    fs::copy(baseline(), mDir, fs::copy_options::recursive);
}

int Stage::play(Session session, int killStep)
{
    if (session == Session::Award) {
        // Dropped only here, before the first run. restart adds no second gift, so an award paid
        // twice would show as 2100 coins, not 1800.
        std::ofstream(mDir + "/files/award_coins.txt") << "gift 300\n";
    }
    return waitGame(spawnGame(mDir, sessionArguments(session, mDir), killStep));
}

int Stage::playKilledAfter(Session session, double seconds)
{
    pid_t pid = spawnGame(mDir, sessionArguments(session, mDir), 0);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // kill with -1 would signal every process the user may signal. A game that has already ended
    // stays a zombie until waitGame reaps it, so its pid cannot belong to another process yet, and
    // its own exit status is returned.
    if (pid > 0) {
        kill(pid, SIGKILL);
    }
    return waitGame(pid);
}

int Stage::playWithRecordsLocked(Session session)
{
    sqlite3* other = nullptr;
    std::string records = mDir + "/databases/glimmora_db.sqlite";
    // Without the create flag a missing database is an error, not a new empty one. A plain begin
    // takes no lock; the select takes the shared one, and the open transaction keeps it until the
    // rollback after the game has ended.
    if (sqlite3_open_v2(records.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(other, "begin; select count(*) from velk;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(other);
        return -1;
    }
    int status = waitGame(spawnGame(mDir, sessionArguments(session, mDir), 0));
    sqlite3_exec(other, "rollback;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    return status;
}

int Stage::playOnAFullDisk(Session session, long bytes)
{
    // The limit covers every file the game writes, its .out log included, so the messages a test
    // looks for must fit in it as well.
    return waitGame(spawnGame(mDir, sessionArguments(session, mDir), 0, bytes));
}

int Stage::playWithRecordWritesFailing(Session session)
{
    return waitGame(spawnGame(mDir, sessionArguments(session, mDir), 0, 0, "GLIMMORA_FAIL_RECORD_WRITES=1"));
}

int Stage::playBesideASecondCopy(Session session, int& refused, bool& allRefused)
{
    refused = 0;
    allRefused = true;
    pid_t first = spawnGame(mDir, sessionArguments(session, mDir), 0);
    int status = 0;
    // The session's copy takes the folder first: the lock file names it.
    const std::string lock = mDir + "/files/glimmora.lock";
    // Waits up to 3000 x 10 ms, 30 seconds, until the lock file holds the first copy's pid and a
    // newline. Starting the second copy earlier could let it take the folder instead.
    for (int wait = 0; wait < 3000 && readFile(lock) != std::to_string(first) + "\n"; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (;;) {
        // A call that returns first has reaped it, and status is final; waiting for it again would
        // fail. That is why both places that see it end leave the loop.
        pid_t done = waitpid(first, &status, WNOHANG);
        if (done == first) {
            break;
        }
        int second = waitGame(spawnGame(mDir, { "--frames", "3" }, 0));
        // Exit status 1 counts as turned away. With any other status the session is checked again:
        // still running means both ran together, ended means the copy may have had the folder to
        // itself, which proves nothing.
        if (second == 1) {
            ++refused;
        } else if (waitpid(first, &status, WNOHANG) == 0) {
            allRefused = false; // it ran while the session still did
        } else {
            break;
        }
    }
    // The same mapping as waitGame, which cannot be called here because the child is already
    // reaped.
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Stage::restart(Session session)
{
    if (session == Session::Award) {
        return waitGame(spawnGame(mDir, sessionArguments(session, mDir), 0));
    }
    return waitGame(spawnGame(mDir, { "--frames", "3" }, 0));
}

std::string Stage::output() const
{
    return readFile(mDir + ".out");
}

// Checks from the outside in: settings readable, journal gone, no temporary files, untouched
// settings, level rows, and last the match with a stage. The first failure fills why and returns
// with whole false and stage -1.
Outcome Stage::judge(Session session) const
{
    Outcome outcome;
    std::map<std::string, plat::UserDefault::Value> prefs;
    std::string error;
    std::string text = readFile(mDir + "/files/UserDefault.json");
    if (!plat::UserDefault::parse(text, prefs, &error)) {
        outcome.why = "the settings do not read (" + error + "): " + text;
        return outcome;
    }
    if (fs::exists(mDir + "/files/win_journal.json")) {
        outcome.why = "a win is still in the journal after a start";
        return outcome;
    }
    // What a killed run left half written is gone once the next start holds the folder.
    for (const char* folder : { "/files", "/databases" }) {
        for (const fs::directory_entry& entry : fs::directory_iterator(mDir + folder)) {
            if (entry.path().filename().string().find(".tmp") != std::string::npos) {
                outcome.why = "a temporary file is left after a start: " + entry.path().string();
                return outcome;
            }
        }
    }
    // A key the settings do not hold counts as its fallback. The baseline is written with coins
    // alone, so a prop that is absent reads as 2.
    auto number = [&](const char* key, int fallback) {
        auto it = prefs.find(key);
        return it == prefs.end() ? fallback : std::get<int>(it->second);
    };
    // Every other setting is as the player had it.
    for (const char* key : { "kPerference_back_prop", "kPerference_magic_prop", "kPerference_lightning_prop",
             "kPerference_fog_prop", "kPerference_fire_prop" }) {
        if (number(key, 2) != 2) {
            outcome.why = std::string(key) + " changed";
            return outcome;
        }
    }
    sqlite3* db = nullptr;
    // Opened read-only, so that judging does not change the folder it judges.
    std::string uri = "file:" + mDir + "/databases/glimmora_db.sqlite?mode=ro";
    std::vector<std::vector<int>> rows;
    int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_exec(
            db, "select level,bestScore,starCount,taskCount,taskIndex1,taskValue1,taskIndex2,taskValue2 from velk order by level",
            [](void* out, int count, char** texts, char**) {
                std::vector<int> row;
                for (int i = 0; i < count; ++i) {
                    // sqlite3_exec hands over text, and a null pointer for an SQL NULL, which atoi
                    // must not get.
                    row.push_back(texts[i] ? std::atoi(texts[i]) : 0);
                }
                static_cast<std::vector<std::vector<int>>*>(out)->push_back(row);
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    if (code != SQLITE_OK) {
        outcome.why = "the level records do not read";
        return outcome;
    }
    // In the column order of the select above. Row one has to be the same before and after a win;
    // a win shows only in the second row.
    const std::vector<int> levelOne { 1, 0, 0, 1, 128, 400, 0, 0 };
    const std::vector<int> levelTwo { 2, 0, 0, 1, 1, 45, 0, 0 };
    if (rows.empty() || rows[0] != levelOne || (rows.size() > 1 && rows[1] != levelTwo) || rows.size() > 2) {
        outcome.why = "the level records hold rows no win writes";
        return outcome;
    }
    // The number of rows is the number of unlocked levels: one before a win, two after it.
    Holding holding { number("kPerference_coin", 200), number("kPerference_pause_prop", 2),
        number("kPerference_back_level", 0), static_cast<int>(rows.size()) };
    std::vector<Holding> stages = stagesOf(session);
    for (size_t i = 0; i < stages.size(); ++i) {
        // All four values must match at once. In session All, 1300 coins with pause stock 3 is
        // stage 1, but 1300 with stock 2 matches none: the coins were taken and the prop was not
        // stored.
        if (stages[i] == holding) {
            outcome.whole = true;
            outcome.stage = static_cast<int>(i);
            return outcome;
        }
    }
    outcome.why = "a mixed state: " + std::to_string(holding.coins) + " coins, pause stock "
        + std::to_string(holding.pauseStock) + ", back level " + std::to_string(holding.backLevel) + ", "
        + std::to_string(holding.unlocked) + " levels unlocked";
    return outcome;
}

} // namespace killrounds
