// The level reader's fuzz seeds hold files in the form the editor saves a level in
// (levels::toJson): each is that writer's own output, plays as a player's level, and
// together they have covers, several paths, each shooter kind and goals of each sort, so
// the fuzzer starts from every part of the format.
#include "level/CustomLevel.h"
#include "level/LevelModel.h"

#include "platform/core/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

TEST(SaveFormatSeeds, AreTheEditorsOwnWritingAndCoverTheFormat)
{
    plat::FileUtils::getInstance()->setResourceRoot(std::getenv("GLIMMORA_RESOURCES"));
    std::set<int> shooterKinds;
    std::set<int> goalKinds;
    bool covers = false;
    bool severalPaths = false;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GLIMMORA_LEVEL_SEEDS)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("editor-", 0) != 0) {
            continue;
        }
        ++seeds;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        levels::Level level;
        std::string error;
        ASSERT_TRUE(levels::fromJson(bytes, level, error)) << name << ": " << error;
        EXPECT_EQ(levels::toJson(level), bytes) << name << " is not as the editor writes it";
        EXPECT_TRUE(CustomLevel::fromText(name, bytes, error)) << error;
        shooterKinds.insert(level.gameType);
        for (const auto& [kind, amount] : level.goals) {
            goalKinds.insert(kind);
        }
        covers = covers || !level.covers.empty();
        severalPaths = severalPaths || level.paths.size() > 1;
    }
    EXPECT_GE(seeds, 4);
    EXPECT_EQ(shooterKinds, (std::set<int> { 0, 1, 2 }));
    EXPECT_TRUE(covers);
    EXPECT_TRUE(severalPaths);
    // Survive, jewels of any colour, jewels of one colour, a score.
    for (int kind : { 1, 2, 128 }) {
        EXPECT_EQ(goalKinds.count(kind), 1u) << kind;
    }
    EXPECT_TRUE(goalKinds.count(4) || goalKinds.count(8) || goalKinds.count(16) || goalKinds.count(32) || goalKinds.count(64));
}

} // namespace
