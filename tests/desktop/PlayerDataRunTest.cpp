// The game itself, headless, against what a player's machine can do to its files: a
// second copy on the same folder, signals, a closed pipe, a full disk, and links,
// FIFOs and devices where its files or the files it was asked to write should be.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string scratch(const std::string& name)
{
    return std::string(std::getenv("GLIMMORA_DATA_DIR")) + "/" + name;
}

// Runs the game headless in `dataDir` through the shell (`prefix` goes before it, as
// `ulimit -f 0;`), what it says into `out` (the folder's ".out" file when empty); its
// exit status.
int runGame(const std::string& arguments, const std::string& dataDir, const std::string& prefix = "",
    std::string out = "")
{
    out = out.empty() ? dataDir + ".out" : out;
    std::string command = prefix + "'" + GLIMMORA_EXE + "' --headless --mute --data-dir '" + dataDir + "' "
        + arguments + " >'" + out + "' 2>&1";
    int status = std::system(("bash -c \"" + command + "\"").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts the game without waiting for it; standard error goes to `stderrFd` (or the
// folder's ".out" file when it is -1).
pid_t startGame(const std::vector<std::string>& arguments, const std::string& dataDir, int stderrFd = -1)
{
    std::vector<std::string> words = { GLIMMORA_EXE, "--headless", "--mute", "--data-dir", dataDir };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string out = dataDir + ".out";
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (stderrFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
    } else {
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status, or 128 + the signal that ended it.
int waitGame(pid_t pid)
{
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

bool waitUntil(const std::function<bool()>& done, double seconds = 60)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// The game in `dataDir` runs: it holds its folder (the lock file names it) and its
// loading screen has found the level records, so its own signal handlers are in place.
bool running(const std::string& dataDir, pid_t pid)
{
    return waitUntil([&] {
        return readFile(dataDir + "/files/glimmora.lock") == std::to_string(pid) + "\n"
            && readFile(dataDir + ".out").find("sqliteFullPath") != std::string::npos;
    });
}

TEST(PlayerDataRun, ASecondCopyOnTheSameFolderIsToldAndStops)
{
    const std::string dir = scratch("two-copies");
    pid_t first = startGame({ "--frames", "100000000" }, dir);
    ASSERT_TRUE(running(dir, first)) << readFile(dir + ".out");
    const std::string second = scratch("two-copies-second.out");
    EXPECT_EQ(runGame("--frames 3", dir, "", second), 1);
    std::string told = readFile(second);
    EXPECT_NE(told.find("another copy of the game (process " + std::to_string(first)
                  + ") is already using the player folder"),
        std::string::npos)
        << told;
    // The first plays on and ends as usual; then the folder is free again.
    EXPECT_EQ(kill(first, 0), 0);
    kill(first, SIGTERM);
    EXPECT_EQ(waitGame(first), 0);
    EXPECT_EQ(runGame("--frames 3", dir), 0) << readFile(dir + ".out");
}

// Ctrl+\ in the terminal, and a closed pipe on standard error (`glimmora ... | head`):
// the game saves and ends as it does when it is closed.
TEST(PlayerDataRun, SigquitAndAClosedPipeEndTheGameAsClosingItDoes)
{
    const std::string quit = scratch("sigquit");
    pid_t game = startGame({ "--frames", "100000000" }, quit);
    ASSERT_TRUE(running(quit, game)) << readFile(quit + ".out");
    EXPECT_FALSE(fs::exists(quit + "/files/UserDefault.json"))
        << "the settings are written when the game ends";
    kill(game, SIGQUIT);
    EXPECT_EQ(waitGame(game), 0) << readFile(quit + ".out");
    EXPECT_TRUE(fs::exists(quit + "/files/UserDefault.json"));

    const std::string piped = scratch("closed-pipe");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]); // no one will ever read what the game says
    game = startGame({ "--frames", "120" }, piped, ends[1]);
    close(ends[1]);
    EXPECT_EQ(waitGame(game), 0);
    EXPECT_TRUE(fs::exists(piped + "/files/UserDefault.json"));
}

// A prop fired in a level is stored then and there: a game killed after it does not
// give it back.
TEST(PlayerDataRun, APropUsedInALevelIsStoredWhenUsed)
{
    const std::string dir = scratch("prop-used");
    fs::create_directories(dir + "/files");
    std::ofstream(dir + "/files/UserDefault.json") << "{ \"kPerference_pause_prop\": 20 }\n";
    std::ofstream(dir + ".script") << "400 touch-begin 127 34\n401 touch-end 127 34\n";
    pid_t game = startGame(
        { "--level", "2", "--seed", "5", "--frames", "100000000", "--script", dir + ".script" }, dir);
    auto fired = [&] {
        return readFile(dir + "/files/UserDefault.json").find("\"kPerference_pause_prop\": 19")
            != std::string::npos;
    };
    EXPECT_TRUE(waitUntil(fired)) << readFile(dir + ".out");
    kill(game, SIGKILL);
    EXPECT_EQ(waitGame(game), 128 + SIGKILL);
    ASSERT_EQ(runGame("--frames 3", dir), 0) << readFile(dir + ".out");
    EXPECT_TRUE(fired());
}

// --dump, --screenshot, --record and --stats refuse a link, a FIFO or a device where
// their file should be (the run does not even start), and a full disk fails the run
// with the old file left as it was.
TEST(PlayerDataRun, OutputsNeverWriteThroughLinksAndAFullDiskFailsTheRun)
{
    const std::string dir = scratch("outputs");
    fs::create_directories(dir);
    const std::string victim = dir + "/victim";
    std::ofstream(victim) << "theirs";
    const std::string link = dir + "/link";
    fs::create_symlink(victim, link);
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const char* option : { "--dump", "--screenshot", "--record", "--stats" }) {
        for (const std::string& target : { link, fifo, std::string("/dev/full") }) {
            SCOPED_TRACE(std::string(option) + " " + target);
            EXPECT_EQ(runGame("--frames 3 " + std::string(option) + " '" + target + "'", dir + "/data"), 1);
            EXPECT_NE(readFile(dir + "/data.out").find("cannot write " + target), std::string::npos)
                << readFile(dir + "/data.out");
        }
        SCOPED_TRACE(std::string(option) + " on a full disk");
        const std::string old = dir + "/old";
        std::ofstream(old) << "old";
        EXPECT_EQ(
            runGame("--frames 3 " + std::string(option) + " '" + old + "'", dir + "/full", "ulimit -f 0; "),
            1)
            << readFile(dir + "/full.out");
        EXPECT_EQ(readFile(old), "old");
    }
    EXPECT_EQ(readFile(victim), "theirs");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_fifo(fifo));
    int left = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        left += entry.path().filename().string().find(".tmp-") != std::string::npos;
    }
    EXPECT_EQ(left, 0) << "a failed output leaves nothing beside its target";
}

// Files that are no files where the game reads: a script or a replay that is a device,
// settings linked to /dev/zero or a FIFO, level records that are a FIFO, a journal grown
// to 20 GB. The start is refused with a message or goes on with what can be read; it
// never hangs nor crashes.
TEST(PlayerDataRun, FilesThatAreNoFilesNeitherHangNorCrashTheStart)
{
    const std::string dir = scratch("no-files");
    EXPECT_EQ(runGame("--frames 3 --script /dev/zero", dir), 2);
    EXPECT_NE(readFile(dir + ".out").find("not a regular file"), std::string::npos) << readFile(dir + ".out");
    EXPECT_EQ(runGame("--replay /dev/zero", dir), 2);

    struct Case {
        const char* name;
        void (*lay)(const std::string& files);
    };
    const Case cases[] = {
        { "settings-zero",
            [](const std::string& files) { fs::create_symlink("/dev/zero", files + "UserDefault.json"); } },
        { "settings-fifo",
            [](const std::string& files) {
                ASSERT_EQ(mkfifo((files + "UserDefault.json").c_str(), 0600), 0);
            } },
        { "records-fifo",
            [](const std::string& files) {
                std::ofstream(files + "UserDefault.json") << "{ \"kPerference_coin\": 1500 }\n";
                fs::create_directories(files + "../databases");
                ASSERT_EQ(mkfifo((files + "../databases/glimmora_db.sqlite").c_str(), 0600), 0);
            } },
        { "journal-sparse",
            [](const std::string& files) {
                std::ofstream(files + "UserDefault.json") << "{ \"kPerference_coin\": 1500 }\n";
                std::ofstream(files + "win_journal.json").close();
                fs::resize_file(files + "win_journal.json", 20LL << 30);
            } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string data = scratch(test.name);
        const std::string files = data + "/files/";
        fs::create_directories(files);
        std::ofstream(files + "UserDefault.json.bak") << "{ \"kPerference_coin\": 1500 }\n";
        test.lay(files);
        ASSERT_EQ(runGame("--frames 3 --dump '" + data + ".json'", data), 0) << readFile(data + ".out");
        EXPECT_NE(readFile(data + ".json").find("\"coins\" : 1500"), std::string::npos)
            << readFile(data + ".json");
    }
}

} // namespace
