/*
 * Swaps between two held textures on each release, then tells the listener.
 */
#include "ui/ToggleButton.h"

#include "common/NodeCreation.h"

ToggleButton* ToggleButton::createToggleButton(plat::Texture2D* onTexture, plat::Texture2D* offTexture, bool on)
{
    return initAndAutorelease(new ToggleButton(), &ToggleButton::initToggle, onTexture, offTexture, on);
}

bool ToggleButton::initToggle(plat::Texture2D* onTexture, plat::Texture2D* offTexture, bool on)
{
    if (!initTwoStateSprite(this, onTexture, offTexture, on)) {
        return false;
    }
    mOnTexture = onTexture;
    mOffTexture = offTexture;
    mOn = on;
    return true;
}

void ToggleButton::releasedOnButton()
{
    // The flip and the new texture come before the call, so a handler that asks isOn() gets the
    // new state: from off, it reads true.
    mOn = !mOn;
    setTexture(mOn ? mOnTexture.get() : mOffTexture.get());
    if (mTarget && mClickHandler) {
        (mTarget->*mClickHandler)();
    }
}
