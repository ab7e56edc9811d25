// The rules of one play of a level: goals, jewels, combos, continuous removals, the
// two end sequences, and a level that ends only once.
#include "GameplayFixture.h"

#include "chain/AnimManager.h"
#include "chain/Ball.h"
#include "chain/Chain.h"
#include "chain/ShadowSprite.h"
#include "common/Util.h"
#include "level/LevelResManager.h"
#include "level/Task.h"
#include "play/InfoLayer.h"
#include "play/TipsNode.h"
#include "playfield/FireLayer.h"
#include "playfield/Map.h"
#include "playfield/MapUtil.h"
#include "progress/DDConfig.h"

#include "platform/core/AudioEngine.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"
#include "platform/core/TouchDispatcher.h"

#include <fstream>

namespace {

const plat::Point kSomewhere { 200, 500 };

std::vector<TipsNode*> tipsOf(plat::Node* scene, TipsNode::ETipType type)
{
    std::vector<TipsNode*> out;
    for (plat::Node* child : scene->getChildren()) {
        if (auto* tips = dynamic_cast<TipsNode*>(child); tips && tips->getTipType() == type) {
            out.push_back(tips);
        }
    }
    return out;
}

struct EndCase {
    int score;
    int redJewels;
    bool won;
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.score << " points, " << c.redJewels << " red";
}

class LevelEnd : public GameplayFixture, public ::testing::WithParamInterface<EndCase> { };

} // namespace

// Ten red jewels and 2000 points; every chain finished at the end test.
TEST_P(LevelEnd, GoalsDecideBetweenTheTwoSequences)
{
    const EndCase& c = GetParam();
    ASSERT_NE(startLevel(1, R"({"4": 10, "128": 2000})"), nullptr);
    finishStartTips();
    ASSERT_TRUE(mScene->getMap()->nothing());
    mScene->setScore(c.score);
    for (int i = 0; i < c.redJewels; ++i) {
        mScene->processJewels(0, kSomewhere);
    }
    EXPECT_EQ(mScene->getJewelsCount(4), c.redJewels);
    EXPECT_EQ(mScene->taskCompleted(), c.won);

    mScene->checkGameAndTask();
    EXPECT_TRUE(mScene->isEnding());
    EXPECT_EQ(mScene->getMap()->getSuccess(), c.won);
    EXPECT_EQ(mScene->getMap()->getGameOver(), !c.won);

    // The award coins run along the path first when won; then the tips, then the screen.
    runFrames(600);
    EXPECT_EQ(mSuccessScreens, c.won ? 1 : 0);
    EXPECT_EQ(mFailScreens, c.won ? 0 : 1);
    if (c.won) {
        ASSERT_EQ(childrenAt(mScene, GameScene::kSuccessLayerZ).size(), 1u);
        // The award run of a 440-point path whose front ball never moved: 439 / 60.
        EXPECT_EQ(mScene->getAwardCoin(), 7);
    } else {
        plat::Node* fail = mScene->getChildByTag(GameScene::kFailLayerTag);
        ASSERT_NE(fail, nullptr);
        EXPECT_EQ(fail->getZOrder(), GameScene::kFailLayerZ);
        EXPECT_EQ(mScene->getAwardCoin(), 0);
    }
    EXPECT_TRUE(tipsOf(mScene, TipsNode::kTipSuccess).empty());
    EXPECT_TRUE(tipsOf(mScene, TipsNode::kTipFail).empty());
}

INSTANTIATE_TEST_SUITE_P(RedAndScore, LevelEnd,
    ::testing::Values(EndCase { 1800, 12, false }, EndCase { 2100, 12, true }, EndCase { 2100, 9, false },
        EndCase { 2000, 10, true }));

TEST_F(GameplayFixture, NoEndTestWhileAChainStillHasBalls)
{
    ASSERT_NE(startLevel(1, R"({"128": 10})", 0, 5), nullptr);
    mScene->setScore(100);
    mScene->checkGameAndTask();
    EXPECT_FALSE(mScene->isEnding());
    EXPECT_FALSE(mScene->getMap()->getSuccess());
}

TEST_F(GameplayFixture, ALostLevelIsNotWonByItsRunIntoTheHole)
{
    ASSERT_NE(startLevel(1, R"({"128": 10})"), nullptr);
    mScene->setScore(10);
    mScene->getMap()->setGameOver(true);
    mScene->checkGameAndTask();
    EXPECT_FALSE(mScene->getMap()->getSuccess());
    EXPECT_FALSE(mScene->isEnding());
}

TEST_F(GameplayFixture, ALevelWithoutGoalsIsWonWhenEveryChainIsFinished)
{
    ASSERT_NE(startLevel(1, "{}"), nullptr);
    mScene->checkGameAndTask();
    EXPECT_TRUE(mScene->getMap()->getSuccess());
}

struct JewelCase {
    const char* goals;
    int colour;
    int counterTag; // 0: no counter takes it
    const char* counterText;
};

void PrintTo(const JewelCase& c, std::ostream* out)
{
    *out << "colour " << c.colour << " in " << c.goals;
}

class JewelFlight : public GameplayFixture, public ::testing::WithParamInterface<JewelCase> { };

TEST_P(JewelFlight, CountedByEveryColourAndFlownToItsGoal)
{
    const JewelCase& c = GetParam();
    ASSERT_NE(startLevel(1, c.goals), nullptr);
    finishStartTips();
    mScene->processJewels(4, kSomewhere);
    mScene->processJewels(c.colour, kSomewhere);
    EXPECT_EQ(mScene->getJewelsOfColour(c.colour), c.colour == 4 ? 2 : 1);
    EXPECT_EQ(mScene->getJewelsCount(2), 2);

    plat::Point target = GameScene::kUncountedJewelTarget;
    if (c.counterTag) {
        auto* counter = dynamic_cast<plat::LabelAtlas*>(mScene->getInfoLayer()->getChildByTag(c.counterTag));
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->getString(), c.counterText);
        target = counter->getPosition() + plat::Point(-20, 0);
    }
    // The second jewel's trail: it pops up, sparkles, then flies for 1.5 s.
    auto trails = childrenOf<ShadowSprite>(mScene);
    ASSERT_EQ(trails.size(), 2u);
    plat::RefPtr<ShadowSprite> trail(trails.back());
    runFrames(36 + 89);
    ASSERT_NE(trail->getHead(), nullptr);
    EXPECT_NEAR(trail->getHead()->getPosition().x, target.x, 3);
    EXPECT_NEAR(trail->getHead()->getPosition().y, target.y, 3);
}

INSTANTIATE_TEST_SUITE_P(Goals, JewelFlight,
    ::testing::Values(
        // A mixed goal takes every colour on its one counter.
        JewelCase { R"({"2": 20})", 1, 2, "2/20" },
        // A colour goal takes its own colour only; the others fly to the score.
        JewelCase { R"({"8": 5, "16": 6})", 1, 8, "1/5" }, JewelCase { R"({"8": 5, "16": 6})", 0, 0, "" },
        // With a score goal only, every jewel flies to the score icon.
        JewelCase { R"({"128": 2000})", 2, 0, "" },
        // Any colour and red: a red jewel flies to the red counter, another colour to the
        // mixed one.
        JewelCase { R"({"2": 6, "4": 3})", 0, 4, "1/3" }, JewelCase { R"({"2": 6, "4": 3})", 3, 2, "2/6" }));

TEST_F(GameplayFixture, AJewelForTwoGoalsMovesBothCounters)
{
    ASSERT_NE(startLevel(1, R"({"2": 6, "4": 3})"), nullptr);
    mScene->processJewels(0, kSomewhere);
    mScene->processJewels(1, kSomewhere);
    InfoLayer* hud = mScene->getInfoLayer();
    EXPECT_EQ(dynamic_cast<plat::LabelAtlas*>(hud->getChildByTag(2))->getString(), "2/6");
    EXPECT_EQ(dynamic_cast<plat::LabelAtlas*>(hud->getChildByTag(4))->getString(), "1/3");
}

TEST_F(GameplayFixture, DumpShowsTheRunningResults)
{
    ASSERT_NE(startLevel(4, R"({"8": 2, "128": 300})"), nullptr);
    mScene->addScore(320);
    mScene->processJewels(1, kSomewhere);
    mScene->increaseCEl(kSomewhere);
    mScene->increaseCombo(kSomewhere);
    mScene->increaseCombo(kSomewhere);
    const Json::Value dump = mScene->dump();
    EXPECT_EQ(dump["level"].asInt(), 4);
    // The combo banners add their bonus.
    EXPECT_EQ(dump["score"].asInt(), 320 + AnimManager::comboBonus(1) + AnimManager::comboBonus(2));
    EXPECT_EQ(dump["combo"].asInt(), 2);
    EXPECT_EQ(dump["continuousRemovals"].asInt(), 1);
    EXPECT_EQ(dump["jewels"][1].asInt(), 1);
    ASSERT_EQ(dump["goals"].size(), 2u);
    EXPECT_EQ(dump["goals"][0]["kind"].asInt(), 128);
    EXPECT_TRUE(dump["goals"][0]["met"].asBool());
    EXPECT_EQ(dump["goals"][1]["progress"].asInt(), 1);
    EXPECT_FALSE(dump["goals"][1]["met"].asBool());
    EXPECT_FALSE(dump["ending"].asBool());
}

TEST_F(GameplayFixture, JewelCountOfAnUnknownKindIsZeroAndLogged)
{
    ASSERT_NE(startLevel(1, R"({"128": 10})"), nullptr);
    mScene->processJewels(0, kSomewhere);
    EXPECT_EQ(mScene->getJewelsCount(128), 0);
    EXPECT_TRUE(mHarness->logged("------------pTaskIndex : 128    pTaskIndex Error !!!"));
}

TEST_F(GameplayFixture, ComboSoundsOfFiveClosingGapRemovals)
{
    ASSERT_NE(startLevel(1, R"({"128": 10})"), nullptr);
    mHarness->audio().clear();
    for (int i = 0; i < 5; ++i) {
        mScene->increaseCombo(kSomewhere);
    }
    // The second "sounds/combo_5.mp3" of the moment waits its turn.
    plat::AudioEngine::getInstance()->update(plat::AudioEngine::kStartSpacing);
    std::vector<std::string> combos;
    for (const std::string& sound : effectsPlayed()) {
        if (sound.rfind("sounds/combo_", 0) == 0) {
            combos.push_back(sound);
        }
    }
    EXPECT_EQ(combos,
        (std::vector<std::string> { "sounds/combo_1.mp3", "sounds/combo_2.mp3", "sounds/combo_3.mp3",
            "sounds/combo_5.mp3", "sounds/combo_5.mp3" }));
    EXPECT_EQ(mScene->getComboCount(), 5);
    mScene->resetCombo();
    EXPECT_EQ(mScene->getComboCount(), 0);
}

TEST_F(GameplayFixture, ContinuousRemovalBannerFromTheSecondShotOn)
{
    ASSERT_NE(startLevel(1, R"({"128": 10})"), nullptr);
    auto bannerCounts = [this] {
        std::vector<std::string> counts;
        for (plat::Node* banner : childrenAt(mScene, 6)) {
            for (auto* label : childrenOf<plat::LabelAtlas>(banner)) {
                if (label->getString()[0] != '+') {
                    counts.push_back(label->getString());
                }
            }
        }
        return counts;
    };
    mScene->increaseCEl(kSomewhere);
    EXPECT_TRUE(bannerCounts().empty());
    mScene->increaseCEl(kSomewhere);
    EXPECT_EQ(bannerCounts(), std::vector<std::string> { "2" });
    mScene->increaseCEl(kSomewhere);
    EXPECT_EQ(bannerCounts(), (std::vector<std::string> { "2", "3" }));
    // A shot that removes nothing starts the count again.
    runFrames(120);
    mScene->resetCEl();
    mScene->increaseCEl(kSomewhere);
    EXPECT_TRUE(bannerCounts().empty());
    EXPECT_EQ(mScene->getContinueElCount(), 1);
}

// Lightning and fire remove many balls at once and count as one removal: lightning scores
// 10 x (n + 1) for each of its n balls, every meteor 10; each raises the continuous-removal
// count once, and a lightning that finds nothing starts it again.
TEST_F(GameplayFixture, LightningAndFireScoreTheirBallsAndCountAsOneRemoval)
{
    ASSERT_NE(startLevel(1, R"({"128": 100000})"), nullptr);
    finishStartTips();
    Map* map = mScene->getMap();
    FireLayer* shooter = mScene->getFireLayer();
    Chain* chain = map->getChains().at(0);
    chain->setCurState(chain->getGameState());
    chain->setCurSpeed(0);
    // Balls at these x on the path (y 500); the lightning strip from the shooter at x 240
    // is 100 wide.
    auto place = [&](std::initializer_list<float> xs) {
        for (float x : xs) {
            int index = 0;
            while (chain->mNodePoints[static_cast<std::size_t>(index)]->mX < x) {
                ++index;
            }
            Ball* ball = Ball::createBall(0, getBallTexture(0), Ball::kColumns, Ball::kRows, Ball::kFrames);
            chain->placeBall(ball, index);
            map->addChild(ball, ball->getZOrder());
            chain->mBalls.emplace_back(ball);
        }
    };
    auto lightning = [&] {
        chain->setReadyForShot(true);
        shooter->setCanShoot(true);
        shooter->changeCurBallLighting();
        mHarness->tap({ 240, 700 });
        runFrames(2);
    };

    mScene->increaseCEl(kSomewhere);
    place({ 60, 200, 240, 280, 400 });
    lightning();
    ASSERT_EQ(chain->mBalls.size(), 2u) << "the three in the strip are gone";
    EXPECT_EQ(mScene->getScore(), 3 * 40 + AnimManager::celBonus(2)) << "with the banner's bonus";
    EXPECT_EQ(mScene->getContinueElCount(), 2);

    lightning();
    EXPECT_EQ(chain->mBalls.size(), 2u);
    EXPECT_EQ(mScene->getContinueElCount(), 0) << "a strip with nothing in it";

    place({ 160, 320 });
    const int before = mScene->getScore();
    map->useProp(5);
    runFrames(120);
    ASSERT_FALSE(map->getFireRaining());
    EXPECT_TRUE(chain->mBalls.empty()) << "eight meteors for four balls";
    EXPECT_EQ(mScene->getScore() - before, 4 * 10);
    EXPECT_EQ(mScene->getContinueElCount(), 1);
}

TEST_F(GameplayFixture, SurviveWinPaysTenCoinsWithoutAnAwardRun)
{
    ASSERT_NE(startLevel(1, R"({"1": 2})"), nullptr);
    finishStartTips();
    InfoLayer* hud = mScene->getInfoLayer();
    for (int i = 0; i < 8 && !mScene->isEnding(); ++i) {
        hud->updateRestTime(0.25f);
    }
    ASSERT_TRUE(mScene->getMap()->getSuccess());
    EXPECT_EQ(mScene->getAwardCoin(), 10);
    EXPECT_EQ(tipsOf(mScene, TipsNode::kTipSuccess).size(), 1u);
    for (Chain* chain : mScene->getMap()->getChains()) {
        EXPECT_EQ(chain->getChildrenCount(), 0u) << "no award coins run along the path";
    }
    runFrames(kTipsFrames + 1);
    EXPECT_EQ(mSuccessScreens, 1);
    EXPECT_EQ(mScene->getAwardCoin(), 10);
}

// Emptying the field before the clock runs out outlasts it: the level is won as any
// survive level, unless another goal is still open.
TEST_F(GameplayFixture, ASurviveLevelIsWonByClearingTheField)
{
    struct Case {
        const char* goals;
        bool won;
    };
    for (const Case& c : { Case { R"({"1": 45})", true }, Case { R"({"1": 45, "4": 3})", false } }) {
        SCOPED_TRACE(c.goals);
        mSuccessScreens = mFailScreens = 0;
        ASSERT_NE(startLevel(1, c.goals), nullptr);
        finishStartTips();
        mScene->getInfoLayer()->updateRestTime(0.25f);
        ASSERT_TRUE(mScene->getMap()->nothing());
        mScene->checkGameAndTask();
        EXPECT_EQ(mScene->getMap()->getSuccess(), c.won);
        EXPECT_EQ(mScene->getMap()->getGameOver(), !c.won);
        EXPECT_EQ(mScene->getAwardCoin(), c.won ? 10 : 0);
        runFrames(kTipsFrames + 1);
        EXPECT_EQ(mSuccessScreens, c.won ? 1 : 0);
        EXPECT_EQ(mFailScreens, c.won ? 0 : 1);
    }
}

TEST_F(GameplayFixture, ASurviveLevelWhoseChainReachedItsHoleStaysLost)
{
    ASSERT_NE(startLevel(1, R"({"1": 45})"), nullptr);
    finishStartTips();
    mScene->getMap()->setGameOver(true);
    EXPECT_FALSE(mScene->checkTaskCompleted(Task::kSurvive));
    mScene->checkGameAndTask();
    EXPECT_FALSE(mScene->getMap()->getSuccess());
}

TEST_F(GameplayFixture, AwardRunPaysForTheStretchTheFrontBallLeft)
{
    ASSERT_NE(startLevel(1, R"({"128": 10})", 0, 0, 1000), nullptr);
    Chain* chain = mScene->getMap()->getChains().at(0);
    ASSERT_NEAR(chain->getTotalPointsCount(), 1000, 30);
    chain->setSuccessLastPointIndex(400);
    const int expected = (chain->getTotalPointsCount() - 400 - 1) / 60;
    ASSERT_EQ(expected, 9);
    mScene->setScore(10);
    mScene->checkGameAndTask();
    EXPECT_EQ(mScene->getAwardCoin(), 9);
    EXPECT_TRUE(tipsOf(mScene, TipsNode::kTipSuccess).empty()) << "the tips wait for the coins";
    runFrames(600);
    EXPECT_EQ(mSuccessScreens, 1);
    EXPECT_EQ(mScene->getAwardCoin(), 9);
}

// Once decided, a later end test, the clock, the all-chains-dead test or a closed shop
// start nothing more: a second success would pay twice.
TEST_F(GameplayFixture, ALevelEndsOnce)
{
    ASSERT_NE(startLevel(1, R"({"1": 1, "128": 10})"), nullptr);
    finishStartTips();
    InfoLayer* hud = mScene->getInfoLayer();
    mScene->setScore(10);
    for (int i = 0; i < 8 && !mScene->isEnding(); ++i) {
        hud->updateRestTime(0.25f);
    }
    ASSERT_TRUE(mScene->isEnding());
    EXPECT_EQ(mScene->getAwardCoin(), 10);

    mScene->checkGameAndTask();
    hud->updateRestTime(0.25f);
    mScene->showFailLayer();
    mScene->showSuccessLayer();
    mScene->closeShopLayer();
    EXPECT_EQ(tipsOf(mScene, TipsNode::kTipSuccess).size(), 1u);
    EXPECT_TRUE(tipsOf(mScene, TipsNode::kTipFail).empty());
    EXPECT_FALSE(mScene->getMap()->getGameOver());
    runFrames(600);
    EXPECT_EQ(mSuccessScreens, 1);
    EXPECT_EQ(mFailScreens, 0);
    EXPECT_EQ(mScene->getAwardCoin(), 10);
}

TEST_F(GameplayFixture, AfterFailureOnlyTheFailureScreenAnswers)
{
    ASSERT_NE(startLevel(1, R"({"128": 2000})"), nullptr);
    finishStartTips();
    mScene->getMap()->setCanUseProp(true);
    const int stock = DDConfig::shareConfig()->getPropCount(0);
    mScene->checkGameAndTask();
    EXPECT_EQ(plat::TouchDispatcher::getInstance()->delegateCount(), 0u);
    runFrames(kTipsFrames + 1);
    plat::Node* fail = mScene->getChildByTag(GameScene::kFailLayerTag);
    ASSERT_NE(fail, nullptr);

    mHarness->tap(plat::Point(52.5f, 34)); // a prop
    mHarness->tap(plat::Point(450, 822)); // pause
    mHarness->touchBegin(plat::Point(240, 400)); // the shooter
    mHarness->touchEnd(plat::Point(240, 400));
    mHarness->pressBack();
    runFrames(2);
    EXPECT_EQ(DDConfig::shareConfig()->getPropCount(0), stock);
    EXPECT_EQ(mScene->getChildByTag(GameScene::kPauseTag), nullptr);
    EXPECT_FALSE(plat::Director::getInstance()->isPaused());

    mHarness->tap(plat::Point(FakeResultScreen::kButtonX, FakeResultScreen::kButtonY));
    EXPECT_EQ(static_cast<FakeResultScreen*>(fail)->clicks, 1);
}

// Pausing during the success tips and leaving for the menu would lose the payout; during
// the game-over run the level is already lost.
TEST_F(GameplayFixture, NoPauseOnceTheLevelIsDecided)
{
    for (bool won : { true, false }) {
        ASSERT_NE(startLevel(1, R"({"128": 10})", 0, 5), nullptr);
        finishStartTips();
        if (won) {
            mScene->setScore(10);
            mScene->getMap()->getChains()[0]->setLevelTotalBall(0);
            mScene->checkGameAndTask();
            ASSERT_TRUE(mScene->getMap()->getSuccess());
        } else {
            // A chain reached its end point; the failure waits for the run into the hole.
            mScene->getMap()->setGameOver(true);
        }
        mHarness->tap(plat::Point(450, 822));
        mHarness->pressBack();
        runFrames(1);
        EXPECT_FALSE(plat::Director::getInstance()->isPaused()) << won;
        EXPECT_EQ(mScene->getChildByTag(GameScene::kPauseTag), nullptr) << won;
    }
}

TEST_F(GameplayFixture, ALevelThatCannotBeBuiltLeavesTheRunningOneReachable)
{
    ASSERT_NE(startLevel(1, R"({"128": 10})"), nullptr);
    EXPECT_EQ(GameScene::create(77), nullptr);
    EXPECT_EQ(GameScene::mGameScene, mScene);
}

// Replay builds the new scene before the old one leaves: the old one must leave the new
// level's images cached and listed.
TEST_F(GameplayFixture, ReplayKeepsTheNewScenesLevelImages)
{
    writeLevel(2, R"({"128": 10})");
    {
        // The same level with a background image of its own folder.
        const std::string file = mResourceDir + MapUtil::levelFileName(2);
        std::ifstream in(file);
        std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        json.insert(1, R"("game_bg": "game_bg.png",)");
        std::ofstream(file) << json;
        std::ifstream header(mResourceDir + "images/cd.png", std::ios::binary);
        std::ofstream(mResourceDir + MapUtil::levelDirectory(2) + "game_bg.png", std::ios::binary)
            << header.rdbuf();
    }
    const std::string background = MapUtil::levelDirectory(2) + "game_bg.png";
    GameScene* first = GameScene::create(2);
    ASSERT_NE(first, nullptr);
    plat::Director::getInstance()->runWithScene(first);
    // The level's pictures come from the loading workers.
    plat::TextureCache::getInstance()->waitForWorkers();
    runFrames(1);
    plat::Texture2D* old = plat::TextureCache::getInstance()->textureForKey(background);
    ASSERT_NE(old, nullptr);

    GameScene* again = GameScene::create(2);
    ASSERT_NE(again, nullptr);
    plat::Director::getInstance()->replaceScene(again);
    runFrames(2);
    EXPECT_EQ(GameScene::mGameScene, again);
    EXPECT_NE(plat::TextureCache::getInstance()->textureForKey(background), nullptr);
    const auto& listed = LevelResManager::shareLevelResManager()->getLevelResPaths();
    EXPECT_NE(std::find(listed.begin(), listed.end(), background), listed.end());
    // The list holds the level in play only, however often it is replayed, and the
    // replayed scene still drops its images when it leaves.
    const std::vector<std::string> once = listed;
    for (int replay = 0; replay < 3; ++replay) {
        plat::Director::getInstance()->replaceScene(GameScene::create(2));
        runFrames(2);
        EXPECT_EQ(listed, once) << "replay " << replay;
    }
    EXPECT_EQ(std::count(listed.begin(), listed.end(), background), 1);

    // Leaving for another screen drops them.
    plat::Director::getInstance()->replaceScene(plat::Scene::create());
    runFrames(2);
    EXPECT_EQ(plat::TextureCache::getInstance()->textureForKey(background), nullptr);
    EXPECT_TRUE(LevelResManager::shareLevelResManager()->getLevelResPaths().empty());
    EXPECT_EQ(GameScene::mGameScene, nullptr);
}
