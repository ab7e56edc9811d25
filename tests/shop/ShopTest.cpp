/*
 * Drives the shop with simulated touches and frames, then checks the coins, stock and levels in
 * the config, the stored settings and what the rows show. The Shop fixture opens the shop for a
 * given origin, finds the parts of a row by tag and works out where its button lies from the
 * list's scroll offset. ShopInPlay puts the shop over a running level, where leaving it has to
 * give play back. Config and settings are shared singletons, so a test sets its starting values
 * before the shop is opened or the button is pressed.
 */
#include "StoreFixture.h"

#include "common/AndroidBridge.h"
#include "chain/AnimationSprite.h"
#include "shop/BuyLayer.h"
#include "progress/DDConfig.h"
#include "playfield/FireLayer.h"
#include "common/GameRes.h"
#include "play/GameScene.h"
#include "play/InfoLayer.h"
#include "app/LevelLayer.h"
#include "playfield/Map.h"
#include "app/Menu.h"
#include "shop/ShopLayer.h"
#include "shop/OffersPanel.h"
#include "shop/ShopOpener.h"
#include "shop/TabBar.h"
#include "ui/TabButton.h"
#include "shop/UpdateLayer.h"

#include "platform/core/Director.h"
#include "platform/core/JavaCallRegistry.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/LabelTTF.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TouchDispatcher.h"
#include "platform/core/UserDefault.h"

namespace {

// The same x serves the rows of both pages; only the height depends on the row.
constexpr float kButtonX = 50 + 325;

class Shop : public StoreFixture {
protected:
    ShopLayer* open(int origin)
    {
        show(ShopLayer::createShopLayer(origin));
        return showing<ShopLayer>();
    }
    static ShopPage* page(ShopLayer* shop, int index) { return shop->getTabBar()->getPage(index); }
    // The screen height of a row's button as the page's list stands now.
    static float buttonY(ShopPage* page, unsigned row)
    {
        plat::TableView* table = page->getTableView();
        float rowHeight = table->getDataSource()->cellSizeForTable(table).height;
        float total = rowHeight * static_cast<float>(table->getDataSource()->numberOfCellsInTableView(table));
        // Rows count from the top while y grows upwards, hence the subtraction from the total.
        // With seven rows of 100 and no scrolling, row 0 gives 115 + 700 - 100 + 35 = 750 and row
        // 6 gives 150. The scroll offset is part of the sum, so the height must be worked out
        // again after the list moves.
        return 115 + table->getContentOffset().y + total - rowHeight * static_cast<float>(row + 1) + 5 + 30;
    }
    // Gives null if the table has no cell for the row, or if the background or the tagged part is
    // missing. Tests that use the result directly need the row laid out first.
    static plat::Node* rowPart(ShopPage* page, unsigned row, int tag)
    {
        plat::TableViewCell* cell = page->getTableView()->cellAtIndex(row);
        plat::Node* background = cell ? cell->getChildByTag(ShopPage::kBackgroundTag) : nullptr;
        return background ? background->getChildByTag(tag) : nullptr;
    }
    static std::string atlasText(plat::Node* node)
    {
        auto* label = dynamic_cast<plat::LabelAtlas*>(node);
        // A missing node or one of another type gives a text that matches no expected number, so
        // the comparison fails and the test does not crash.
        return label ? label->getString() : "<none>";
    }
    static std::string coinLabel(ShopLayer* shop)
    {
        return atlasText(shop->getChildByTag(ShopLayer::kCoinLabelTag));
    }
    // Goes through a touch and not a call on the bar, so the tabs' own rule about which touches
    // count is tested as well.
    void tapTab(ShopLayer* shop, int index)
    {
        plat::Rect box = shop->getTabBar()->getTab(index)->boundingBox();
        harness.tap({ box.getMidX(), box.getMidY() });
    }
    // Counts the app's offer list being asked for.
    int registerAppList()
    {
        plat::JavaCallRegistry::getInstance()->registerStaticMethod(AndroidBridge::kActivityClass,
            "showApplist", "()V", [this](plat::JavaCallRegistry&, const std::vector<plat::JavaValue>&) {
                // The lambda writes into this fixture, so the registration is good only while the
                // running test lasts.
                ++mAppListShown;
                return plat::JavaValue();
            });
        return 0;
    }
    int mAppListShown = 0;
};

TEST_F(Shop, BuyingTakesThePriceAndAddsOneOfTheProp)
{
    DDConfig::shareConfig()->setCoinNum(250);
    ShopLayer* shop = open(ShopLayer::kFromMenu);
    ShopPage* buy = page(shop, TabBar::kBuyPage);
    // Scrolled away from zero, so that the later check can tell a list that stayed from one that
    // was reset by the purchase.
    buy->getTableView()->setContentOffset({ 0, -50 });

    press({ kButtonX, buttonY(buy, kPropFog) });
    DDConfig* config = DDConfig::shareConfig();
    // Fog costs 100 and the stock starts at 2, so 250 coins become 150 and the stock becomes 3.
    EXPECT_EQ(config->getCoinNum(), 150);
    EXPECT_EQ(config->getPropCount(kPropFog), 3);
    EXPECT_EQ(coinLabel(shop), "150");
    EXPECT_EQ(atlasText(rowPart(buy, kPropFog, BuyLayer::kStockTag)), "3");
    EXPECT_FLOAT_EQ(buy->getTableView()->getContentOffset().y, -50) << "the list stays where it was";
    EXPECT_EQ(played("clicksound"), 1);
    // Read from the settings store and not from the config, which would show the right numbers
    // even if nothing had been saved.
    plat::UserDefault* store = plat::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("kPerference_coin", 0), 150) << "spent coins are stored with the prop";
    EXPECT_EQ(store->getIntegerForKey("kPerference_fog_prop", 0), 3);

    // Fire costs 400: its price is dimmed, and a touch buys nothing and plays no sound;
    // the button only shakes and comes back to its place.
    buy->getTableView()->setContentOffset({ 0, 0 });
    auto* fire = dynamic_cast<plat::Sprite*>(rowPart(buy, kPropFire, ShopPage::kButtonTag));
    auto* fog = dynamic_cast<plat::Sprite*>(rowPart(buy, kPropFog, ShopPage::kButtonTag));
    ASSERT_TRUE(fire && fog);
    EXPECT_LT(fire->getColor().r, 255);
    // The 150 coins left still cover fog's price of 100.
    EXPECT_EQ(fog->getColor().r, 255);
    const plat::Point rest = fire->getPosition();
    auto shakes = [&] {
        harness.tap({ kButtonX, buttonY(buy, kPropFire) });
        // The button is watched over twelve frames, since a shaking button can pass through its
        // place in any single one.
        bool moved = false;
        for (int frame = 0; frame < 12; ++frame) {
            harness.runFrame();
            moved = moved || fire->getPosition() != rest;
        }
        return moved;
    };
    EXPECT_TRUE(shakes());
    // A second touch in the middle of the shake starts it again from the button's place.
    EXPECT_TRUE(shakes());
    harness.runFrames(30);
    // Had the second shake started from wherever the first had moved the button, it would now rest
    // beside its place.
    EXPECT_EQ(fire->getPosition(), rest);
    EXPECT_EQ(config->getCoinNum(), 150);
    EXPECT_EQ(config->getPropCount(kPropFire), 2);
    EXPECT_EQ(played("clicksound"), 1);
}

TEST_F(Shop, BuyRowsShowPricesTitlesAndStockInBothLanguages)
{
    for (auto language : { plat::LanguageType::English, plat::LanguageType::Chinese }) {
        // Chosen before the shop is opened, so that the rows are built in this language.
        GameRes::InitGameRes(language);
        ShopLayer* shop = open(ShopLayer::kFromMenu);
        ShopPage* buy = page(shop, TabBar::kBuyPage);
        buy->getTableView()->setContentOffset({ 0, 0 });
        auto* title = dynamic_cast<plat::LabelTTF*>(rowPart(buy, kPropFog, BuyLayer::kTitleTag));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), language == plat::LanguageType::English ? "Fog Prop" : "喷雾道具");
        EXPECT_EQ(title->getColor(), (plat::Color3B { 103, 63, 37 }));
        plat::Node* button = rowPart(buy, kPropFire, ShopPage::kButtonTag);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(atlasText(button->getChildByTag(BuyLayer::kPriceTag)), "400");
        EXPECT_EQ(atlasText(rowPart(buy, kPropFire, BuyLayer::kStockTag)), "2");
    }
}

TEST_F(Shop, EveryUpgradeRowSaysWhatItRaisesFromTheRealStrengths)
{
    GameRes::InitGameRes(plat::LanguageType::English);
    // The level is the one already owned, and the text gives its strength and the next one. Row 2
    // at level 4 reads 12 to 13; at level 5 there is no next, so 13 stands with the maximum note.
    // The escapes are an arrow, a middle dot and a degree sign.
    const struct {
        int row;
        int level;
        const char* text;
    } cases[] = {
        { 1, 0, "Freeze 6 s \u2192 7 s" },
        { 2, 4, "Meteors 12 \u2192 13" },
        { 2, 5, "Meteors 13 \u00b7 Max Level" },
        { 3, 1, "Arrows for 6 s \u2192 7 s" },
        { 4, 0, "Blast radius 100 \u2192 120" },
        { 5, 2, "Bolt width 140 \u2192 160" },
        { 6, 0, "Fog spread 20\u00b0 \u2192 23\u00b0" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpdateLayer::rowText(c.row, c.level), c.text) << c.row << " at " << c.level;
    }
    GameRes::InitGameRes(plat::LanguageType::Chinese);
    EXPECT_EQ(UpdateLayer::rowText(1, 0), "冻结 6 秒 \u2192 7 秒");
    // The language is global state, so English is put back at the end.
    GameRes::InitGameRes(plat::LanguageType::English);
}

TEST_F(Shop, UpgradesCostLevelsAndSayWhatTheNextRaises)
{
    struct Case {
        plat::LanguageType language;
        int levelBefore;
        int coins;
        int coinsAfter;
        const char* text;
        bool button;
    };
    // The next level costs (level + 1) * 1000: 1000 from level 0, 5000 from level 4. Level 2 asks
    // 3000, so 2999 is one coin short and changes nothing. The text is the one shown after the
    // press: from level 0 the row has reached level 1 and reads 350 to 400.
    const Case cases[] = {
        { plat::LanguageType::English, 0, 1000, 0, "Push back 350 \u2192 400", true },
        { plat::LanguageType::Chinese, 0, 1000, 0, "后退 350 \u2192 400", true },
        { plat::LanguageType::English, 4, 5000, 0, "Push back 550 \u00b7 Max Level", false },
        { plat::LanguageType::Chinese, 4, 5000, 0, "后退 550 \u00b7 满级", false },
        { plat::LanguageType::English, 2, 2999, 2999, "Push back 400 \u2192 450", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from level " + std::to_string(c.levelBefore) + " with " + std::to_string(c.coins));
        GameRes::InitGameRes(c.language);
        // Drops the config in memory, so that the next use reads the values written to the store
        // below. Otherwise the coins and level of the previous case would carry over.
        DDConfig::purgeConfig();
        plat::UserDefault::getInstance()->setIntegerForKey("kPerference_back_level", c.levelBefore);
        plat::UserDefault::getInstance()->setIntegerForKey("kPerference_coin", c.coins);
        ShopLayer* shop = open(ShopLayer::kFromMenu);
        shop->toUpgradeLayer();
        ShopPage* upgrade = page(shop, TabBar::kUpgradePage);
        ASSERT_TRUE(upgrade->isVisible());
        press({ kButtonX, buttonY(upgrade, 0) });

        // Unspent coins mark a refused purchase, which must leave the level alone. This works
        // because no upgrade is free.
        int levelAfter = c.coinsAfter == c.coins ? c.levelBefore : c.levelBefore + 1;
        EXPECT_EQ(DDConfig::shareConfig()->getCoinNum(), c.coinsAfter);
        EXPECT_EQ(DDConfig::shareConfig()->getPropLevel(kPropBack), levelAfter);
        EXPECT_EQ(coinLabel(shop), std::to_string(c.coinsAfter));
        EXPECT_EQ(
            plat::UserDefault::getInstance()->getIntegerForKey("kPerference_back_level", -1), levelAfter);
        // One mark is visible for each level reached: level 1 shows the first, level 5 all five.
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(rowPart(upgrade, 0, UpdateLayer::kFirstMarkTag + k)->isVisible(), k < levelAfter) << k;
        }
        auto* text = dynamic_cast<plat::LabelTTF*>(rowPart(upgrade, 0, UpdateLayer::kTextTag));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), c.text);
        plat::Node* button = rowPart(upgrade, 0, ShopPage::kButtonTag);
        EXPECT_EQ(button->isVisible(), c.button);
        // The button offers the level after the one just reached, so at level 1 it asks 2000. At
        // level 5 nothing is left to buy and the button is hidden.
        if (c.button) {
            EXPECT_EQ(atlasText(button->getChildByTag(UpdateLayer::kCostTag)),
                std::to_string((levelAfter + 1) * 1000));
        }
        EXPECT_EQ(played("upgrade.mp3"), c.coinsAfter == c.coins ? 0 : 1);
    }
}

TEST_F(Shop, TheUpgradeEffectPlaysOnceOverTheIconAndGoes)
{
    DDConfig::shareConfig()->setCoinNum(1000);
    ShopLayer* shop = open(ShopLayer::kFromMenu);
    shop->toUpgradeLayer();
    ShopPage* upgrade = page(shop, TabBar::kUpgradePage);
    upgrade->getTableView()->setContentOffset({ 0, 0 });
    // Tapped and stepped by hand so that the checks fall inside the effect's short life: it is
    // there after 8 frames and gone after 24 more.
    harness.tap({ kButtonX, buttonY(upgrade, 5) });
    harness.runFrames(8); // the button's pulse, then the click
    ASSERT_EQ(DDConfig::shareConfig()->getPropLevel(kPropLightning), 1);
    AnimationSprite* effect = nullptr;
    // The effect hangs on the page and not on the row, so it is looked for by type among the
    // page's children.
    for (plat::Node* child : upgrade->getChildren()) {
        if (auto* sprite = dynamic_cast<AnimationSprite*>(child)) {
            effect = sprite;
        }
    }
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getZOrder(), UpdateLayer::kEffectZ);
    // The icon lies inside a row of the scrolled list, so its centre is converted to world
    // coordinates before it is compared with the effect.
    plat::Node* icon = rowPart(upgrade, 5, UpdateLayer::kIconTag);
    plat::Point iconCentre
        = icon->convertToWorldSpace({ icon->getContentSize().width / 2, icon->getContentSize().height / 2 });
    EXPECT_NEAR(effect->getPositionX(), iconCentre.x, 0.01);
    EXPECT_NEAR(effect->getPositionY(), iconCentre.y, 0.01);
    harness.runFrames(24);
    for (plat::Node* child : upgrade->getChildren()) {
        EXPECT_EQ(dynamic_cast<AnimationSprite*>(child), nullptr) << "the effect is removed after its frames";
    }
}

TEST_F(Shop, TheThirdTabOpensTheOfferListAndLeavesThePage)
{
    registerAppList();
    ShopLayer* shop = open(ShopLayer::kFromMenu);
    TabBar* bar = shop->getTabBar();
    tapTab(shop, TabBar::kMorePage);
    EXPECT_EQ(mAppListShown, 1);
    // The selected tab and the current page are separate state: More lights up while the index and
    // the visible page stay on Buy.
    EXPECT_EQ(bar->getCurrIndex(), TabBar::kBuyPage);
    EXPECT_TRUE(page(shop, TabBar::kBuyPage)->isVisible());
    EXPECT_FALSE(page(shop, TabBar::kMorePage)->isVisible());
    EXPECT_TRUE(bar->getTab(TabBar::kMorePage)->isSelected());

    tapTab(shop, TabBar::kMorePage);
    EXPECT_EQ(mAppListShown, 1) << "the selected tab takes no second touch";

    tapTab(shop, TabBar::kUpgradePage);
    EXPECT_EQ(bar->getCurrIndex(), TabBar::kUpgradePage);
    EXPECT_TRUE(page(shop, TabBar::kUpgradePage)->isVisible());
    EXPECT_FLOAT_EQ(page(shop, TabBar::kUpgradePage)->getPositionX(), 0);
    EXPECT_FALSE(page(shop, TabBar::kBuyPage)->isVisible());
    // The page that is left is moved aside to x 580 as well as made invisible.
    EXPECT_FLOAT_EQ(page(shop, TabBar::kBuyPage)->getPositionX(), 580);
    EXPECT_FALSE(bar->getTab(TabBar::kMorePage)->isSelected());
    // Choosing Upgrade deselected More, so it takes a touch again and the count goes from 1 to 2.
    tapTab(shop, TabBar::kMorePage);
    EXPECT_EQ(mAppListShown, 2);

    // The add-coins button asks for the same list.
    harness.tap({ 445, 810 });
    EXPECT_EQ(mAppListShown, 3);
}

TEST_F(Shop, WithoutAnOfferListTheMoreTabAndTheCoinButtonSaySoOnScreen)
{
    // No showApplist service is registered here, and that is what makes the shop show its own
    // panel.
    ShopLayer* shop = open(ShopLayer::kFromMenu);
    plat::Node* scene = plat::Director::getInstance()->getRunningScene();
    const struct {
        const char* what;
        std::function<void()> press;
    } ways[] = {
        { "the More tab", [&] { tapTab(shop, TabBar::kMorePage); } },
        { "the + button", [&] { harness.tap({ 445, 810 }); } },
    };
    for (const auto& way : ways) {
        way.press();
        // openOn finds a panel on the scene, and the cast makes sure that it is the one for
        // offers.
        EXPECT_NE(dynamic_cast<OffersPanel*>(InfoPanel::openOn(scene)), nullptr) << way.what;
        // Under the panel nothing of the shop hears: its back button stays where it is.
        harness.tap({ 50, 812 });
        EXPECT_EQ(showing<ShopLayer>(), shop) << way.what;
        // This touch closes the panel, which also leaves the scene clear for the second way round
        // the loop.
        harness.tap({ 426, 693 });
        EXPECT_EQ(InfoPanel::openOn(scene), nullptr) << way.what;
        EXPECT_EQ(shop->getTabBar()->getCurrIndex(), TabBar::kBuyPage) << way.what;
    }
}

TEST_F(Shop, AnAwardIsShownWithinOnePoll)
{
    int calls = 0;
    plat::JavaCallRegistry::getInstance()->registerStaticMethod(AndroidBridge::kActivityClass,
        "getAwardCoins", "()I", [&calls](plat::JavaCallRegistry&, const std::vector<plat::JavaValue>&) {
            // Only the first request brings coins. The counter doubles as a record of how often
            // the shop has asked.
            return plat::JavaValue::ofInt(calls++ == 0 ? 500 : 0);
        });
    ShopLayer* shop = open(ShopLayer::kFromLevelTable);
    EXPECT_EQ(coinLabel(shop), "200");
    // The award has to arrive within these 18 frames: 200 + 500 = 700.
    harness.runFrames(18);
    EXPECT_EQ(coinLabel(shop), "700");
    EXPECT_EQ(DDConfig::shareConfig()->getCoinNum(), 700);
    EXPECT_EQ(plat::UserDefault::getInstance()->getIntegerForKey("kPerference_coin", 0), 700);
    harness.runFrames(60);
    EXPECT_EQ(DDConfig::shareConfig()->getCoinNum(), 700) << "each award pays once";
    // The shop must keep asking while it is open, at least four times in the 78 frames run so far,
    // or a later award would never show.
    EXPECT_GE(calls, 4);
}

// The origin given on opening decides the way back: the menu for kFromMenu, the level table for
// kFromLevelTable.
TEST_F(Shop, TheBackButtonGoesWhereTheShopWasOpened)
{
    ShopLayer* shop = open(ShopLayer::kFromMenu);
    press({ 50, 812 });
    EXPECT_NE(showing<Menu>(), nullptr);
    EXPECT_EQ(played("clicksound"), 1);

    shop = open(ShopLayer::kFromLevelTable);
    harness.pressBack();
    harness.runFrame();
    EXPECT_EQ(showing<ShopLayer>(), shop) << "the shop screen does not listen to the back key";
    press({ 50, 812 });
    EXPECT_NE(showing<LevelLayer>(), nullptr);
}

// The failure screen as the shop sees it.
class FakeFailScreen : public plat::Layer, public ShopOpener {
public:
    // autorelease passes the first reference to the pool, so the caller has to add the layer to a
    // parent before the pool is next emptied.
    static FakeFailScreen* create()
    {
        auto* layer = new FakeFailScreen();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Counts the calls, so a test can tell one return from none or two.
    void backFromShop() override { ++returns; }
    int returns = 0;
};

class ShopInPlay : public Shop {
protected:
    // Puts level 1 in the records before the scene is built from it. Returns null if the scene
    // cannot be created, so callers check before using it.
    GameScene* startLevel()
    {
        writeRecords(1);
        GameScene* scene = GameScene::create(1);
        if (scene) {
            harness.director()->runWithScene(scene);
            harness.runFrame();
        }
        return scene;
    }
};

TEST_F(ShopInPlay, BackFromTheHudsShopResumesPlay)
{
    GameScene* scene = startLevel();
    ASSERT_NE(scene, nullptr);
    harness.runFrames(200); // past the start tips
    // Whether the map's update is scheduled tells running play from paused play: on here, off
    // while the shop is open, on again after the back button.
    ASSERT_TRUE(harness.director()->getScheduler()->isUpdateScheduled(scene->getMap()));
    // Exactly enough for both purchases below, 200 and 1000.
    DDConfig::shareConfig()->setCoinNum(1200);
    // A copy taken before the upgrade, to compare with the strip after the return.
    const std::array<plat::Point, 4> lightingBefore = scene->getFireLayer()->getLightingQuad();
    scene->showShopLayer();
    auto* shop = dynamic_cast<ShopLayer*>(scene->getChildByTag(GameScene::kShopTag));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getBelong(), ShopLayer::kFromPlay);
    EXPECT_FALSE(harness.director()->getScheduler()->isUpdateScheduled(scene->getMap()));

    // Buy a pause prop (200), then go back.
    ShopPage* buy = page(shop, TabBar::kBuyPage);
    press({ kButtonX, buttonY(buy, kPropPause) });
    ASSERT_EQ(DDConfig::shareConfig()->getPropCount(kPropPause), 3);
    // And a wider lightning strip (1000).
    tapTab(shop, TabBar::kUpgradePage);
    ShopPage* upgrade = page(shop, TabBar::kUpgradePage);
    upgrade->getTableView()->setContentOffset({ 0, 0 });
    press({ kButtonX, buttonY(upgrade, 5) });
    ASSERT_EQ(DDConfig::shareConfig()->getPropLevel(kPropLightning), 1);
    press({ 50, 812 });
    EXPECT_EQ(scene->getChildByTag(GameScene::kShopTag), nullptr);
    EXPECT_FALSE(scene->getShopOpended());
    EXPECT_TRUE(harness.director()->getScheduler()->isUpdateScheduled(scene->getMap()));
    // A running map is not enough: the fire layer must hear touches again too.
    EXPECT_TRUE(plat::TouchDispatcher::getInstance()->isRegistered(scene->getFireLayer()));
    // The play screen has stock labels of its own, one tag per prop counted from kStockLabelTag.
    // They have to take up what was bought in the shop, here 2 becoming 3.
    auto* stock = dynamic_cast<plat::LabelAtlas*>(
        scene->getInfoLayer()->getChildByTag(InfoLayer::kStockLabelTag + kPropPause));
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->getString(), "3");
    EXPECT_NE(scene->getFireLayer()->getLightingQuad(), lightingBefore) << "the lightning strip is rebuilt";
}

TEST_F(ShopInPlay, TheFailureScreensShopOpensOnUpgradesAndGivesTheButtonsBack)
{
    GameScene* scene = startLevel();
    ASSERT_NE(scene, nullptr);
    FakeFailScreen* fail = FakeFailScreen::create();
    // Added with the z and tag that GameScene sets aside for a failure screen, so the shop meets
    // it where it would in play.
    scene->addChild(fail, GameScene::kFailLayerZ, GameScene::kFailLayerTag);
    ShopLayer* shop = ShopLayer::createShopLayer(ShopLayer::kFromFailScreen);
    scene->addChild(shop, GameScene::kShopZ);
    shop->toUpgradeLayer();
    harness.runFrame();
    EXPECT_EQ(shop->getTabBar()->getCurrIndex(), TabBar::kUpgradePage);
    EXPECT_TRUE(shop->getTabBar()->getTab(TabBar::kUpgradePage)->isSelected());

    press({ 50, 812 });
    EXPECT_EQ(fail->returns, 1);
    // This shop was added without a tag, so its removal is checked by type over all the scene's
    // children.
    for (plat::Node* child : scene->getChildren()) {
        EXPECT_EQ(dynamic_cast<ShopLayer*>(child), nullptr);
    }
    // Leaving the shop must not replace the level's scene, since the failure screen lives in it.
    EXPECT_EQ(harness.director()->getRunningScene(), scene);
}

} // namespace
