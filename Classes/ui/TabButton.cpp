#include "ui/TabButton.h"

#include "platform/core/TouchDispatcher.h"

TabButton* TabButton::createTabButton(plat::Texture2D* selectedTexture, plat::Texture2D* normalTexture,
    int tabIndex, bool selected)
{
    auto* tab = new TabButton();
    plat::Texture2D* shown = selected ? selectedTexture : normalTexture;
    if (shown && tab->initWithTexture(shown)) {
        tab->mSelected = selected;
        tab->mSelectedTexture = selectedTexture;
        tab->mNormalTexture = normalTexture;
        tab->mTabIndex = tabIndex;
        tab->autorelease();
        return tab;
    }
    delete tab;
    return nullptr;
}

void TabButton::setTabOnClickListener(plat::Ref* target, ClickNodeHandler handler)
{
    mTarget = target;
    mClickNodeHandler = handler;
}

void TabButton::toggle()
{
    setSelected(!mSelected);
}

void TabButton::setSelected(bool selected)
{
    mSelected = selected;
    setTexture(selected ? mSelectedTexture.get() : mNormalTexture.get());
}

void TabButton::onEnter()
{
    plat::Sprite::onEnter();
    plat::TouchDispatcher::getInstance()->addTargetedDelegate(this, kButtonTouchPriority, true);
}

void TabButton::onExit()
{
    plat::TouchDispatcher::getInstance()->removeDelegate(this);
    plat::Sprite::onExit();
}

bool TabButton::touchBegan(plat::Touch* touch)
{
    return isTouchOnButton(this, touch);
}

void TabButton::touchEnded(plat::Touch* touch)
{
    if (mSelected || !isTouchOnButton(this, touch)) {
        return;
    }
    setSelected(true);
    if (mTarget && mClickNodeHandler) {
        (mTarget->*mClickNodeHandler)(this);
    }
}
