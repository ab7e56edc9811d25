// glimlevelgen: designs the hundred levels and draws each level's pictures.
//
//   glimlevelgen design RESOURCES             write RESOURCES/all_test_level/lvN/test_N.json
//   glimlevelgen render LEVELS OUT [STAMP]    draw every level's images from its file
//   glimlevelgen review LEVELS IMAGES PNG     all backgrounds as numbered thumbnails
//   glimlevelgen overlay N LEVELS IMAGES PNG  one background with its sampled points on it
//   glimlevelgen difficulty REPORT PNG [--check REPORT] [--campaign CAMPAIGNS PNG] [--summary]
//                                             the difficulty picture from an autoplay report
//                                             (and one on check seeds beside it), the
//                                             campaign picture, and the figures the levels
//                                             are tuned to
//   glimlevelgen tune REPORT RESOURCES        the steps of ease (Tuning.h) the report asks for
#include "Designer.h"
#include "DifficultyChart.h"
#include "EaseProposal.h"
#include "EditorResources.h"
#include "LevelModel.h"
#include "Painter.h"
#include "Tuning.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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
        "       glimlevelgen difficulty REPORT PNG [--check REPORT] [--campaign CAMPAIGNS PNG] [--summary]\n"
        "       glimlevelgen tune REPORT RESOURCES\n");
    return 2;
}

int design(const std::string& root)
{
    int failed = 0;
    std::vector<levels::TrackArea> earlier;
    std::map<std::string, int> families;
    for (int n = 1; n <= levels::kLevelCount; ++n) {
        levels::Level level;
        std::string error;
        bool designed = levels::designLevel(n, earlier, level, error);
        earlier.emplace_back(levels::samplePaths(level));
        ++families[level.family];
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
    for (const auto& [name, count] : families) {
        std::printf("  %-18s %d %s\n", name.c_str(), count, count == 1 ? "level" : "levels");
    }
    std::printf("glimlevelgen: designed %d of %d levels in %s/all_test_level\n", levels::kLevelCount - failed,
        levels::kLevelCount, root.c_str());
    return failed ? 1 : 0;
}

// Prints the steps of ease the report asks for, and the table they make, for
// tools/levels/Tuning.h. The designer decides: a step changes the level's file only after
// the next design, and each step wants a new report.
int tune(const std::string& reportJson, const std::string& root)
{
    levels::AutoplayReport report;
    std::string error;
    if (!levels::readAutoplayReport(reportJson, report, error)) {
        std::fprintf(stderr, "glimlevelgen: cannot read the autoplay report %s: %s\n", reportJson.c_str(),
            error.c_str());
        return 1;
    }
    std::array<int, levels::kReportLevels> ease {};
    std::array<levels::LevelGoals, levels::kReportLevels> goals {};
    for (int n = 1; n <= levels::kReportLevels; ++n) {
        levels::Level level;
        if (!levels::readLevelFile(levels::levelFilePath(root, n), level, error)) {
            std::fprintf(stderr, "glimlevelgen: level %d: %s\n", n, error.c_str());
            return 1;
        }
        bool clock = false, jewels = false;
        for (const auto& [kind, amount] : level.goals) {
            clock = clock || kind == 1;
            jewels = jewels || (kind >= 2 && kind <= 64);
        }
        goals[static_cast<size_t>(n - 1)].jewelsBesideClock = clock && jewels;
        ease[static_cast<size_t>(n - 1)] = levels::easeOf(n);
    }
    std::vector<levels::EaseChange> changes = levels::proposeEase(report, ease, goals);
    if (changes.empty()) {
        std::printf("glimlevelgen: the report holds every target; the ease stays as it is\n");
        return 0;
    }
    for (const levels::EaseChange& c : changes) {
        std::printf("level %d: ease %d -> %d: %s\n", c.level, c.from, c.to, c.why.c_str());
        ease[static_cast<size_t>(c.level - 1)] = c.to;
    }
    std::printf("\ninline constexpr int kEase[100] = {\n");
    for (int row = 0; row < levels::kReportLevels / 10; ++row) {
        std::printf("   ");
        for (int i = 0; i < 10; ++i) {
            std::printf(" %d,", ease[static_cast<size_t>(row * 10 + i)]);
        }
        std::printf(" //\n");
    }
    std::printf("};\n");
    return 0;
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
    if (mode == "difficulty" && argc >= 4) {
        std::string check, campaign, campaignPng;
        bool summary = false;
        for (int i = 4; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--summary") {
                summary = true;
            } else if (arg == "--check" && i + 1 < argc) {
                check = argv[++i];
            } else if (arg == "--campaign" && i + 2 < argc) {
                campaign = argv[++i];
                campaignPng = argv[++i];
            } else {
                return usage();
            }
        }
        int status = levels::renderDifficulty(argv[2], argv[3], summary, check);
        if (status == 0 && !campaign.empty()) {
            status = levels::renderCampaign(campaign, campaignPng, summary);
        }
        return status;
    }
    if (mode == "editor" && argc == 5) {
        return levels::writeEditorResources(argv[2], argv[3], argv[4]);
    }
    if (mode == "tune" && argc == 4) {
        return tune(argv[2], argv[3]);
    }
    if (mode == "overlay" && argc == 6) {
        return levels::renderOverlay(std::atoi(argv[2]), argv[3], argv[4], argv[5]);
    }
    return usage();
}
