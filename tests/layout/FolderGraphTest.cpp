// The game's folders include one another downwards only, the platform's core knows
// neither SDL nor its backends nor the game, and the browser build runs on the SDL host
// without the desktop's own loop. The rooms are read from the includes of the
// tree; a small tree written here shows that a wrong room or a cycle is caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using FolderGraph = std::map<std::string, std::set<std::string>>;

// Which folder of Classes/ may include which (its own always). The README draws the
// same graph; a folder not named here may include nothing of the others.
const FolderGraph kAllowed = {
    { "common", {} },
    { "level", { "common" } },
    { "records", { "common", "level" } },
    { "progress", { "common", "level", "records" } },
    { "ui", { "common", "progress" } },
    { "chain", { "common", "level", "progress" } },
    { "playfield", { "common", "level", "progress", "ui", "chain" } },
    { "shop", { "common", "progress", "ui", "chain" } },
    { "play", { "common", "level", "records", "progress", "ui", "chain", "playfield", "shop" } },
    { "autoplay", { "common", "level", "progress", "chain", "playfield", "play" } },
    { "app", { "common", "level", "records", "progress", "ui", "chain", "playfield", "shop", "play" } },
};

struct Include {
    std::string file; // relative to the folder read
    std::string target; // as written between the quotes or brackets
};

bool isSource(const fs::path& path)
{
    return path.extension() == ".h" || path.extension() == ".cpp";
}

// Every #include of the .h and .cpp files under `root`, in file order.
std::vector<Include> includesUnder(const fs::path& root)
{
    static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && isSource(entry.path())) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Include> out;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (std::regex_search(line, match, kInclude)) {
                out.push_back({ fs::relative(file, root).generic_string(), match[1] });
            }
        }
    }
    return out;
}

std::string firstPart(const std::string& path)
{
    return path.substr(0, path.find('/'));
}

// What one tree's game folders include of each other: folder → the folders it includes.
struct TreeReport {
    FolderGraph edges;
    std::vector<std::string> wrongRooms; // "chain/Chain.cpp includes play/GameScene.h"
};

TreeReport readClasses(const fs::path& classes, const FolderGraph& allowed)
{
    std::set<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(classes)) {
        if (entry.is_directory()) {
            folders.insert(entry.path().filename().string());
        }
    }
    TreeReport report;
    for (const Include& include : includesUnder(classes)) {
        const std::string from = firstPart(include.file);
        const std::string to = firstPart(include.target);
        if (to == "platform" && include.target.rfind("platform/core/", 0) != 0) {
            report.wrongRooms.push_back(include.file + " includes " + include.target + " (the game sees the platform's core only)");
            continue;
        }
        if (from == to || !folders.count(to)) {
            continue;
        }
        report.edges[from].insert(to);
        const auto rule = allowed.find(from);
        if (rule == allowed.end() || !rule->second.count(to)) {
            report.wrongRooms.push_back(include.file + " includes " + include.target);
        }
    }
    return report;
}

// One cycle of the graph as "a -> b -> a", or "" when there is none.
std::string findCycle(const FolderGraph& graph)
{
    std::map<std::string, int> state; // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        const auto next = graph.find(folder);
        if (next != graph.end()) {
            for (const std::string& to : next->second) {
                if (state[to] == 1) {
                    auto start = std::find(path.begin(), path.end(), to);
                    for (auto it = start; it != path.end(); ++it) {
                        cycle += *it + " -> ";
                    }
                    cycle += to;
                    return true;
                }
                if (state[to] == 0 && visit(to)) {
                    return true;
                }
            }
        }
        path.pop_back();
        state[folder] = 2;
        return false;
    };
    for (const auto& [folder, targets] : graph) {
        if (state[folder] == 0 && visit(folder)) {
            break;
        }
    }
    return cycle;
}

// The includes of the platform's core that reach SDL, a backend, the host or the game.
std::vector<std::string> coreLeaks(const fs::path& core, const std::set<std::string>& gameFolders)
{
    std::vector<std::string> out;
    for (const Include& include : includesUnder(core)) {
        const std::string& target = include.target;
        const std::string first = firstPart(target);
        if (target.rfind("SDL", 0) == 0 || target.rfind("platform/backend/", 0) == 0 || first == "desktop"
            || target.rfind("emscripten", 0) == 0 || gameFolders.count(first)) {
            out.push_back(include.file + " includes " + target);
        }
    }
    return out;
}

// Where the desktop's own loop (DesktopApp, the desktop window's class) is included by
// what a browser build reuses: the web host, the page's program and the SDL host's parts.
std::vector<std::string> desktopLoopIncludes(const fs::path& tree)
{
    std::vector<std::string> out;
    for (const std::string folder : { "platform/backend/web", "desktop/web", "platform/backend/sdl" }) {
        if (!fs::exists(tree / folder)) {
            continue;
        }
        for (const Include& include : includesUnder(tree / folder)) {
            const bool itself = include.file.rfind("DesktopApp.", 0) == 0;
            if (include.target == "platform/backend/sdl/DesktopApp.h" && !itself) {
                out.push_back(folder + "/" + include.file + " includes " + include.target);
            }
        }
    }
    return out;
}

std::set<std::string> folderNames(const FolderGraph& graph)
{
    std::set<std::string> out;
    for (const auto& [folder, targets] : graph) {
        out.insert(folder);
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines) {
        out += "\n  " + line;
    }
    return out;
}

TEST(FolderGraph, TheGameIncludesDownwardsOnly)
{
    const fs::path tree = GLIMMORA_TREE;
    const TreeReport report = readClasses(tree / "Classes", kAllowed);
    EXPECT_TRUE(report.wrongRooms.empty()) << "includes outside the folder graph:" << joined(report.wrongRooms);
    EXPECT_EQ(findCycle(report.edges), "");
    // The tree was read at all: the screens include the level in play.
    EXPECT_TRUE(report.edges.count("app") && report.edges.at("app").count("play"));
}

TEST(FolderGraph, TheAllowedGraphHasNoCycle)
{
    EXPECT_EQ(findCycle(kAllowed), "");
}

TEST(FolderGraph, ThePlatformCoreKnowsNoBackendHostOrGame)
{
    const fs::path tree = GLIMMORA_TREE;
    EXPECT_TRUE(coreLeaks(tree / "platform/core", folderNames(kAllowed)).empty())
        << joined(coreLeaks(tree / "platform/core", folderNames(kAllowed)));
}

TEST(FolderGraph, TheBrowserBuildNeedsNoDesktopLoop)
{
    const fs::path tree = GLIMMORA_TREE;
    EXPECT_TRUE(desktopLoopIncludes(tree).empty()) << joined(desktopLoopIncludes(tree));
}

// A small tree of its own, written fresh for each case.
class FolderGraphFixture : public testing::Test {
protected:
    void SetUp() override
    {
        mRoot = fs::temp_directory_path() / ("glimmora-folder-graph-" + std::to_string(getpid()));
        fs::remove_all(mRoot);
    }
    void TearDown() override { fs::remove_all(mRoot); }

    void write(const std::string& path, const std::string& text)
    {
        fs::create_directories((mRoot / path).parent_path());
        std::ofstream(mRoot / path) << text;
    }

    fs::path mRoot;
};

TEST_F(FolderGraphFixture, AWrongRoomOrACycleIsCaught)
{
    // common < chain < play, as in the game.
    const FolderGraph allowed = { { "common", {} }, { "chain", { "common" } }, { "play", { "common", "chain" } } };
    const std::string below = "#include \"common/Util.h\"\n#include <vector>\n";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> wrongRooms;
        std::string cycle;
    };
    const std::vector<Case> cases = {
        { "downwards only",
            { { "common/Util.h", "#pragma once\n" }, { "chain/Chain.cpp", below + "#include \"chain/Chain.h\"\n" },
                { "play/Scene.cpp", "#include \"chain/Chain.h\"\n  #  include \"common/Util.h\"\n" } },
            {}, "" },
        { "a lower room calls up",
            { { "common/Util.h", "#pragma once\n" }, { "chain/Chain.cpp", below + "#include \"play/Scene.h\"\n" },
                { "play/Scene.cpp", "#include \"chain/Chain.h\"\n" } },
            { "chain/Chain.cpp includes play/Scene.h" }, "chain -> play -> chain" },
        { "a subfolder counts as its folder",
            { { "common/Util.h", "#pragma once\n" }, { "chain/states/State.cpp", "#include \"play/Scene.h\"\n" },
                { "play/Scene.cpp", "#include \"chain/states/State.h\"\n" } },
            { "chain/states/State.cpp includes play/Scene.h" }, "chain -> play -> chain" },
        { "a folder the graph does not know",
            { { "common/Util.h", "#pragma once\n" }, { "extra/Thing.cpp", "#include \"common/Util.h\"\n" } },
            { "extra/Thing.cpp includes common/Util.h" }, "" },
        { "the platform beyond its core",
            { { "chain/Chain.cpp", "#include \"platform/core/Node.h\"\n#include \"platform/backend/sdl/SdlAudio.h\"\n" } },
            { "chain/Chain.cpp includes platform/backend/sdl/SdlAudio.h (the game sees the platform's core only)" },
            "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(mRoot);
        for (const auto& [path, text] : c.files) {
            write("Classes/" + path, text);
        }
        const TreeReport report = readClasses(mRoot / "Classes", allowed);
        EXPECT_EQ(report.wrongRooms, c.wrongRooms);
        EXPECT_EQ(findCycle(report.edges), c.cycle);
    }
}

TEST_F(FolderGraphFixture, ACoreThatReachesOutIsCaught)
{
    write("core/Node.cpp", "#include \"platform/core/Node.h\"\n#include <vector>\n");
    EXPECT_TRUE(coreLeaks(mRoot / "core", { "chain" }).empty());
    write("core/Window.cpp", "#include <SDL.h>\n#include \"platform/backend/sdl/SdlWindow.h\"\n");
    write("core/Scene.cpp", "#include \"chain/Chain.h\"\n#include \"desktop/HostPaths.h\"\n");
    const std::vector<std::string> expected = {
        "Scene.cpp includes chain/Chain.h",
        "Scene.cpp includes desktop/HostPaths.h",
        "Window.cpp includes SDL.h",
        "Window.cpp includes platform/backend/sdl/SdlWindow.h",
    };
    EXPECT_EQ(coreLeaks(mRoot / "core", { "chain" }), expected);
}

TEST_F(FolderGraphFixture, ABrowserHostOnTheDesktopLoopIsCaught)
{
    write("platform/backend/sdl/DesktopApp.cpp", "#include \"platform/backend/sdl/DesktopApp.h\"\n");
    write("platform/backend/sdl/SdlHost.cpp", "#include \"platform/backend/sdl/SdlHost.h\"\n");
    write("platform/backend/web/BrowserHost.h", "#include \"platform/backend/sdl/SdlHost.h\"\n");
    EXPECT_TRUE(desktopLoopIncludes(mRoot).empty());
    write("platform/backend/web/BrowserHost.h", "#include \"platform/backend/sdl/DesktopApp.h\"\n");
    write("desktop/web/main.cpp", "#include \"platform/backend/sdl/DesktopApp.h\"\n");
    const std::vector<std::string> expected = {
        "platform/backend/web/BrowserHost.h includes platform/backend/sdl/DesktopApp.h",
        "desktop/web/main.cpp includes platform/backend/sdl/DesktopApp.h",
    };
    EXPECT_EQ(desktopLoopIncludes(mRoot), expected);
}

} // namespace
