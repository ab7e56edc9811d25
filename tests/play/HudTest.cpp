// The HUD: goal slots, the survive clock, the progress bar, the prop buttons with their
// cooldowns, the pause button and the back key.
#include "GameplayFixture.h"
#include "platform/core/TableView.h"
#include "shop/TabBar.h"
#include "shop/BuyLayer.h"

#include "chain/Chain.h"
#include "play/GameProgress.h"
#include "play/InfoLayer.h"
#include "play/PauseLyer.h"
#include "play/PropButton.h"
#include "playfield/Battery.h"
#include "playfield/FireLayer.h"
#include "playfield/Map.h"
#include "progress/DDConfig.h"
#include "shop/ShopLayer.h"

#include "platform/core/Director.h"
#include "platform/core/KeypadDispatcher.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TouchDispatcher.h"

namespace {

std::string textOf(plat::Node* node)
{
    auto* label = dynamic_cast<plat::LabelAtlas*>(node);
    return label ? label->getString() : "<none>";
}

// One expected goal slot: tag is the goal's kind, which is also the tag of its counter in the HUD,
// and x is the slot's left corner, not the counter's own position.
struct Slot {
    int tag;
    float x;
};

// The slots are listed from left to right. A goal of kind 128 gets no entry here, since its
// progress is read from the score label.
struct SlotCase {
    const char* goals;
    std::vector<Slot> slots;
};

void PrintTo(const SlotCase& c, std::ostream* out)
{
    *out << c.goals;
}

class GoalSlots : public GameplayFixture, public ::testing::WithParamInterface<SlotCase> { };

} // namespace

TEST_P(GoalSlots, LaidOutInARowByKind)
{
    const SlotCase& c = GetParam();
    ASSERT_NE(startLevel(1, c.goals), nullptr);
    InfoLayer* hud = mScene->getInfoLayer();
    std::vector<int> shown;
    // The goal kinds that can own a slot are probed in rising order, so a counter that the case
    // does not expect is caught as well as a missing one.
    for (int tag : { 1, 2, 4, 8, 16, 32, 64 }) {
        if (hud->getChildByTag(tag)) {
            shown.push_back(tag);
        }
    }
    std::vector<int> expected;
    for (const Slot& slot : c.slots) {
        expected.push_back(slot.tag);
        plat::Node* counter = hud->getChildByTag(slot.tag);
        ASSERT_NE(counter, nullptr);
        // The counter sits 80 to the right of the slot's corner, 25 above the row.
        EXPECT_EQ(counter->getPosition(), plat::Point(slot.x + 80, 780)) << slot.tag;
    }
    // The case lists slots in row order while shown was gathered in rising tag order. For { 16, 4
    // } the sort gives { 4, 16 }, which can be compared directly.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
}

// Slots stand 148 apart: 3, 151, 299. The case with 16 at 3 and 4 at 151 pins down that the row
// does not follow the numeric order of the kinds.
INSTANTIATE_TEST_SUITE_P(Levels, GoalSlots,
    ::testing::Values(SlotCase { R"({"128": 2000})", {} },
        SlotCase { R"({"4": 10, "128": 2000})", { { 4, 3 } } },
        SlotCase { R"({"1": 60, "128": 2000})", { { 1, 3 } } },
        SlotCase { R"({"1": 90, "8": 5})", { { 1, 3 }, { 8, 151 } } },
        SlotCase { R"({"16": 4, "4": 3})", { { 16, 3 }, { 4, 151 } } },
        SlotCase { R"({"2": 12, "32": 3, "64": 7})", { { 2, 3 }, { 32, 151 }, { 64, 299 } } }));

TEST_F(GameplayFixture, CounterTextsStartAtNought)
{
    ASSERT_NE(startLevel(1, R"({"1": 90, "8": 5})"), nullptr);
    InfoLayer* hud = mScene->getInfoLayer();
    // The survive counter starts at its full time, 90 s as 01:30, while a jewel counter starts at
    // nought out of its goal.
    EXPECT_EQ(textOf(hud->getChildByTag(1)), "01:30");
    EXPECT_EQ(textOf(hud->getChildByTag(8)), "0/5");
    EXPECT_EQ(textOf(hud->getScoreLabel()), "0");
    mScene->addScore(120);
    EXPECT_EQ(textOf(hud->getScoreLabel()), "120");
}

TEST_F(GameplayFixture, AMetJewelGoalShowsItsMarkInPlaceOfTheCount)
{
    ASSERT_NE(startLevel(1, R"({"1": 90, "8": 2})"), nullptr);
    InfoLayer* hud = mScene->getInfoLayer();
    // This is a colour index, not a goal kind: colour 1 is counted by the goal of kind 8.
    const int yellow = 1;
    mScene->processJewels(yellow, { 240, 400 });
    hud->showJewelsCount(8);
    EXPECT_EQ(textOf(hud->getChildByTag(8)), "1/2");
    EXPECT_EQ(hud->getChildByTag(InfoLayer::kMetMarkTag + 8), nullptr);
    // The first pass brings the count to 2 and meets the goal, the second takes it to 3. The
    // counter must stay hidden and the mark must stay in its place both times.
    for (int more = 0; more < 2; ++more) {
        mScene->processJewels(yellow, { 240, 400 });
        hud->showJewelsCount(8);
        EXPECT_FALSE(hud->getChildByTag(8)->isVisible()) << "no \"3/2\" past the goal";
        plat::Node* mark = hud->getChildByTag(InfoLayer::kMetMarkTag + 8);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getPosition(), hud->getChildByTag(8)->getPosition());
    }
}

TEST(InfoLayerClock, TimeFormat)
{
    const std::pair<int, const char*> cases[] = { { 75, "01:15" }, { 605, "10:05" }, { 0, "00:00" },
        { 59, "00:59" }, { 600, "10:00" }, { 90, "01:30" } };
    for (const auto& [seconds, text] : cases) {
        // The caller owns the buffer and timeFormat writes into it. The longest text here is five
        // characters and the terminator.
        char buffer[32];
        InfoLayer::timeFormat(buffer, seconds);
        EXPECT_STREQ(buffer, text) << seconds;
    }
}

// A survive goal of 2 s counted in quarter seconds: 00:01 while 1.5 to 0.5 s are left,
// and the quarter that leaves less than half a second shows 00:00 and ends the level.
TEST_F(GameplayFixture, SurviveClockRoundsAndEndsInTheRightStep)
{
    // The score goal of 100 is left open on purpose, so that the end of the clock has to decide
    // for a loss.
    ASSERT_NE(startLevel(1, R"({"1": 2, "128": 100})"), nullptr);
    finishStartTips();
    InfoLayer* hud = mScene->getInfoLayer();
    std::vector<std::string> shown;
    int endedAt = 0;
    // The loop stops at the first step that ends the level, so shown holds one text for each step
    // up to and including that one.
    for (int step = 1; step <= 8 && !endedAt; ++step) {
        hud->updateRestTime(0.25f);
        shown.push_back(textOf(hud->getChildByTag(1)));
        if (mScene->isEnding()) {
            endedAt = step;
        }
    }
    // After each step 1.75, 1.5, 1.25, 1, 0.75, 0.5 and 0.25 s are left. Rounded to the nearest
    // second with halves going up, that reads 2, 2, 1, 1, 1, 1, 0.
    EXPECT_EQ(
        shown, (std::vector<std::string> { "00:02", "00:02", "00:01", "00:01", "00:01", "00:01", "00:00" }));
    EXPECT_EQ(endedAt, 7);
    // Seven quarters add up to 1.75 s, yet the passed time reads the whole 2 s of the goal once
    // the level has ended.
    EXPECT_FLOAT_EQ(hud->getPassedTime(), 2);
    // The score goal was not met.
    EXPECT_TRUE(mScene->getMap()->getGameOver());
    EXPECT_FALSE(mScene->getMap()->getSuccess());
}

TEST_F(GameplayFixture, SurviveClockStopsAtNoughtDuringTheRunIntoTheHole)
{
    ASSERT_NE(startLevel(1, R"({"1": 1})"), nullptr);
    finishStartTips();
    // A chain reached its end point: lost, and the clock still ticks until every
    // chain has run into its hole.
    mScene->getMap()->setGameOver(true);
    InfoLayer* hud = mScene->getInfoLayer();
    // Twelve quarters are 3 s against a goal of 1 s, so a clock that went on counting would be 2 s
    // below nought here.
    for (int step = 0; step < 12; ++step) {
        hud->updateRestTime(0.25f);
    }
    EXPECT_EQ(textOf(hud->getChildByTag(1)), "00:00");
    EXPECT_FALSE(mScene->isEnding()) << "the failure comes from the playfield's frame";
}

TEST_F(GameplayFixture, ProgressBarShowsFromThreeFortyFourthsAndNeverShrinks)
{
    ASSERT_NE(startLevel(1, R"({"128": 100})", 0, 44), nullptr);
    InfoLayer* hud = mScene->getInfoLayer();
    GameProgress* progress = hud->getProgress();
    plat::Node* bar = progress->getChildByTag(GameProgress::kBarTag);
    ASSERT_NE(bar, nullptr);
    // The progress is worked out from this chain's remaining supply, so the test moves the bar by
    // setting that supply and asking for an update.
    Chain* chain = mScene->getMap()->getChains().at(0);

    struct Step {
        int supplyLeft;
        bool visible;
        float width;
    };
    // The share gone is (44 - supplyLeft) / 44 of a full width of 143: 4/44 gives 13 and 22/44
    // gives 71.5. The hidden bar of the first step still has its initial width of 12. With 33 left
    // the share would give 35.75, but the bar keeps 71.5.
    const Step steps[] = {
        { 42, false, 12 }, // 2/44: too little to show
        { 40, true, 13 }, { 22, true, 71.5f },
        { 33, true, 71.5f }, // fewer balls gone than before: the bar stays
    };
    for (const Step& step : steps) {
        chain->setLevelTotalBall(step.supplyLeft);
        hud->updateGameProgress();
        EXPECT_EQ(bar->isVisible(), step.visible) << step.supplyLeft;
        EXPECT_NEAR(bar->getContentSize().width, step.width, 0.01f) << step.supplyLeft;
        EXPECT_FLOAT_EQ(bar->getContentSize().height, 25);
    }
    // The smallest bar drawn, narrower than its two end caps together.
    GameProgress* fresh = GameProgress::create();
    // A new bar is needed because the HUD's own has already grown and does not go back. 3/44 of
    // 143 is 9.75, the first share that is shown.
    fresh->updateProgress(3.0f / 44);
    EXPECT_TRUE(fresh->getChildByTag(GameProgress::kBarTag)->isVisible());
    EXPECT_FLOAT_EQ(fresh->getChildByTag(GameProgress::kBarTag)->getContentSize().width, 9.75f);

    // The bar is filled whatever the chain's supply is; 33 balls are still left at this point.
    hud->setFullPercent();
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 143);
    EXPECT_FLOAT_EQ(progress->getPercent(), 1);
}

// Starts each test with two of every prop, the start tips over and props allowed, so that a tap on
// a button fires at once unless the test changes one of these.
class PropBar : public GameplayFixture {
protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        DDConfig* config = DDConfig::shareConfig();
        for (int i = 0; i < InfoLayer::kPropButtonCount; ++i) {
            // DDConfig is a shared object that may carry stock from elsewhere. Taking away all
            // there is and then adding 2 gives the same start whatever was there.
            config->reducePropCount(i, config->getPropCount(i));
            config->addPropCount(i, 2);
        }
        ASSERT_NE(startLevel(1, R"({"128": 100})", 0, 5), nullptr);
        finishStartTips();
        // While this is off a tap on a prop does nothing, as
        // NothingFiresBeforeTheChainsHaveRolledIn checks by turning it off again.
        mScene->getMap()->setCanUseProp(true);
    }

    // Finds a button by its prop index, not by its place among the HUD's children, and gives null
    // for an index that no button has.
    PropButton* button(int index)
    {
        for (auto* button : childrenOf<PropButton>(mScene->getInfoLayer())) {
            if (button->getPropIndex() == index) {
                return button;
            }
        }
        return nullptr;
    }
    std::string stockLabel(int index)
    {
        return textOf(mScene->getInfoLayer()->getChildByTag(InfoLayer::kStockLabelTag + index));
    }
    // The press goes in at the button's position and not by a call on the button, so whatever lies
    // above it, and whether it is listening, counts. The index must belong to an existing button,
    // since the result is used directly.
    void tapProp(int index) { mHarness->tap(button(index)->getPosition()); }
};

TEST_F(PropBar, SixButtonsWithTheirStock)
{
    // The buttons stand 75 apart. The table needs one entry for each of kPropButtonCount, so it
    // has to grow along with that constant.
    const float xs[] = { 52.5f, 127.5f, 202.5f, 277.5f, 352.5f, 427.5f };
    for (int i = 0; i < InfoLayer::kPropButtonCount; ++i) {
        ASSERT_NE(button(i), nullptr);
        EXPECT_EQ(button(i)->getPosition(), plat::Point(xs[i], 34));
        EXPECT_FLOAT_EQ(button(i)->getScale(), 1.2f);
        EXPECT_EQ(stockLabel(i), "2");
    }
    EXPECT_EQ(button(6), nullptr);
}

TEST_F(PropBar, AStockTooLargeForItsBadgeReadsNinetyNinePlus)
{
    // The closing 7 comes after two stocks with a plus, so it checks that the plus goes away again
    // once the number fits the badge.
    const struct {
        int stock;
        const char* shown;
        bool plus;
    } cases[] = { { 0, "0", false }, { 99, "99", false }, { 100, "99", true }, { 123456, "99", true },
        { 7, "7", false } };
    DDConfig* config = DDConfig::shareConfig();
    InfoLayer* hud = mScene->getInfoLayer();
    for (const auto& c : cases) {
        // The stock is set by adding the difference, which may be negative: going from 123456 to 7
        // adds -123449.
        config->addPropCount(kPropFog, c.stock - config->getPropCount(kPropFog));
        hud->updatePropsCount();
        EXPECT_EQ(stockLabel(kPropFog), c.shown) << c.stock;
        plat::Node* plus = hud->getChildByTag(InfoLayer::kStockPlusTag + kPropFog);
        // A plus that was never created and one that is hidden both count as not shown.
        EXPECT_EQ(plus && plus->isVisible(), c.plus) << c.stock;
    }
}

TEST_F(PropBar, AnEmptyPropOpensTheShopAtItsRowMarked)
{
    for (int prop : { kPropBack, kPropFog, kPropFire }) {
        DDConfig* config = DDConfig::shareConfig();
        // The tap opens the shop only when the stock is nought, so the two from SetUp have to go
        // first.
        config->reducePropCount(prop, config->getPropCount(prop));
        tapProp(prop);
        auto* shop = dynamic_cast<ShopLayer*>(mScene->getChildByTag(GameScene::kShopTag));
        ASSERT_NE(shop, nullptr) << prop;
        EXPECT_EQ(shop->dump()["markedProp"].asInt(), prop);
        EXPECT_EQ(shop->dump()["page"].asString(), "buy");
        // The row stands inside the list's view, wherever it is in the list.
        auto* buy = dynamic_cast<BuyLayer*>(shop->getTabBar()->getPage(TabBar::kBuyPage));
        ASSERT_NE(buy, nullptr);
        plat::TableView* table = buy->getTableView();
        const float total = BuyLayer::kRowHeight * BuyLayer::kRowCount;
        const int row = prop; // the sold props are the first six
        // Rows count from the top while y grows upwards, so the middle of row 0 lies half a row
        // below the total height. Adding the content offset turns that into a height within the
        // view.
        const float middle = table->getContentOffset().y + total - BuyLayer::kRowHeight * (static_cast<float>(row) + 0.5f);
        // Half a row of room at both edges means the whole row is visible, not just its middle.
        EXPECT_GE(middle, BuyLayer::kRowHeight / 2) << prop;
        EXPECT_LE(middle, table->getViewSize().height - BuyLayer::kRowHeight / 2) << prop;
        mScene->closeShopLayer();
        config->addPropCount(prop, 2);
    }
}

TEST_F(PropBar, AFiredPropCoolsDownForThreeSeconds)
{
    tapProp(3);
    EXPECT_EQ(DDConfig::shareConfig()->getPropCount(3), 1);
    EXPECT_EQ(stockLabel(3), "1");
    ASSERT_NE(button(3)->getChildByTag(InfoLayer::kCooldownTag), nullptr);
    // The button does not listen while it cools down; its listener coming back is the sign that it
    // can fire again.
    EXPECT_FALSE(button(3)->hasListener());

    // Pressed again while cooling down: nothing. The other buttons cool down on their own.
    runFrames(60);
    tapProp(3);
    EXPECT_EQ(DDConfig::shareConfig()->getPropCount(3), 1);
    EXPECT_EQ(button(4)->getChildByTag(InfoLayer::kCooldownTag), nullptr);

    // With the 60 frames above this makes 181, one more than three seconds take at sixty frames a
    // second.
    runFrames(121);
    EXPECT_EQ(button(3)->getChildByTag(InfoLayer::kCooldownTag), nullptr);
    EXPECT_TRUE(button(3)->hasListener());
    // The stock goes from 2 to 1 to 0 over the test, so this last tap shows that the button really
    // fires again and does not just look ready.
    tapProp(3);
    EXPECT_EQ(DDConfig::shareConfig()->getPropCount(3), 0);
}

TEST_F(PropBar, ACoolingButtonKeepsItsPressFromTheShooter)
{
    FireLayer* shooter = mScene->getFireLayer();
    tapProp(1);
    ASSERT_NE(button(1)->getChildByTag(InfoLayer::kCooldownTag), nullptr);
    // Taken after the prop has fired, so that any later change can come only from the second
    // press.
    const float rotation = shooter->getBattery()->getRotation();

    // The shooter lies beneath the whole HUD; a press that fell through would turn it
    // towards the button and fire down at the bottom edge.
    runFrames(20);
    tapProp(1);
    runFrames(1);
    EXPECT_TRUE(shooter->getCanShoot());
    EXPECT_EQ(shooter->dump()["flying"].size(), 0u);
    EXPECT_FLOAT_EQ(shooter->getBattery()->getRotation(), rotation);

    // Held through the end of the cooldown, the press still does nothing.
    mHarness->touchBegin(button(1)->getPosition());
    // Long enough for the rest of the cooldown to run out while the finger is still down; the
    // assertion that follows makes sure it did.
    runFrames(200);
    ASSERT_TRUE(button(1)->hasListener());
    mHarness->touchEnd(button(1)->getPosition());
    // One of the two was spent by the first tap; neither the press during the cooldown nor the
    // held one took another.
    EXPECT_EQ(DDConfig::shareConfig()->getPropCount(1), 1);
    EXPECT_EQ(button(1)->getChildByTag(InfoLayer::kCooldownTag), nullptr);
    EXPECT_TRUE(shooter->getCanShoot());
}

TEST_F(PropBar, NoStockOpensTheShopAndTheShopStopsPlay)
{
    DDConfig::shareConfig()->reducePropCount(4, 2);
    Map* map = mScene->getMap();
    FireLayer* shooter = mScene->getFireLayer();
    // Checked beforehand, because finding the shooter unregistered after the shop opens would
    // otherwise prove nothing.
    ASSERT_TRUE(plat::TouchDispatcher::getInstance()->isRegistered(shooter));
    tapProp(4);
    EXPECT_TRUE(mHarness->logged("show shop layer !!!"));
    auto* shop = dynamic_cast<ShopLayer*>(mScene->getChildByTag(GameScene::kShopTag));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getBelong(), ShopLayer::kFromPlay);
    EXPECT_EQ(shop->getZOrder(), GameScene::kShopZ);
    EXPECT_TRUE(mScene->getShopOpended());
    // Opening the shop stops the playfield's frame updates and takes the shooter off the touches.
    // Closing it must undo both, which is checked further down.
    EXPECT_FALSE(plat::Director::getInstance()->getScheduler()->isUpdateScheduled(map));
    EXPECT_FALSE(plat::TouchDispatcher::getInstance()->isRegistered(shooter));
    EXPECT_EQ(button(4)->getChildByTag(InfoLayer::kCooldownTag), nullptr);
    // Nothing else fires while the shop is up.
    tapProp(3);
    EXPECT_EQ(DDConfig::shareConfig()->getPropCount(3), 2);

    DDConfig::shareConfig()->addPropCount(4, 5);
    mScene->closeShopLayer();
    EXPECT_EQ(mScene->getChildByTag(GameScene::kShopTag), nullptr);
    EXPECT_FALSE(mScene->getShopOpended());
    EXPECT_TRUE(plat::Director::getInstance()->getScheduler()->isUpdateScheduled(map));
    EXPECT_TRUE(plat::TouchDispatcher::getInstance()->isRegistered(shooter));
    // The five were added straight to the config and the test does not refresh the HUD itself, so
    // the label shows them because closing the shop brought it up to date.
    EXPECT_EQ(stockLabel(4), "5");
}

TEST_F(PropBar, NothingFiresBeforeTheChainsHaveRolledIn)
{
    // Takes back what SetUp allowed. The stock is still 2, so the flag alone must hold the prop
    // back.
    mScene->getMap()->setCanUseProp(false);
    tapProp(0);
    EXPECT_EQ(DDConfig::shareConfig()->getPropCount(0), 2);
    EXPECT_EQ(mScene->getChildByTag(GameScene::kShopTag), nullptr);
}

TEST_F(GameplayFixture, BackKeyTwicePausesThenResumes)
{
    ASSERT_NE(startLevel(1, R"({"128": 100})", 0, 5), nullptr);
    finishStartTips();
    plat::Director* director = plat::Director::getInstance();
    // Drops the sounds of the level's start, so that the click counts below cover just the two
    // presses of the back key.
    mHarness->audio().clear();
    mHarness->pressBack();
    runFrames(1);
    EXPECT_TRUE(director->isPaused());
    plat::Node* pause = mScene->getChildByTag(GameScene::kPauseTag);
    ASSERT_NE(dynamic_cast<PauseLyer*>(pause), nullptr);
    EXPECT_EQ(pause->getZOrder(), GameScene::kPauseZ);
    EXPECT_EQ(soundsPlayed("sounds/clicksound.mp3"), 1);

    mHarness->pressBack();
    runFrames(1);
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(mScene->getChildByTag(GameScene::kPauseTag), nullptr);
    EXPECT_EQ(soundsPlayed("sounds/clicksound.mp3"), 1) << "resuming by the back key is silent";
}

TEST_F(GameplayFixture, PKeyPausesAndResumesAndTheShooterStandsMeanwhile)
{
    ASSERT_NE(startLevel(1, R"({"128": 100})", 0, 5), nullptr);
    finishStartTips();
    plat::Director* director = plat::Director::getInstance();
    plat::KeypadDispatcher* keys = plat::KeypadDispatcher::getInstance();
    Battery* battery = mScene->getFireLayer()->getBattery();
    keys->dispatchKeyClicked(plat::Key::P);
    runFrames(1);
    EXPECT_TRUE(director->isPaused());
    ASSERT_NE(dynamic_cast<PauseLyer*>(mScene->getChildByTag(GameScene::kPauseTag)), nullptr);
    // The pause screen covers the shooter from the mouse and the keyboard too.
    const float rotation = battery->getRotation();
    // Together with the rotation this shows whether any of the three inputs below reached the
    // shooter: it must neither turn nor change its ball.
    Ball* cur = mScene->getFireLayer()->getCurBall();
    plat::TouchDispatcher::getInstance()->pointerHovered(plat::Point(80, 100));
    plat::TouchDispatcher::getInstance()->secondaryClicked(plat::Point(80, 100));
    keys->dispatchKeyClicked(plat::Key::Space);
    EXPECT_EQ(battery->getRotation(), rotation);
    EXPECT_EQ(mScene->getFireLayer()->getCurBall(), cur);

    keys->dispatchKeyClicked(plat::Key::P);
    runFrames(1);
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(mScene->getChildByTag(GameScene::kPauseTag), nullptr);

    // With the shop open, P leaves it be; the back key is its back button.
    mScene->showShopLayer();
    keys->dispatchKeyClicked(plat::Key::P);
    runFrames(1);
    EXPECT_FALSE(director->isPaused());
    EXPECT_NE(mScene->getChildByTag(GameScene::kShopTag), nullptr);
    // The same point as during the pause, so the rotation saved there is still the right value to
    // compare with.
    plat::TouchDispatcher::getInstance()->pointerHovered(plat::Point(80, 100));
    EXPECT_EQ(battery->getRotation(), rotation) << "the shop takes the shooter's touches and the mouse";
}

TEST_F(GameplayFixture, PausingWhileTheChainsRollInSilencesTheRolling)
{
    // A path as long as a level allows (it runs two canvases past the right edge), so
    // the thirty balls are still rolling in when the pause comes.
    ASSERT_NE(startLevel(1, R"({"128": 100})", 30, 5, 1400), nullptr);
    finishStartTips();
    Map* map = mScene->getMap();
    // Waits until the rolling has begun, for at most 600 frames so that a silent level cannot hang
    // the test.
    for (int i = 0; i < 600 && !map->isRollingSoundPlaying(); ++i) {
        runFrames(1);
    }
    // Without this a level that never started rolling would pass the silence check below for the
    // wrong reason.
    ASSERT_TRUE(map->isRollingSoundPlaying());
    // The pause button's place on the screen, so this pause comes by touch and the resume further
    // down by the back key.
    mHarness->tap(plat::Point(450, 822));
    EXPECT_TRUE(plat::Director::getInstance()->isPaused());
    EXPECT_FALSE(map->isRollingSoundPlaying());
    mHarness->pressBack();
    runFrames(1);
    EXPECT_FALSE(plat::Director::getInstance()->isPaused());
    // The pause holds the sound back but does not end it: the chains are still rolling in, so it
    // must be heard again.
    EXPECT_TRUE(map->isRollingSoundPlaying());
}

TEST_F(GameplayFixture, BackKeyWithTheShopOpenClosesTheShop)
{
    ASSERT_NE(startLevel(1, R"({"128": 100})", 0, 5), nullptr);
    finishStartTips();
    mScene->showShopLayer();
    ASSERT_TRUE(mScene->getShopOpended());
    // The back key goes to the shop first. A pause screen or a paused director after this press
    // would mean that it was also taken as a request to pause.
    mHarness->pressBack();
    runFrames(1);
    EXPECT_FALSE(plat::Director::getInstance()->isPaused());
    EXPECT_EQ(mScene->getChildByTag(GameScene::kPauseTag), nullptr);
    EXPECT_EQ(mScene->getChildByTag(GameScene::kShopTag), nullptr);
    EXPECT_FALSE(mScene->getShopOpended());
    EXPECT_TRUE(plat::Director::getInstance()->getScheduler()->isUpdateScheduled(mScene->getMap()));
}
