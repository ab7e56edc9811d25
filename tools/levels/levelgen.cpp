// glimlevelgen: designs the hundred levels and draws each level's pictures.
//
//   glimlevelgen design RESOURCES             write RESOURCES/all_test_level/lvN/test_N.json
//   glimlevelgen render LEVELS OUT [STAMP]    draw every level's images from its file
//   glimlevelgen review LEVELS IMAGES PNG     all backgrounds as numbered thumbnails
//   glimlevelgen overlay N LEVELS IMAGES PNG  one background with its sampled points on it
//   glimlevelgen difficulty REPORT PNG [--summary]
//                                             the difficulty picture from an autoplay report,
//                                             and the figures the levels are tuned to
#include "Designer.h"
#include "DifficultyChart.h"
#include "LevelModel.h"
#include "Painter.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr,
        "usage: glimlevelgen design RESOURCES\n"
        "       glimlevelgen render LEVELS OUT [STAMP]\n"
        "       glimlevelgen review LEVELS IMAGES PNG\n"
        "       glimlevelgen overlay N LEVELS IMAGES PNG\n"
        "       glimlevelgen difficulty REPORT PNG [--summary]\n");
    return 2;
}

int design(const std::string& root)
{
    int failed = 0;
    std::vector<std::vector<levels::SampledPath>> earlier;
    for (int n = 1; n <= levels::kLevelCount; ++n) {
        levels::Level level;
        std::string error;
        bool designed = levels::designLevel(n, earlier, level, error);
        earlier.push_back(levels::samplePaths(level));
        if (!designed) {
            // Written all the same, so the failing design can be looked at.
            std::fprintf(stderr, "glimlevelgen: level %d: %s\n", n, error.c_str());
            ++failed;
        }
        std::filesystem::create_directories(levels::levelDirectory(root, n));
        if (!levels::writeTextFile(levels::levelFilePath(root, n), levels::toJson(level))) {
            std::fprintf(stderr, "glimlevelgen: cannot write level %d\n", n);
            return 1;
        }
    }
    std::printf("glimlevelgen: designed %d of %d levels in %s/all_test_level\n", levels::kLevelCount - failed,
        levels::kLevelCount, root.c_str());
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return usage();
    }
    std::string mode = argv[1];
    if (mode == "design" && argc == 3) {
        return design(argv[2]);
    }
    if (mode == "render" && (argc == 4 || argc == 5)) {
        return levels::renderAll(argv[2], argv[3], argc == 5 ? argv[4] : "");
    }
    if (mode == "review" && argc == 5) {
        return levels::renderReview(argv[2], argv[3], argv[4]);
    }
    if (mode == "difficulty" && (argc == 4 || (argc == 5 && std::string(argv[4]) == "--summary"))) {
        return levels::renderDifficulty(argv[2], argv[3], argc == 5);
    }
    if (mode == "overlay" && argc == 6) {
        return levels::renderOverlay(std::atoi(argv[2]), argv[3], argv[4], argv[5]);
    }
    return usage();
}
