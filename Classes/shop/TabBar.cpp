/*
 * Creates three tabs with a page and a strip image for each, and switches between them. The three
 * arrays run in parallel, so one index stands for a tab, its page and its strip. Switching happens
 * in setCurrIndex alone: init calls it once everything exists, and tabClicked calls it for the buy
 * and upgrade tabs. The third tab leaves the current page in place and goes to OffersPanel.
 */
#include "shop/TabBar.h"

#include "common/NodeCreation.h"
#include "shop/OffersPanel.h"
#include "shop/BuyLayer.h"
#include "progress/DDConfig.h"
#include "common/GameRes.h"
#include "shop/MoreLayer.h"
#include "ui/TabButton.h"
#include "shop/UpdateLayer.h"

#include "platform/core/Log.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

TabBar* TabBar::create()
{
    return initAndAutorelease(new TabBar(), &TabBar::init);
}

TabBar::~TabBar()
{
    // Gives back the references init took with retain. Slots can still be null, because init may
    // return before it has filled them.
    for (ShopPage*& page : mPages) {
        if (page) {
            page->release();
            page = nullptr;
        }
    }
}

bool TabBar::init()
{
    if (!plat::Node::init()) {
        return false;
    }
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    plat::Texture2D* placeHolder = cache->addImage("tab_place_holder.png");
    for (int i = 0; i < kTabCount; ++i) {
        TabButton* tab = TabButton::createTabButton(placeHolder, placeHolder, i, false);
        if (!tab) {
            return false;
        }
        tab->setAnchorPoint({ 0, 0 });
        // The tabs start at x 28.5, 169.5 and 310.5.
        tab->setPosition({ kFirstTabX + static_cast<float>(i) * kTabWidth, kTabY });
        tab->setTabOnClickListener(this, &TabBar::tabClicked);
        addChild(tab);
        mTabs[static_cast<size_t>(i)] = tab;
    }

    ShopPage* pages[kTabCount] = { BuyLayer::create(), UpdateLayer::create(), MoreLayer::create() };
    for (int i = 0; i < kTabCount; ++i) {
        if (!pages[i]) {
            return false;
        }
        addChild(pages[i]);
        // The bar's own reference, on top of the one held as parent, is what the destructor
        // releases. Without it that release would be one too many.
        pages[i]->retain();
        mPages[static_cast<size_t>(i)] = pages[i];
    }

    const char* strips[kTabCount] = { IMG_buy_tab, IMG_update_tab, IMG_more_tab };
    for (int i = 0; i < kTabCount; ++i) {
        plat::Sprite* strip = plat::Sprite::createWithTexture(cache->addImage(strips[i]));
        if (!strip) {
            // An empty sprite fills the slot when the image is missing, so the lines below need no
            // null check and the tab still works.
            strip = plat::Sprite::create();
        }
        strip->setAnchorPoint({ 0, 0 });
        // All three strips lie at the first tab's position; only their visibility tells which tab
        // is current.
        strip->setPosition({ kFirstTabX, kTabY });
        strip->setVisible(false);
        addChild(strip);
        mTabImages[static_cast<size_t>(i)] = strip;
    }
    // Comes last because it acts on the filled arrays and skips null slots. Called earlier, it
    // would leave pages added later visible and in place.
    setCurrIndex(kBuyPage);
    return true;
}

// An index outside 0 to 2 is stored as it is and matches no slot, so no tab is selected and no
// page or strip shows.
void TabBar::setCurrIndex(int index)
{
    mCurrIndex = index;
    for (size_t i = 0; i < kTabCount; ++i) {
        bool current = static_cast<int>(i) == index;
        if (mTabs[i]) {
            mTabs[i]->setSelected(current);
        }
        if (mPages[i]) {
            mPages[i]->setVisible(current);
            mPages[i]->setPosition({ current ? 0 : kHiddenPageX, 0 });
        }
        if (mTabImages[i]) {
            mTabImages[i]->setVisible(current);
        }
    }
}

void TabBar::tabClicked(plat::Node* node)
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    auto* tab = dynamic_cast<TabButton*>(node);
    if (!tab) {
        plat::logAssert("Classes/TabBar", "tabClicked", __LINE__);
        return;
    }
    // The index is the one init gave the tab, which is also the number of its page.
    int index = tab->getTabIndex();
    if (index == kBuyPage || index == kUpgradePage) {
        setCurrIndex(index);
    } else if (index == kMorePage) {
        // The offers come from the app, or a panel says there are none; the page shown
        // stays as it is.
        OffersPanel::showOffers(nullptr);
    }
}

TabButton* TabBar::getTab(int index) const
{
    return index >= 0 && index < kTabCount ? mTabs[static_cast<size_t>(index)] : nullptr;
}

// Gives nullptr for an index out of range and for a slot not filled, so callers have to check the
// result.
ShopPage* TabBar::getPage(int index) const
{
    return index >= 0 && index < kTabCount ? mPages[static_cast<size_t>(index)] : nullptr;
}
