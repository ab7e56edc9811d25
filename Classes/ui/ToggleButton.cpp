#include "ui/ToggleButton.h"

#include "platform/core/TouchDispatcher.h"

ToggleButton* ToggleButton::createToggleButton(plat::Texture2D* onTexture, plat::Texture2D* offTexture, bool on)
{
    auto* button = new ToggleButton();
    plat::Texture2D* shown = on ? onTexture : offTexture;
    if (shown && button->initWithTexture(shown)) {
        button->mOnTexture = onTexture;
        button->mOffTexture = offTexture;
        button->mOn = on;
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

void ToggleButton::setOnClickListener(plat::Ref* target, ClickHandler handler)
{
    mTarget = target;
    mClickHandler = handler;
}

void ToggleButton::onEnter()
{
    plat::Sprite::onEnter();
    plat::TouchDispatcher::getInstance()->addTargetedDelegate(this, kButtonTouchPriority, true);
}

void ToggleButton::onExit()
{
    plat::TouchDispatcher::getInstance()->removeDelegate(this);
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
    mOn = !mOn;
    setTexture(mOn ? mOnTexture.get() : mOffTexture.get());
    if (mTarget && mClickHandler) {
        (mTarget->*mClickHandler)();
    }
}
