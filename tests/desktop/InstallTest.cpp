// The game as a player installs it: staged under DESTDIR, the installed program finds
// its own resources and shows the same menu as the build tree; its menu entry and
// software-centre entry pass the desktop's own validators; the icon, manual page,
// licences and documents are where the desktop looks for them.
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
    for (const char* document :
        { "man/man6/glimmora.6.gz", "doc/glimmora/README.md", "doc/glimmora/copyright",
            "doc/glimmora/changelog.gz", "glimmora/Resources/fonts/licenses/DejaVu-copyright.txt",
            "glimmora/Resources/fonts/licenses/WenQuanYi-copyright.txt" }) {
        EXPECT_GT(fs::exists(share / document) ? fs::file_size(share / document) : 0u, 0u) << document;
    }
    EXPECT_EQ(
        run("zcat '" + (share / "man/man6/glimmora.6.gz").string() + "' | grep -q 'draw offscreen'", log), 0)
        << "the manual page is the --help text";
}

} // namespace
