// The game as a player installs it: staged under DESTDIR, the installed program finds
// its own resources and shows the same menu as the build tree; its menu entry and
// software-centre entry pass the desktop's own validators; the icons, manual page,
// licence and documents are where the desktop looks for them, and the fonts are left
// to their Debian packages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int run(const std::string& command, const fs::path& output)
{
    int status = std::system((command + " >'" + output.string() + "' 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Removes the staged install (the level pictures make it large) however the test ends.
struct Stage {
    fs::path root;
    ~Stage()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

TEST(Install, AStagedInstallRunsFromThereAndPassesTheDesktopsChecks)
{
    const fs::path scratch = std::getenv("GLIMMORA_DATA_DIR");
    Stage stage { scratch / "stage" };
    const fs::path log = scratch / "install.out";
    ASSERT_EQ(run("DESTDIR='" + stage.root.string()
                      + "' '" CMAKE_COMMAND "' --install '" GLIMMORA_BUILD_DIR "' --prefix /usr",
                  log),
        0)
        << readFile(log);
    const fs::path usr = stage.root / "usr";
    const fs::path share = usr / "share";

    // The installed program, with no hint where its resources are, shows the build
    // tree's menu to the pixel.
    const std::string shot = " --headless --mute --seed 3 --frames 120 --screenshot ";
    ASSERT_EQ(run("env -u GLIMMORA_RESOURCES '" + (usr / "bin/glimmora").string() + "' --data-dir '"
                      + (scratch / "installed").string() + "'" + shot + "'"
                      + (scratch / "installed.png").string() + "'",
                  log),
        0)
        << readFile(log);
    EXPECT_EQ(readFile(log).find("cannot"), std::string::npos) << readFile(log);
    ASSERT_EQ(run("'" GLIMMORA_EXE "' --data-dir '" + (scratch / "built").string() + "'" + shot + "'"
                      + (scratch / "built.png").string() + "'",
                  log),
        0)
        << readFile(log);
    const std::string installedShot = readFile(scratch / "installed.png");
    EXPECT_FALSE(installedShot.empty());
    EXPECT_TRUE(installedShot == readFile(scratch / "built.png")) << "the installed menu differs";

    const fs::path entry = share / "applications" / GLIMMORA_APP_ID ".desktop";
    const fs::path metainfo = share / "metainfo" / GLIMMORA_APP_ID ".metainfo.xml";
    EXPECT_EQ(run("desktop-file-validate '" + entry.string() + "'", log), 0) << readFile(log);
    EXPECT_EQ(readFile(log), "") << "desktop-file-validate warns";
    EXPECT_EQ(run("appstreamcli validate --no-net '" + metainfo.string() + "'", log), 0) << readFile(log);
    // The entry starts the program by its full path: /usr/games is not on root's PATH.
    EXPECT_NE(readFile(entry).find("\nExec=" GLIMMORA_INSTALLED_EXE "\n"), std::string::npos)
        << readFile(entry);
    const std::string svg = readFile(share / "icons/hicolor/scalable/apps" / GLIMMORA_APP_ID ".svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos) << "no scalable icon";
    // The fonts are their Debian packages', found where those put them.
    EXPECT_FALSE(fs::exists(share / "glimmora/Resources/fonts"));

    for (int size : { 16, 22, 24, 32, 48, 64, 128, 256, 512 }) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::string icon = readFile(share / "icons/hicolor" / name / "apps" / GLIMMORA_APP_ID ".png");
        ASSERT_GT(icon.size(), 24u) << name;
        EXPECT_EQ(icon.substr(1, 3), "PNG") << name;
        // The PNG header's width and height.
        const auto dimension = [&](size_t at) {
            return (static_cast<unsigned char>(icon[at + 2]) << 8) | static_cast<unsigned char>(icon[at + 3]);
        };
        EXPECT_EQ(dimension(16), size);
        EXPECT_EQ(dimension(20), size);
    }
    for (const char* document : { "man/man6/glimmora.6.gz", "doc/glimmora/README.md",
             "doc/glimmora/copyright", "doc/glimmora/changelog.gz" }) {
        EXPECT_GT(fs::exists(share / document) ? fs::file_size(share / document) : 0u, 0u) << document;
    }
    EXPECT_EQ(
        run("zcat '" + (share / "man/man6/glimmora.6.gz").string() + "' | grep -q 'draw offscreen'", log), 0)
        << "the manual page is the --help text";
    // ...with the files and the environment it reads, and the script format one event
    // kind a line.
    const std::string page = (share / "man/man6/glimmora.6.gz").string();
    for (const char* section :
        { "^.SH FILES$", "^.SH ENVIRONMENT$", "^.I .*glimmora_db.sqlite$", "^.B XDG_DATA_HOME$" }) {
        EXPECT_EQ(run("zcat '" + page + "' | grep -q '" + section + "'", log), 0) << section;
    }
    EXPECT_EQ(run("zcat '" + page + "' | grep -A1 '^.nf$' | grep -q '^FRAME touch.-begin X Y'", log), 0)
        << "the script lines are run together";
    EXPECT_EQ(run("zcat '" + page + "' | grep -B1 '^.fi$' | grep -q '^FRAME key space|p '", log), 0)
        << "the script lines are run together";
}

} // namespace
