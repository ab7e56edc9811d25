// Every rule a level can break reads as Chinese for a Chinese player: the words the
// level rules give for broken levels of each kind all find their Chinese.
#include "app/RuleWords.h"
#include "common/Wording.h"
#include "level/LevelDraft.h"
#include "level/Validator.h"

#include "platform/core/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

bool hasLatinLetters(const std::string& words)
{
    // The cast is needed because isalpha() takes no negative values, and the bytes of Chinese text
    // in UTF-8 are negative where char is signed. Those bytes do not count as letters, so what is
    // found is English left over.
    return std::any_of(words.begin(), words.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

TEST(RuleWords, EveryBrokenRuleReadsAsChinese)
{
    plat::FileUtils::getInstance()->setResourceRoot(std::getenv("GLIMMORA_RESOURCES"));
    levels::Level ours;
    std::string error;
    ASSERT_TRUE(levels::readLevelFile(
        std::string(std::getenv("GLIMMORA_RESOURCES")) + "/all_test_level/lv1/test_1.json", ours, error))
        << error;
    // Each entry spoils one thing in a level that is otherwise in order. They reach for fixed
    // places, such as point 24 of the first path and the first battery, so the level read above
    // must have them.
    const std::function<void(levels::Level&)> breaks[] = {
        [](levels::Level& l) { l.paths.clear(); },
        [](levels::Level& l) { l.batterys.clear(); },
        [](levels::Level& l) { l.paths[0][5].x = 900; },
        [](levels::Level& l) { l.batterys[0] = { l.paths[0][10].x, l.paths[0][10].y }; },
        [](levels::Level& l) { l.batterys[0].x = 900; },
        [](levels::Level& l) { l.initBallCount = 60; },
        [](levels::Level& l) { l.initBallCount = 400; },
        [](levels::Level& l) { l.initBallCount = 0; },
        [](levels::Level& l) { l.paths[0].resize(2); },
        [](levels::Level& l) { l.paths[0].resize(4); },
        [](levels::Level& l) { l.goals = { { 1, 60 }, { 2, 10 }, { 128, 500 } }; },
        [](levels::Level& l) { l.gameType = 1; },
        [](levels::Level& l) { l.gameType = 5; },
        [](levels::Level& l) { l.background.clear(); },
        [](levels::Level& l) { l.batterys[0].picName = "cannon.png"; },
        [](levels::Level& l) { l.goals = { { 3, 10 }, { 128, 0 } }; },
        [](levels::Level& l) { l.startZOrders = { 7 }; },
        [](levels::Level& l) { l.covers.push_back({ "editor_cover.png", 100, 100, 0, 1, 9 }); },
        [](levels::Level& l) {
            // Point 3 now lies on point 5, so the path runs to point 4 and straight back to where
            // it came from.
            l.paths[0][4].x += 0.001f;
            l.paths[0][3] = l.paths[0][5];
        },
        [](levels::Level& l) {
            // The second path is an exact copy of the first, and its start order is added with it
            // so that both lists keep the same length.
            l.paths.push_back(l.paths[0]);
            l.startZOrders.push_back(4);
        },
        [](levels::Level& l) {
            l.paths[0][20].isSegNode = true;
            l.paths[0][24].isSegNode = true;
        },
    };
    for (const auto& brk : breaks) {
        // A fresh copy for each break, so that the faults do not add up from one to the next.
        levels::Level level = ours;
        brk(level);
        const levels::Verdict verdict = levels::validate(level, levels::samplePaths(level));
        // Makes sure the change really breaks a rule; with no violations the loop below would
        // check nothing.
        ASSERT_FALSE(verdict.ok());
        for (const std::string& words : verdict.violations) {
            EXPECT_FALSE(hasLatinLetters(RuleWords::chinese(words))) << words << " -> " << RuleWords::chinese(words);
        }
    }
}

// A refused file keeps its name as it is; its rule and the count of the others are said
// in the player's language.
TEST(RuleWords, ARefusedFileIsNamedAndItsRuleSaidInTheGamesLanguage)
{
    // A refusal has the file's name, a colon, the first rule broken and, if there are others,
    // their count in brackets. The second refusal below has no count, so nothing is added after
    // its rule.
    const std::string refusal = "mine.json: path 1 point 0 leaves the playfield (and 5 more)";
    Wording::setChinese(false);
    EXPECT_EQ(RuleWords::refusalInLanguage(refusal), refusal);
    Wording::setChinese(true);
    EXPECT_EQ(RuleWords::refusalInLanguage(refusal), "mine.json: 路径1 第0点 出了场地（另有5处）");
    EXPECT_EQ(RuleWords::refusalInLanguage("关卡 2.json: no path"), "关卡 2.json: 还没有路径");
    Wording::setChinese(false);
}

} // namespace
