/*
 * Implements a switch that changes state when a touch both begins and ends on it. The new state
 * and its texture are set before the listener is told.
 */
#include "ui/ToggleButton.h"

#include "common/NodeCreation.h"

ToggleButton* ToggleButton::createToggleButton(plat::Texture2D* onTexture, plat::Texture2D* offTexture, bool on)
{
    return initAndAutorelease(new ToggleButton(), [=](ToggleButton* button) {
        // Only the texture for the starting state is checked here; the other one is needed from
        // the first flip on.
        if (!initTwoStateSprite(button, onTexture, offTexture, on)) {
            return false;
        }
        button->mOnTexture = onTexture;
        button->mOffTexture = offTexture;
        button->mOn = on;
        return true;
    });
}

void ToggleButton::setOnClickListener(plat::Ref* target, ClickHandler handler)
{
    mTarget = target;
    mClickHandler = handler;
}

void ToggleButton::onEnter()
{
    plat::Sprite::onEnter();
    registerButtonTouch(this);
}

void ToggleButton::onExit()
{
    unregisterButtonTouch(this);
    plat::Sprite::onExit();
}

bool ToggleButton::touchBegan(plat::Touch* touch)
{
    return isTouchOnButton(this, touch);
}

void ToggleButton::touchEnded(plat::Touch* touch)
{
    if (!isTouchOnButton(this, touch)) {
        return;
    }
    // Flipped before the handler, which gets no argument and can read the new state from isOn().
    mOn = !mOn;
    setTexture(mOn ? mOnTexture.get() : mOffTexture.get());
    if (mTarget && mClickHandler) {
        (mTarget->*mClickHandler)();
    }
}
