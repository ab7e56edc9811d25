#include "ui/TransparentButton.h"

#include "platform/core/TouchDispatcher.h"

TransparentButton* TransparentButton::createTransparentButton(plat::Texture2D* texture, uint8_t pressedOpacity)
{
    auto* button = new TransparentButton();
    if (button->initTransparentButton(texture, pressedOpacity)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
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
    plat::TouchDispatcher::getInstance()->removeDelegate(this);
}

void TransparentButton::resumeTargetTouch()
{
    plat::TouchDispatcher::getInstance()->addTargetedDelegate(this, kButtonTouchPriority, true);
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
    setOpacity(255);
}

void TransparentButton::touchCancelled(plat::Touch*)
{
    setOpacity(255);
}
