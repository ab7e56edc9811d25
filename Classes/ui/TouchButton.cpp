/*
 * Carries a button from touch to action: entering the stage registers it with the dispatcher,
 * touchBegan decides whether it claims the touch, and touchEnded runs the subclass's action if the
 * finger is still on it.
 */
#include "ui/TouchButton.h"

#include "platform/core/TouchDispatcher.h"

bool isTouchOnButton(const plat::Node* button, const plat::Touch* touch)
{
    if (!button->isVisible()) {
        return false;
    }
    plat::Point location = touch->getLocation();
    // boundingBox is in the parent's space, so the touch is brought there first; without a parent
    // the location is used as it is.
    if (const plat::Node* parent = button->getParent()) {
        location = parent->convertToNodeSpace(location);
    }
    return button->boundingBox().containsPoint(location);
}

void registerButtonTouch(plat::TouchDelegate* button)
{
    plat::TouchDispatcher::getInstance()->addTargetedDelegate(button, kButtonTouchPriority, true);
}

void unregisterButtonTouch(plat::TouchDelegate* button)
{
    plat::TouchDispatcher::getInstance()->removeDelegate(button);
}

bool initTwoStateSprite(plat::Sprite* button, plat::Texture2D* first, plat::Texture2D* second, bool showFirst)
{
    plat::Texture2D* shown = showFirst ? first : second;
    // Only the texture shown at the start is checked; a missing one for the other state does not
    // fail here.
    return shown && button->initWithTexture(shown);
}

void TouchButton::cancelTargetTouch()
{
    unregisterButtonTouch(this);
}

void TouchButton::resumeTargetTouch()
{
    registerButtonTouch(this);
}

void TouchButton::onEnter()
{
    plat::Sprite::onEnter();
    resumeTargetTouch();
}

void TouchButton::onExit()
{
    cancelTargetTouch();
    plat::Sprite::onExit();
}

bool TouchButton::touchBegan(plat::Touch* touch)
{
    if (!takesTouches() || !isTouchOnButton(this, touch)) {
        return false;
    }
    showPressed();
    return true;
}

void TouchButton::touchEnded(plat::Touch* touch)
{
    if (isTouchOnButton(this, touch)) {
        releasedOnButton();
    }
    // Outside the if, so a finger lifted elsewhere also ends the pressed look.
    showReleased();
}

void TouchButton::touchCancelled(plat::Touch*)
{
    showReleased();
}
