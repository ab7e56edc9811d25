#include "ui/TransparentToggleButton.h"

#include "platform/core/TouchDispatcher.h"

TransparentToggleButton* TransparentToggleButton::createTransparentToggleButton(plat::Texture2D* onTexture,
    plat::Texture2D* offTexture, bool on, uint8_t pressedOpacity)
{
    auto* button = new TransparentToggleButton();
    plat::Texture2D* shown = on ? onTexture : offTexture;
    if (shown && button->initWithTexture(shown)) {
        button->mOnTexture = onTexture;
        button->mOffTexture = offTexture;
        button->mOn = on;
        button->mPressedOpacity = pressedOpacity;
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

void TransparentToggleButton::setOnClickListener(plat::Ref* target, ClickHandler handler)
{
    mTarget = target;
    mClickHandler = handler;
}

void TransparentToggleButton::onEnter()
{
    plat::Sprite::onEnter();
    plat::TouchDispatcher::getInstance()->addTargetedDelegate(this, kButtonTouchPriority, true);
}

void TransparentToggleButton::onExit()
{
    plat::TouchDispatcher::getInstance()->removeDelegate(this);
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
        mOn = !mOn;
        setTexture(mOn ? mOnTexture.get() : mOffTexture.get());
        if (mTarget && mClickHandler) {
            (mTarget->*mClickHandler)();
        }
    }
    setOpacity(255);
}

void TransparentToggleButton::touchCancelled(plat::Touch*)
{
    setOpacity(255);
}
