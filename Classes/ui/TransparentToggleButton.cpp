/*
 * Implements a switch that dims on touch and flips on release. touchBegan lowers the opacity,
 * touchEnded changes the state and texture and tells the listener, and both ways a touch can
 * finish bring the opacity back to full.
 */
#include "ui/TransparentToggleButton.h"

#include "common/NodeCreation.h"

TransparentToggleButton* TransparentToggleButton::createTransparentToggleButton(plat::Texture2D* onTexture,
    plat::Texture2D* offTexture, bool on, uint8_t pressedOpacity)
{
    return initAndAutorelease(new TransparentToggleButton(), [=](TransparentToggleButton* button) {
        // Fails when the texture for the starting state is missing, leaving the fields at their
        // defaults.
        if (!initTwoStateSprite(button, onTexture, offTexture, on)) {
            return false;
        }
        button->mOnTexture = onTexture;
        button->mOffTexture = offTexture;
        button->mOn = on;
        button->mPressedOpacity = pressedOpacity;
        return true;
    });
}

void TransparentToggleButton::setOnClickListener(plat::Ref* target, ClickHandler handler)
{
    mTarget = target;
    mClickHandler = handler;
}

void TransparentToggleButton::onEnter()
{
    plat::Sprite::onEnter();
    registerButtonTouch(this);
}

void TransparentToggleButton::onExit()
{
    unregisterButtonTouch(this);
    plat::Sprite::onExit();
}

bool TransparentToggleButton::touchBegan(plat::Touch* touch)
{
    if (!isTouchOnButton(this, touch)) {
        return false;
    }
    setOpacity(mPressedOpacity);
    return true;
}

void TransparentToggleButton::touchEnded(plat::Touch* touch)
{
    if (isTouchOnButton(this, touch)) {
        // The state changes first, so the texture choice and the handler both work with the new
        // value.
        mOn = !mOn;
        setTexture(mOn ? mOnTexture.get() : mOffTexture.get());
        if (mTarget && mClickHandler) {
            (mTarget->*mClickHandler)();
        }
    }
    // Outside the hit test: a release off the button keeps the state but still ends the dimming.
    setOpacity(255);
}

void TransparentToggleButton::touchCancelled(plat::Touch*)
{
    setOpacity(255);
}
