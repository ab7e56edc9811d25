/*
 * Checks HostPaths directly, without starting the game. The choice of folder is tested on invented
 * options, environments and account homes, handed in as callables so that the process's own
 * environment stays untouched; the write check works on real folders under GLIMMORA_DATA_DIR.
 */
#include "HostPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>
#include <string>

namespace {

// The lambda owns the map, and the pointers it returns last only as long as it does. An unset name
// gives nullptr, which keeps it apart from one set to an empty value.
HostPaths::Lookup environment(std::map<std::string, std::string> values)
{
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(HostPaths, ThePlayersFolderFollowsTheDesktopRules)
{
    const std::string here = std::filesystem::current_path().string();
    struct Case {
        std::string option;
        std::map<std::string, std::string> env;
        std::string folder;
        std::string accountHome = "";
    };
    // The order of precedence is the option, GLIMMORA_DATA_DIR, XDG_DATA_HOME, HOME, then the
    // account's home. GLIMMORA_DATA_DIR names the folder itself; the others get files/ below them.
    const Case cases[] = {
        { "", { { "HOME", "/home/ann" } }, "/home/ann/.local/share/glimmora/files/" },
        { "", { { "HOME", "/home/ann" }, { "XDG_DATA_HOME", "/data" } }, "/data/glimmora/files/" },
        // A relative XDG value is ignored, as the XDG rules ask.
        { "", { { "HOME", "/home/ann" }, { "XDG_DATA_HOME", "rel/data" } },
            "/home/ann/.local/share/glimmora/files/" },
        { "", { { "XDG_DATA_HOME", "/data" }, { "GLIMMORA_DATA_DIR", "/saves/" } }, "/saves/" },
        // A relative GLIMMORA_DATA_DIR and --data-dir are taken from the working folder.
        { "", { { "GLIMMORA_DATA_DIR", "saves" } }, here + "/saves/" },
        { "game", { { "GLIMMORA_DATA_DIR", "/saves" } }, here + "/game/files/" },
        { "/abs/dir", {}, "/abs/dir/files/" },
        // Without HOME the account's own home folder; without any home nothing is
        // saved, never a shared folder.
        { "", {}, "/home/bob/.local/share/glimmora/files/", "/home/bob" },
        { "", { { "HOME", "rel" } }, "/home/bob/.local/share/glimmora/files/", "/home/bob" },
        { "", { { "HOME", "" } }, "" },
        { "", {}, "" },
        { "", {}, "", "not/absolute" },
    };
    for (const Case& test : cases) {
        std::string home = test.accountHome;
        EXPECT_EQ(HostPaths::filesFolder(test.option, environment(test.env), [home] { return home; }), test.folder)
            << test.folder;
    }
}

TEST(HostPaths, AFolderThatIsAFileOrReadOnlyCannotBeWrittenIn)
{
    std::string scratch = std::string(std::getenv("GLIMMORA_DATA_DIR")) + "/host-paths";
    std::filesystem::create_directories(scratch);
    std::string why;
    // A folder that does not exist yet counts as writable if it can be made.
    EXPECT_TRUE(HostPaths::canWriteIn(scratch + "/new/files/", why)) << why;
    std::ofstream(scratch + "/plain") << "x";
    EXPECT_FALSE(HostPaths::canWriteIn(scratch + "/plain", why));
    EXPECT_NE(why.find("file"), std::string::npos) << why;
    // Here the file stands in the middle of the path, so the folder below it cannot be made.
    EXPECT_FALSE(HostPaths::canWriteIn(scratch + "/plain/files/", why));
    // Root may write whatever the permission bits say, so the locked folder proves something only
    // for other users.
    if (geteuid() != 0) {
        std::filesystem::create_directories(scratch + "/locked");
        std::filesystem::permissions(scratch + "/locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(HostPaths::canWriteIn(scratch + "/locked", why));
    }
}

} // namespace
