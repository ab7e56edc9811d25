/*
 * Implements a button that dims while held and clicks on a release over it. Opacity is lowered
 * only for a claimed touch and returns to full when that touch ends or is cancelled.
 */
#include "ui/TransparentButton.h"

#include "common/NodeCreation.h"

TransparentButton* TransparentButton::createTransparentButton(plat::Texture2D* texture, uint8_t pressedOpacity)
{
    return initAndAutorelease(
        new TransparentButton(), &TransparentButton::initTransparentButton, texture, pressedOpacity);
}

bool TransparentButton::initTransparentButton(plat::Texture2D* texture, uint8_t pressedOpacity)
{
    if (!texture || !initWithTexture(texture)) {
        return false;
    }
    mTexture = texture;
    mPressedOpacity = pressedOpacity;
    return true;
}

void TransparentButton::cancelTargetTouch()
{
    unregisterButtonTouch(this);
}

void TransparentButton::resumeTargetTouch()
{
    registerButtonTouch(this);
}

void TransparentButton::onEnter()
{
    plat::Sprite::onEnter();
    resumeTargetTouch();
}

void TransparentButton::onExit()
{
    cancelTargetTouch();
    plat::Sprite::onExit();
}

bool TransparentButton::touchBegan(plat::Touch* touch)
{
    // Only the receiver is checked here. With a receiver but no handler the button still dims and
    // claims the touch, and touchEnded then makes no click.
    if (!mTarget || !isTouchOnButton(this, touch)) {
        return false;
    }
    setOpacity(mPressedOpacity);
    return true;
}

void TransparentButton::touchEnded(plat::Touch* touch)
{
    if (isTouchOnButton(this, touch) && hasListener()) {
        clicked();
    }
    // Also reached when the finger was lifted elsewhere.
    setOpacity(255);
}

void TransparentButton::touchCancelled(plat::Touch*)
{
    setOpacity(255);
}
