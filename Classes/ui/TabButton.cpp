/*
 * Keeps a tab's selected flag and its texture in step, and tells the listener when a touch selects
 * the tab.
 */
#include "ui/TabButton.h"

#include "common/NodeCreation.h"

TabButton* TabButton::createTabButton(plat::Texture2D* selectedTexture, plat::Texture2D* normalTexture,
    int tabIndex, bool selected)
{
    return initAndAutorelease(new TabButton(), [=](TabButton* tab) {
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

void TabButton::toggle()
{
    setSelected(!mSelected);
}

void TabButton::setSelected(bool selected)
{
    mSelected = selected;
    setTexture(selected ? mSelectedTexture.get() : mNormalTexture.get());
}

void TabButton::releasedOnButton()
{
    // A release on the tab already selected does nothing, so the handler is not run again for it.
    if (mSelected) {
        return;
    }
    // Selected before the call, so the handler already finds isSelected() true.
    setSelected(true);
    if (mTarget && mClickNodeHandler) {
        (mTarget->*mClickNodeHandler)(this);
    }
}
