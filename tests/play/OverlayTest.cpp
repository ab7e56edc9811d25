// The tips at the start and the end of a level, and the pause screen.
#include "GameplayFixture.h"

#include "chain/Chain.h"
#include "progress/DDConfig.h"
#include "common/GameRes.h"
#include "app/LevelLayer.h"
#include "playfield/Map.h"
#include "play/PauseLyer.h"
#include "play/LeaderboardPanel.h"
#include "play/TipsNode.h"
#include "level/Task.h"
#include "level/TaskItem.h"

#include "platform/core/Director.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

namespace {

// Looks through the scene's direct children and gives back the first TipsNode, or null when there
// is none. Null therefore tells a test that the tips have been removed.
TipsNode* tipsOn(plat::Node* scene)
{
    for (plat::Node* child : scene->getChildren()) {
        if (auto* tips = dynamic_cast<TipsNode*>(child)) {
            return tips;
        }
    }
    return nullptr;
}

// The parts of a goal line from left to right: x of each, and the right end of the last.
struct Row {
    std::vector<float> xs;
    float right = 0;
};

// Takes positions and widths as they are within the line, so the result holds for parts anchored
// at their left edge and not scaled. The children have to be stored in the order they stand, or
// right would not be the end of the line.
Row rowOf(const plat::Node* line)
{
    Row row;
    for (const plat::Node* part : line->getChildren()) {
        row.xs.push_back(part->getPositionX());
        row.right = part->getPositionX() + part->getContentSize().width;
    }
    return row;
}

} // namespace

TEST_F(GameplayFixture, StartTipsShowOneCentredGoalAndStartTheChains)
{
    ASSERT_NE(startLevel(1, R"({"4": 30})", 5, 5), nullptr);
    TipsNode* tips = tipsOn(mScene);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getTipType(), TipsNode::kTipStart);
    EXPECT_EQ(tips->getZOrder(), GameScene::kTipsZ);
    EXPECT_EQ(tips->getPosition(), plat::Point(0, 800));
    EXPECT_EQ(tips->getSecondLine(), nullptr);
    plat::Node* line = tips->getFirstLine();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isVisible());

    // Icon 40, "Collect" 135, "30" two glyphs of 26, "jewels" 122, three gaps of 20.
    const Row row = rowOf(line);
    ASSERT_EQ(row.xs.size(), 4u);
    // Icon, word, number and word with their gaps make 40 + 135 + 52 + 122 + 60 = 409, which
    // leaves (480 - 409) / 2 = 35.5 on the left. A later x adds the width before it and a gap, as
    // in 35.5 + 40 + 20 = 95.5.
    EXPECT_FLOAT_EQ(row.xs[0], 35.5f);
    EXPECT_FLOAT_EQ(row.xs[1], 95.5f);
    EXPECT_FLOAT_EQ(row.xs[2], 250.5f);
    EXPECT_FLOAT_EQ(row.xs[3], 322.5f);
    EXPECT_FLOAT_EQ(480 - row.right, row.xs[0]);
    EXPECT_EQ(dynamic_cast<plat::LabelAtlas*>(line->getChildren()[2])->getString(), "30");

    // It drops from where the scene put it.
    runFrames(15);
    EXPECT_NEAR(tips->getPositionY(), (800 + 427) / 2.0f, 1);
    runFrames(15);
    EXPECT_EQ(tips->getPosition(), plat::Point(0, 427));
    EXPECT_FLOAT_EQ(line->convertToWorldSpace(line->getChildren()[0]->getPosition()).y, 427 + 65 + 25);
    // Stops one frame short of the 48 for which the line stays hidden after landing. The next two
    // frames cross that point, which leaves a frame of slack on either side.
    runFrames(48 - 1);
    EXPECT_FALSE(line->isVisible());
    runFrames(2);
    EXPECT_TRUE(line->isVisible());

    // 2.8 s after the drop began the tips are gone and the chains roll.
    runFrames(kTipsFrames - 30 - 48 - 1 - 2);
    // Before the last call 30 + 47 + 2 = 79 frames had run, and it added kTipsFrames - 81, so this
    // is two frames before the end: the tips are still up and the chains wait. The next two frames
    // complete kTipsFrames.
    EXPECT_FALSE(mScene->getMap()->getGameBegin());
    EXPECT_NE(tipsOn(mScene), nullptr);
    runFrames(2);
    EXPECT_TRUE(mScene->getMap()->getGameBegin());
    EXPECT_EQ(tipsOn(mScene), nullptr);
    EXPECT_EQ(soundsPlayed("sounds/pathhint.mp3"), 1);
}

TEST_F(GameplayFixture, StartTipsAreSetInTheirLanguageAndAgreeWithTheirNumber)
{
    struct Case {
        plat::LanguageType language;
        const char* goal;
        std::vector<float> xs; // icon, first word, number, second word
        const char* secondWord;
    };
    // The Chinese parts and gaps make 46 + 72 + 52 + 40 + 30 = 240, so that line begins at 120.
    // With a single digit the English line is 383 wide and begins at 48.5.
    const Case cases[] = {
        // Chinese: clock 46, "坚持" 72, "45" 52, "秒" 40, three gaps of 10, no English slots.
        { plat::LanguageType::Chinese, R"({"1": 45})", { 120, 176, 258, 320 }, "zh/word_second.png" },
        // One jewel is one jewel: icon 40, "Collect" 135, "1" 26, "jewel" 122, gaps of 20.
        { plat::LanguageType::English, R"({"4": 1})", { 48.5f, 108.5f, 263.5f, 309.5f }, "en/word_jewel.png" },
        { plat::LanguageType::English, R"({"4": 2})", { 48.5f, 108.5f, 263.5f, 309.5f }, "en/word_jewels.png" },
    };
    for (const Case& c : cases) {
        // The language has to be set before the level starts, because the tips are already on the
        // scene with their words when startLevel returns.
        GameRes::InitGameRes(c.language);
        ASSERT_NE(startLevel(1, c.goal, 5, 5), nullptr);
        TipsNode* tips = tipsOn(mScene);
        ASSERT_NE(tips, nullptr);
        const Row row = rowOf(tips->getFirstLine());
        ASSERT_EQ(row.xs.size(), c.xs.size()) << c.goal;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_FLOAT_EQ(row.xs[i], c.xs[i]) << c.goal << " part " << i;
        }
        EXPECT_FLOAT_EQ(480 - row.right, row.xs[0]) << c.goal << ": the line stands in the middle";
        auto* word = dynamic_cast<plat::Sprite*>(tips->getFirstLine()->getChildren()[3]);
        ASSERT_NE(word, nullptr);
        // Both jewel cases have the same widths and places, so it is the texture that tells
        // "jewel" from "jewels". Comparing just the end of the key leaves out whatever path stands
        // before the file name.
        const std::string key = word->getTexture()->getKey();
        EXPECT_EQ(key.substr(key.size() - std::string(c.secondWord).size()), c.secondWord) << c.goal;
    }
    // Puts English back, since the language is set through a static call and could otherwise carry
    // over into tests that run later.
    GameRes::InitGameRes(plat::LanguageType::English);
}

TEST_F(GameplayFixture, StartTipsOfTwoGoalsReadInTheHudsOrder)
{
    // The score counter stands above the survive clock on the HUD, so the score line
    // comes first, on top.
    ASSERT_NE(startLevel(1, R"({"1": 90, "128": 5000})"), nullptr);
    TipsNode* tips = tipsOn(mScene);
    ASSERT_NE(tips, nullptr);
    ASSERT_NE(tips->getFirstLine(), nullptr);
    ASSERT_NE(tips->getSecondLine(), nullptr);
    EXPECT_FLOAT_EQ(tips->getFirstLine()->getPositionY(), 95);
    EXPECT_FLOAT_EQ(tips->getSecondLine()->getPositionY(), 35);
    // Survive: 46 + 140 + "90" + 124 and three gaps; score: 40 + 70 + "5000" + 108.
    const Row survive = rowOf(tips->getSecondLine());
    const Row score = rowOf(tips->getFirstLine());
    // Survive is 46 + 140 + 52 + 124 + 60 = 422 wide, which leaves 29 on either side. Score is 40
    // + 70 + 104 + 108 + 60 = 382 wide, which leaves 49.
    EXPECT_FLOAT_EQ(survive.xs.at(0), 29);
    EXPECT_FLOAT_EQ(480 - survive.right, 29);
    EXPECT_FLOAT_EQ(score.xs.at(0), 49);
    EXPECT_FLOAT_EQ(480 - score.right, 49);
    EXPECT_EQ(dynamic_cast<plat::LabelAtlas*>(tips->getFirstLine()->getChildren()[2])->getString(), "5000");
}

TEST_F(GameplayFixture, StartTipsOfTwoJewelGoalsKeepTheLevelsOrderFromTheTop)
{
    // The HUD shows jewel goals left to right in the level's order.
    ASSERT_NE(startLevel(1, R"({"2": 3, "32": 2})"), nullptr);
    TipsNode* tips = tipsOn(mScene);
    ASSERT_NE(tips, nullptr);
    ASSERT_NE(tips->getFirstLine(), nullptr);
    EXPECT_FLOAT_EQ(tips->getFirstLine()->getPositionY(), 95);
    const auto& goals = mScene->getMap()->getTask()->getTaskItems();
    ASSERT_EQ(goals.size(), 2u);
    auto* icon = dynamic_cast<plat::Sprite*>(tips->getFirstLine()->getChildren()[0]);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTexture(), Task::getTaskTexture(goals[0]->taskIndex));
}

TEST_F(GameplayFixture, StartTipsOfThreeGoalsHaveNoLines)
{
    ASSERT_NE(startLevel(1, R"({"4": 1, "8": 2, "16": 3})"), nullptr);
    TipsNode* tips = tipsOn(mScene);
    ASSERT_NE(tips, nullptr);
    // The tips node itself still appears with three goals; its two lines are null, so code that
    // reads them has to allow for that.
    EXPECT_EQ(tips->getFirstLine(), nullptr);
    EXPECT_EQ(tips->getSecondLine(), nullptr);
}

TEST_F(GameplayFixture, EndTipsShowTheirWordAndDropItAfterwards)
{
    struct Case {
        bool won;
        float x;
        const char* word;
    };
    for (const Case& c :
        { Case { true, 109.5f, IMG_word_well_done }, Case { false, 116, IMG_word_level_fail } }) {
        ASSERT_NE(startLevel(1, R"({"1": 30})"), nullptr);
        // The start tips must be gone before the end tips are looked for, because tipsOn returns
        // the first TipsNode it meets.
        finishStartTips();
        plat::TextureCache* cache = plat::TextureCache::getInstance();
        EXPECT_EQ(cache->textureForKey(IMG_word_collect), nullptr) << "the start tips took their words along";
        EXPECT_NE(cache->textureForKey("tip_left.png"), nullptr);
        if (c.won) {
            mScene->showSuccessLayer();
        } else {
            mScene->showFailLayer();
        }
        TipsNode* tips = tipsOn(mScene);
        ASSERT_NE(tips, nullptr);
        EXPECT_EQ(tips->getTipType(), c.won ? TipsNode::kTipSuccess : TipsNode::kTipFail);
        ASSERT_NE(tips->getFirstLine(), nullptr);
        EXPECT_FLOAT_EQ(tips->getFirstLine()->getPositionY(), 65);
        ASSERT_EQ(tips->getFirstLine()->getChildrenCount(), 1u);
        plat::Node* word = tips->getFirstLine()->getChildren()[0];
        EXPECT_EQ(word->getPosition(), plat::Point(c.x, 25));
        EXPECT_EQ(word->getAnchorPoint(), plat::Point(0, 0.5f));
        EXPECT_NE(cache->textureForKey(c.word), nullptr);
        runFrames(kTipsFrames + 1);
        EXPECT_EQ(tipsOn(mScene), nullptr);
        EXPECT_EQ(cache->textureForKey(c.word), nullptr);
    }
    // Counted over both rounds: the win must have led to the success screen once and the loss to
    // the failure screen once.
    EXPECT_EQ(mSuccessScreens, 1);
    EXPECT_EQ(mFailScreens, 1);
}

// Brings a level past its start tips with the chain still rolling in, then taps the pause button,
// so a test begins with the director paused. The asserts in SetUp keep the test body from running
// when that state is not reached.
class PauseScreen : public GameplayFixture {
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        ASSERT_NE(startLevel(1, R"({"128": 100})", 5, 5), nullptr);
        finishStartTips();
        // The start stars have run and the chain is rolling in.
        runFrames(150);
        mHarness->tap(plat::Point(450, 822));
        runFrames(1);
        ASSERT_TRUE(plat::Director::getInstance()->isPaused());
    }
    // Button places on the 428 × 300 panel centred at (240, 427).
    static plat::Point onPanel(float x, float y) { return plat::Point(26 + x, 277 + y); }
};

TEST_F(PauseScreen, StandsStillAndKeepsTheLevelUntouchable)
{
    PauseLyer* pause = dynamic_cast<PauseLyer*>(mScene->getChildByTag(GameScene::kPauseTag));
    ASSERT_NE(pause, nullptr);
    EXPECT_NE(plat::TextureCache::getInstance()->textureForKey("rank_btn.png"), nullptr);
    // The chain rolling in stands where it stood.
    auto ballPlaces = [this] {
        std::vector<plat::Point> places;
        for (const auto& ball : mScene->getMap()->getChains().at(0)->mBalls) {
            places.push_back(ball->getPosition());
        }
        return places;
    };
    const std::vector<plat::Point> before = ballPlaces();
    // Without this, a level with no balls would pass the comparison for standing still on two
    // empty lists.
    ASSERT_FALSE(before.empty());
    // With props allowed, an unchanged stock shows that the pause screen kept the tap away, not
    // that the prop was locked.
    mScene->getMap()->setCanUseProp(true);
    const int stock = DDConfig::shareConfig()->getPropCount(0);
    mHarness->tap(plat::Point(52.5f, 34));
    mHarness->tap(plat::Point(450, 822));
    runFrames(30);
    EXPECT_EQ(DDConfig::shareConfig()->getPropCount(0), stock);
    EXPECT_EQ(ballPlaces(), before);

    // The leaderboard opens over the screen and leaves it up, still paused, when it closes.
    mHarness->tap(onPanel(214, 70));
    EXPECT_NE(dynamic_cast<LeaderboardPanel*>(InfoPanel::openOn(mScene)), nullptr);
    // This is the resume button's place, (26 + 214, 277 + 176) = (240, 453) on the screen. The
    // same tap further down resumes the game, so here it is the leaderboard that holds it back.
    mHarness->tap(onPanel(214, 176));
    EXPECT_TRUE(plat::Director::getInstance()->isPaused()) << "the panel takes touches meant for beneath it";
    mHarness->tap(plat::Point(426, 693));
    EXPECT_EQ(InfoPanel::openOn(mScene), nullptr);
    EXPECT_EQ(mScene->getChildByTag(GameScene::kPauseTag), pause);
    EXPECT_TRUE(plat::Director::getInstance()->isPaused());

    mHarness->tap(onPanel(214, 176));
    EXPECT_FALSE(plat::Director::getInstance()->isPaused());
    EXPECT_EQ(mScene->getChildByTag(GameScene::kPauseTag), nullptr);
    EXPECT_EQ(plat::TextureCache::getInstance()->textureForKey("rank_btn.png"), nullptr);
    runFrames(5);
    EXPECT_NE(ballPlaces(), before) << "the chain rolls on after resume";
}

TEST_F(PauseScreen, ReplayStartsTheLevelAfreshWithTheDirectorRunning)
{
    GameScene* old = mScene;
    // A score other than 0, without which the later check for 0 could not tell a fresh start from
    // a score carried over.
    old->setScore(500);
    mHarness->tap(onPanel(330, 110));
    auto* again = dynamic_cast<GameScene*>(plat::Director::getInstance()->getRunningScene());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, old);
    EXPECT_EQ(GameScene::mGameScene, again);
    EXPECT_FALSE(plat::Director::getInstance()->isPaused());
    EXPECT_EQ(again->getLevel(), 1);
    EXPECT_EQ(again->getScore(), 0);
    // The fixture has to be pointed at the new scene before its helper runs the start tips to
    // their end.
    mScene = again;
    ASSERT_NE(tipsOn(again), nullptr);
    EXPECT_EQ(tipsOn(again)->getTipType(), TipsNode::kTipStart);
    finishStartTips();
    EXPECT_TRUE(again->getMap()->getGameBegin());
}

TEST_F(PauseScreen, LevelButtonGoesToTheLevelTable)
{
    mHarness->tap(onPanel(98, 109));
    // Resume, replay and this button must all set the director running again, or what follows
    // would come up frozen.
    EXPECT_FALSE(plat::Director::getInstance()->isPaused());
    plat::Scene* running = plat::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LevelLayer*>(running->getChildren()[0]), nullptr);
    runFrames(1);
}
