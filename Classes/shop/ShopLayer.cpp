/*
 * Builds the shop screen, keeps its coin display current and chooses the way out from the origin
 * held in mBelong. init adds the background, tab bar, back arrow, balance and add-coins button,
 * then starts the timer that runs checkCoins. Later methods find the tab bar and the balance label
 * by tag, not through stored pointers, so both have to keep their tags. Pages reach back in
 * through updateCoin after a purchase, while checkCoins reaches into the pages after an award.
 */
#include "shop/ShopLayer.h"

#include "shop/BuyLayer.h"

#include "common/NodeCreation.h"
#include "common/ScreenNavigator.h"
#include "common/AndroidBridge.h"
#include "shop/OffersPanel.h"
#include "ui/InfoPanel.h"
#include "progress/DDConfig.h"
#include "common/GameUtils.h"
#include "shop/ShopPage.h"
#include "shop/TabBar.h"
#include "ui/TransparentButton.h"
#include "common/Util.h"

#include "platform/core/Director.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

#include <string>

namespace {

constexpr const char* kClick = "sounds/clicksound.mp3";
constexpr const char* kCoinPoll = "checkCoins";

} // namespace

ShopLayer* ShopLayer::createShopLayer(int origin)
{
    // The origin is set before init runs, because init reads it to decide on the banner and on
    // which images to prefetch.
    auto* layer = new ShopLayer();
    layer->setBelong(origin);
    return initAndAutorelease(layer, &ShopLayer::init);
}

bool ShopLayer::init()
{
    if (!plat::Layer::init()) {
        return false;
    }
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    if (plat::Sprite* background = plat::Sprite::createWithTexture(cache->addImage("shop_bg.png"))) {
        background->setAnchorPoint({ 0, 0 });
        background->setPosition({ 0, 0 });
        background->setScale(2);
        addChild(background);
    }
    TabBar* bar = TabBar::create();
    // The tab bar is the one child the shop cannot do without: init fails here, while any other
    // child that cannot be made is just left out.
    if (!bar) {
        return false;
    }
    addChild(bar, 0, kTabBarTag);

    // Opened from the menu nothing else has loaded the back arrow yet.
    if (TransparentButton* back
        = TransparentButton::createTransparentButton(cache->addImage("level_back.png"), kPressedOpacity)) {
        back->setPosition({ 50, 812 });
        back->setOnClickListener(this, &ShopLayer::backBtnClicked);
        addChild(back);
    }
    if (plat::LabelAtlas* coins = plat::LabelAtlas::create(
            std::to_string(DDConfig::shareConfig()->getCoinNum()), "info_number.png", 26, 30, '.')) {
        coins->setAnchorPoint({ 0.5f, 0.5f });
        // The fit comes after the text is set, since the width depends on the number of digits.
        // updateCoin does the same each time it changes the text.
        fitToWidth(coins, kCoinScale, kCoinBoxWidth);
        coins->setPosition({ 381, 810 });
        addChild(coins, 0, kCoinLabelTag);
    }
    if (TransparentButton* addCoins
        = TransparentButton::createTransparentButton(cache->addImage("shop_coin_btn.png"), kPressedOpacity)) {
        addCoins->setPosition({ 445, 810 });
        addCoins->setOnClickListener(this, &ShopLayer::addCoinBtnClicked);
        addChild(addCoins);
    }
    if (mBelong != kFromPlay) {
        GameUtils::showBannerAdRightNow();
    }
    schedule([this](float dt) { checkCoins(dt); }, kCoinPoll, kCoinPollInterval);
    prefetchImages(nextScreenImages());
    return true;
}

void ShopLayer::keyBackClicked()
{
    // The offers panel over the shop closes first.
    if (InfoPanel::closeOn(getParent())) {
        return;
    }
    backBtnClicked();
}

TabBar* ShopLayer::getTabBar() const
{
    return dynamic_cast<TabBar*>(getChildByTag(kTabBarTag));
}

void ShopLayer::updateCoin()
{
    auto* label = dynamic_cast<plat::LabelAtlas*>(getChildByTag(kCoinLabelTag));
    if (!label) {
        plat::logAssert("Classes/ShopLayer", "updateCoin", __LINE__);
        return;
    }
    label->setString(std::to_string(DDConfig::shareConfig()->getCoinNum()));
    fitToWidth(label, kCoinScale, kCoinBoxWidth);
}

void ShopLayer::toUpgradeLayer()
{
    if (TabBar* bar = getTabBar()) {
        bar->setCurrIndex(TabBar::kUpgradePage);
    } else {
        plat::logAssert("Classes/ShopLayer", "toUpgradeLayer", __LINE__);
    }
}

// Runs on the poll timer. The steps build on each other: the award is added before the pages
// reload, because their rows compare prices with the balance in DDConfig.
void ShopLayer::checkCoins(float)
{
    int awarded = AndroidBridge::getAwardCoins();
    if (awarded > 0) {
        DDConfig* config = DDConfig::shareConfig();
        config->addCoins(awarded);
        // The app reports an award only once: stored at once, it survives a crash.
        config->save();
        // Prices the new coins pay for light up.
        if (TabBar* bar = getTabBar()) {
            // The more page is left out, as its prices are fixed texts that do not depend on the
            // coin balance.
            for (int page : { TabBar::kBuyPage, TabBar::kUpgradePage }) {
                if (ShopPage* shown = bar->getPage(page)) {
                    shown->reloadKeepingOffset();
                }
            }
        }
    }
    // Runs on every poll, award or not, so a balance changed elsewhere also shows up within about
    // 0.3 s.
    updateCoin();
}

void ShopLayer::addCoinBtnClicked()
{
    DDConfig::shareConfig()->playEffect(kClick);
    OffersPanel::showOffers(nullptr);
}

// init prefetches this list and onExit cancels it, each working it out anew from mBelong. The
// origin therefore has to stay the same while the shop is up, or the two lists would differ.
// Opened from play or from the failure screen, the list is empty.
std::vector<std::string> ShopLayer::nextScreenImages() const
{
    switch (mBelong) {
    case kFromMenu:
        return screens().menuImages();
    case kFromLevelTable:
        return screens().levelTableImages();
    default:
        return {};
    }
}

void ShopLayer::onExit()
{
    plat::Layer::onExit();
    cancelPrefetchedImages(nextScreenImages());
}

void ShopLayer::backBtnClicked()
{
    DDConfig::shareConfig()->playEffect(kClick);
    // Leaving may free this layer; it stays alive until the way out is done.
    plat::RefPtr<ShopLayer> keep(this);
    switch (mBelong) {
    case kFromMenu:
        screens().show(screens().menu());
        break;
    case kFromPlay:
        screens().closeShopOverPlay(this);
        break;
    case kFromFailScreen:
        removeFromParentAndCleanup(true);
        // The failure screen's buttons come back once the shop over it has gone.
        screens().backToFailScreen();
        break;
    case kFromLevelTable:
        // The shop takes itself off its parent before the level table is shown; from here on only
        // `keep` is sure to hold the layer.
        removeFromParentAndCleanup(true);
        screens().show(screens().levelTable());
        break;
    default:
        break;
    }
}

Json::Value ShopLayer::dump() const
{
    Json::Value out(Json::objectValue);
    out["origin"] = mBelong;
    TabBar* bar = getTabBar();
    // The order has to match TabBar::kBuyPage, kUpgradePage and kMorePage, as the page index picks
    // the name: 1 gives "upgrade".
    static const char* const kPageNames[] = { "buy", "upgrade", "more" };
    // Absent parts give neutral values instead of failing: an empty page name without a tab bar,
    // and -1 as the marked prop without a buy page.
    int page = bar ? bar->getCurrIndex() : -1;
    out["page"] = page >= 0 && page < TabBar::kTabCount ? kPageNames[page] : "";
    auto* label = dynamic_cast<plat::LabelAtlas*>(getChildByTag(kCoinLabelTag));
    out["coinLabel"] = label ? label->getString() : "";
    auto* buy = bar ? dynamic_cast<BuyLayer*>(bar->getPage(TabBar::kBuyPage)) : nullptr;
    out["markedProp"] = buy ? buy->getMarkedProp() : -1;
    return out;
}

void ShopLayer::markProp(int prop)
{
    TabBar* bar = getTabBar();
    // The cast also serves as the null check, so without a tab bar or a buy page the call does
    // nothing and the page shown stays.
    if (auto* buy = bar ? dynamic_cast<BuyLayer*>(bar->getPage(TabBar::kBuyPage)) : nullptr) {
        bar->setCurrIndex(TabBar::kBuyPage);
        buy->markProp(prop);
    }
}
