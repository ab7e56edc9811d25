/*
 * Implements a tab that a release can select but not deselect. Creation stores the index and both
 * textures, setSelected switches between them, and touchEnded selects the tab before handing it to
 * the listener.
 */
#include "ui/TabButton.h"

#include "common/NodeCreation.h"

TabButton* TabButton::createTabButton(plat::Texture2D* selectedTexture, plat::Texture2D* normalTexture,
    int tabIndex, bool selected)
{
    return initAndAutorelease(new TabButton(), [=](TabButton* tab) {
        // Runs first, so a missing starting texture makes creation fail before any field is set.
        if (!initTwoStateSprite(tab, selectedTexture, normalTexture, selected)) {
            return false;
        }
        tab->mSelected = selected;
        tab->mSelectedTexture = selectedTexture;
        tab->mNormalTexture = normalTexture;
        tab->mTabIndex = tabIndex;
        return true;
    });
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
    registerButtonTouch(this);
}

void TabButton::onExit()
{
    unregisterButtonTouch(this);
    plat::Sprite::onExit();
}

bool TabButton::touchBegan(plat::Touch* touch)
{
    return isTouchOnButton(this, touch);
}

void TabButton::touchEnded(plat::Touch* touch)
{
    // A tab already selected ignores the release, so its handler does not run again.
    if (mSelected || !isTouchOnButton(this, touch)) {
        return;
    }
    // Done before the handler, which therefore finds the tab already selected and may change that
    // through setSelected.
    setSelected(true);
    if (mTarget && mClickNodeHandler) {
        (mTarget->*mClickNodeHandler)(this);
    }
}
