// The player's files against what a damaged disk, a second copy of the game or another
// user can lay in their way: damaged settings, links and stale temporary files, files
// that are no files, files far larger than their kind, and writes that cannot finish.
#include "PlatformFixture.h"
#include "platform/core/FileUtils.h"
#include "platform/core/OutputFile.h"
#include "platform/core/UserDefault.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plat;

namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

class PlayerFilesTest : public ::testing::Test {
protected:
    HeadlessHarness harness;
    TempFolder scratch;
    std::string folder;

    void SetUp() override
    {
        ASSERT_FALSE(scratch.path().empty());
        // The player's folder; what other users own lies beside it.
        folder = scratch.path() + "/files/";
        FileUtils::getInstance()->setWritablePath(folder);
        ASSERT_EQ(FileUtils::getInstance()->getWritablePath(), folder);
        setLogToStderr(false);
    }
    std::string file() const { return folder + "UserDefault.json"; }

    // The settings of a player who has played a while, flushed as the game flushes them.
    std::string storePlayer()
    {
        UserDefault* prefs = UserDefault::getInstance();
        prefs->setIntegerForKey("kPerference_coin", 1500);
        prefs->setBoolForKey("kPerference_sound", false);
        prefs->setIntegerForKey("kPerference_back_prop", 7);
        prefs->setIntegerForKey("kPerference_fire_level", 3);
        EXPECT_TRUE(prefs->flush());
        UserDefault::destroyInstance();
        return readText(file());
    }
    // The next start's coins; whether the game saw the file as damaged.
    int coinsAtNextStart(bool* repaired = nullptr)
    {
        UserDefault::destroyInstance();
        UserDefault* prefs = UserDefault::getInstance();
        if (repaired) {
            *repaired = prefs->repaired();
        }
        return prefs->getIntegerForKey("kPerference_coin", 200);
    }
    void removeAside()
    {
        for (const std::string& aside : { file() + ".unreadable", file() + ".unreadable-1" }) {
            std::remove(aside.c_str());
        }
    }
};

} // namespace

TEST_F(PlayerFilesTest, OneBadByteInTheSettingsNeverCostsTheCoins)
{
    const std::string good = storePlayer();
    const size_t coinAt = good.find("\"kPerference_coin\"");
    const size_t coinEnd = good.find('\n', coinAt);
    ASSERT_NE(coinAt, std::string::npos);
    // Every byte of the file flipped in three ways, with the last good copy beside it
    // and without it (an older game's folder).
    for (bool withCopy : { true, false }) {
        for (size_t at = 0; at < good.size(); ++at) {
            for (unsigned char flip : { 0x01, 0x20, 0x80 }) {
                std::string damaged = good;
                damaged[at] = static_cast<char>(damaged[at] ^ flip);
                std::map<std::string, UserDefault::Value> values;
                if (UserDefault::parse(damaged, values, nullptr)) {
                    continue; // still a whole file: an edit, read as it stands
                }
                if (!withCopy && at >= coinAt && at < coinEnd) {
                    continue; // the coins' own line, and nothing to take them from
                }
                SCOPED_TRACE(testing::Message()
                    << "byte " << at << " ^ " << int(flip) << (withCopy ? "" : ", no copy"));
                writeText(file(), damaged);
                if (withCopy) {
                    writeText(file() + ".bak", good);
                } else {
                    std::remove((file() + ".bak").c_str());
                }
                bool repaired = false;
                ASSERT_EQ(coinsAtNextStart(&repaired), 1500);
                EXPECT_TRUE(repaired);
                if (withCopy) {
                    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("kPerference_back_prop", 2), 7);
                }
                removeAside();
            }
        }
    }
}

TEST_F(PlayerFilesTest, SettingsAnEditorWroteStillRead)
{
    struct Case {
        std::string text;
        int coins;
        bool repaired;
    };
    const Case cases[] = {
        { "\xEF\xBB\xBF{\"kPerference_coin\": 1500}", 1500, false }, // a byte-order mark
        { "{\"kPerference_coin\": 1e9}", 1000000000, false },
        { "{\"kPerference_coin\": 15E2}", 1500, false },
        { "{\"kPerference_coin\": -0}", 0, false },
        { "{\"kPerference_coin\": 1500.5}", 200, true },
        { "{\"kPerference_coin\": 1500,, \"kPerference_sound\": true}", 1500, true },
        { "{\"kPerference_coin\": 1500 \"kPerference_sound\": true", 1500, true },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        writeText(file(), test.text);
        bool repaired = false;
        EXPECT_EQ(coinsAtNextStart(&repaired), test.coins);
        EXPECT_EQ(repaired, test.repaired);
        removeAside();
    }
}

// Another user's link or a stale temporary file where the game writes its settings:
// the game writes beside them under a name of its own, never through them.
TEST_F(PlayerFilesTest, TemporaryFilesAreNewAndNeverFollowLinks)
{
    const std::string victim = scratch.path() + "/someone-elses-file";
    writeText(victim, "theirs");
    struct Case {
        const char* what;
        void (*lay)(const std::string& tmp, const std::string& victim);
    };
    const Case cases[] = {
        { "a link to another file",
            [](const std::string& tmp, const std::string& to) {
                ASSERT_EQ(::symlink(to.c_str(), tmp.c_str()), 0);
            } },
        { "a link to nowhere",
            [](const std::string& tmp, const std::string&) {
                ASSERT_EQ(::symlink("/nonexistent/x", tmp.c_str()), 0);
            } },
        // What no write can open: a folder (a file of another user is the same to
        // anyone but root).
        { "a folder",
            [](const std::string& tmp, const std::string&) {
                ASSERT_TRUE(FileUtils::createDirectories(tmp));
            } },
        { "a FIFO",
            [](const std::string& tmp, const std::string&) { ASSERT_EQ(::mkfifo(tmp.c_str(), 0600), 0); } },
    };
    int round = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string tmp = file() + ".tmp";
        std::string command = "rm -rf '" + tmp + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        test.lay(tmp, victim);
        UserDefault* prefs = UserDefault::getInstance();
        prefs->setIntegerForKey("kPerference_coin", 300 + round++);
        ASSERT_TRUE(prefs->flush());
        EXPECT_EQ(coinsAtNextStart(), 300 + round - 1);
        EXPECT_EQ(readText(victim), "theirs");
        EXPECT_TRUE(exists(tmp)); // left as it was: not the game's to touch while it may be in use
    }
    // Only the files and the copy the game keeps are left beside them.
    int others = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        others += name != "UserDefault.json" && name != "UserDefault.json.bak"
            && name != "UserDefault.json.tmp" && name != "glimmora.log";
    }
    EXPECT_EQ(others, 0);
}

// Two copies of the game writing the same settings at once: a reader (a third copy
// starting) always finds one whole file.
TEST_F(PlayerFilesTest, TwoWritersNeverShowAReaderACutFile)
{
    constexpr int kKeys = 300;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            UserDefault* prefs = UserDefault::getInstance();
            for (int n = 1; n <= 150; ++n) {
                for (int k = 0; k < kKeys; ++k) {
                    prefs->setIntegerForKey("kPerference_key_" + std::to_string(k), n * 2 + w);
                }
                prefs->flush();
            }
            _exit(0);
        }
    }
    int reads = 0;
    int running = 2;
    while (running > 0) {
        bool ok = false;
        std::vector<uint8_t> bytes = FileUtils::readWholeFile(file(), &ok);
        if (ok) {
            std::map<std::string, UserDefault::Value> values;
            std::string error;
            ASSERT_TRUE(UserDefault::parse(std::string(bytes.begin(), bytes.end()), values, &error))
                << "read " << reads << ": " << error;
            ASSERT_EQ(values.size(), static_cast<size_t>(kKeys));
            ++reads;
        }
        for (pid_t& writer : writers) {
            int status = 0;
            if (writer > 0 && waitpid(writer, &status, WNOHANG) == writer) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                writer = 0;
                --running;
            }
        }
    }
    EXPECT_GT(reads, 0);
}

TEST_F(PlayerFilesTest, StaleTemporaryFilesOfAnyKindAreCleared)
{
    const std::string victim = scratch.path() + "/kept";
    writeText(victim, "theirs");
    struct Entry {
        const char* name;
        bool link;
        bool removed;
    };
    const Entry entries[] = {
        { "UserDefault.json.tmp", false, true },
        { "UserDefault.json.tmp-4242-0", false, true },
        { "win_journal.json.tmp-17-3", true, true }, // the link goes, never what it names
        { "UserDefault.json", false, false },
        { "UserDefault.json.bak", false, false },
        { "UserDefault.json.tmp-x", false, false },
        { "notes.tmp-1-", false, false },
        { "window.json", false, false },
    };
    for (const Entry& entry : entries) {
        std::string path = folder + entry.name;
        if (entry.link) {
            ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
        } else {
            writeText(path, "x");
        }
    }
    ASSERT_TRUE(FileUtils::createDirectories(folder + "old.tmp"));
    EXPECT_EQ(FileUtils::removeStaleTemporaries(folder), 3);
    for (const Entry& entry : entries) {
        EXPECT_EQ(exists(folder + entry.name), !entry.removed) << entry.name;
    }
    EXPECT_TRUE(exists(folder + "old.tmp"));
    EXPECT_EQ(readText(victim), "theirs");
}

// What stands where a file of the player's should: the read is refused at once, with
// nothing allocated for it and nothing waited on, and the game starts on the last good copy.
TEST_F(PlayerFilesTest, ReadsRefuseWhatNoFileOfItsKindIs)
{
    storePlayer();
    const std::string good = readText(file());
    struct Case {
        const char* what;
        void (*lay)(const std::string& path);
        const char* why;
    };
    const Case cases[] = {
        { "a link to /dev/zero",
            [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
            "not a regular file" },
        { "a FIFO no one writes", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
            "not a regular file" },
        { "a sparse 20 GB file",
            [](const std::string& p) {
                int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                ASSERT_GE(fd, 0);
                ASSERT_EQ(::ftruncate(fd, 20LL << 30), 0);
                ::close(fd);
            },
            "larger than" },
        { "2 MB of settings",
            [](const std::string& p) { writeText(p, "{" + std::string(2 << 20, ' ') + "}"); },
            "larger than" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::remove(file().c_str());
        test.lay(file());
        bool ok = true;
        std::string why;
        EXPECT_TRUE(FileUtils::readWholeFile(file(), &ok, FileUtils::kSmallFileLimit, &why).empty());
        EXPECT_FALSE(ok);
        EXPECT_NE(why.find(test.why), std::string::npos) << why;
        EXPECT_EQ(coinsAtNextStart(), 1500);
        EXPECT_TRUE(UserDefault::getInstance()->repaired());
        ASSERT_TRUE(UserDefault::getInstance()->flush());
        EXPECT_EQ(readText(file()), good);
        removeAside();
    }
    // A file of exactly its kind's limit is still read whole.
    writeText(file(), std::string(FileUtils::kSmallFileLimit, 'x'));
    bool ok = false;
    EXPECT_EQ(
        FileUtils::readWholeFile(file(), &ok, FileUtils::kSmallFileLimit).size(), FileUtils::kSmallFileLimit);
    EXPECT_TRUE(ok);
}

TEST_F(PlayerFilesTest, AnOutputFileIsWrittenBesideItsTargetAndNeverThroughIt)
{
    const std::string victim = scratch.path() + "/victim";
    writeText(victim, "theirs");
    struct Case {
        const char* what;
        std::string path;
        bool written;
    };
    const std::string link = folder + "link.json";
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    const std::string fifo = folder + "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    writeText(folder + "old.json", "old");
    ASSERT_TRUE(FileUtils::createDirectories(folder + "folder.json"));
    const Case cases[] = {
        { "a new file", folder + "new.json", true },
        { "an old file", folder + "old.json", true },
        { "a link", link, false },
        { "a FIFO", fifo, false },
        { "a device", "/dev/full", false },
        { "a folder", folder + "folder.json", false },
        { "a missing folder", folder + "none/x.json", false },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::string error;
        EXPECT_EQ(OutputFile::checkTarget(test.path, error), test.written) << error;
        EXPECT_EQ(OutputFile::writeWhole(test.path, std::string("fresh"), error), test.written) << error;
        if (test.written) {
            EXPECT_EQ(readText(test.path), "fresh");
        }
    }
    EXPECT_EQ(readText(victim), "theirs");
    struct stat st;
    ASSERT_EQ(::lstat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// A full disk (here a file-size limit, in a child of its own) in the middle of a write:
// every writer says it failed, and the file at the target is the old one.
TEST_F(PlayerFilesTest, AWriteThatCannotFinishFailsAndLeavesTheOldFile)
{
    writeText(folder + "out.json", "old");
    writeText(file(), "{\"kPerference_coin\": 1500}");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {
            4096, 4096
        };
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(64 * 1024, 'x');
        std::string error;
        int failures = 0;
        failures += !OutputFile::writeWhole(folder + "out.json", big, error);
        OutputFile streamed;
        failures += streamed.open(folder + "stream.json", error) && !streamed.write(big)
            && !streamed.commit(error);
        failures
            += !FileUtils::writeFileAtomically(file(), std::vector<uint8_t>(big.begin(), big.end()), &error);
        _exit(failures);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(readText(folder + "out.json"), "old");
    EXPECT_FALSE(exists(folder + "stream.json"));
    EXPECT_EQ(readText(file()), "{\"kPerference_coin\": 1500}");
    int left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        left += FileUtils::isTemporaryName(entry.path().filename().string());
    }
    EXPECT_EQ(left, 0) << "a failed write leaves no temporary file behind";
}
