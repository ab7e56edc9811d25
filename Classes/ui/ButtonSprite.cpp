/*
 * Decides whether a touch lies on a button and turns it into a click, and holds the touch
 * registration and two-state setup that the other button classes share. A button listens from
 * onEnter to onExit; in between, touchBegan claims a touch, touchEnded clicks if the finger is
 * still on the button, and touchCancelled only puts the normal look back.
 */
#include "ui/ButtonSprite.h"

#include "common/NodeCreation.h"
#include "platform/core/Actions.h"
#include "platform/core/TouchDispatcher.h"

bool isTouchOnButton(const plat::Node* button, const plat::Touch* touch)
{
    if (!button->isVisible()) {
        return false;
    }
    plat::Point location = touch->getLocation();
    if (const plat::Node* parent = button->getParent()) {
        // The bounding box is in the parent's space, so the touch has to be converted to match.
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
    return shown && button->initWithTexture(shown);
}

ButtonSprite* ButtonSprite::createButtonSprite(plat::Texture2D* texture)
{
    return createButtonSprite(texture, nullptr);
}

ButtonSprite* ButtonSprite::createButtonSprite(plat::Texture2D* normal, plat::Texture2D* pressed)
{
    return initAndAutorelease(new ButtonSprite(), &ButtonSprite::initButton, normal, pressed);
}

bool ButtonSprite::initButton(plat::Texture2D* normal, plat::Texture2D* pressed)
{
    if (!normal || !initWithTexture(normal)) {
        return false;
    }
    // The pressed texture alone picks the style: with one it is 2, without it 1.
    mPressStyle = pressed ? 2 : 1;
    mNormalTexture = normal;
    mPressedTexture = pressed;
    return true;
}

void ButtonSprite::cancelTargetTouch()
{
    unregisterButtonTouch(this);
}

void ButtonSprite::resumeTargetTouch()
{
    registerButtonTouch(this);
}

void ButtonSprite::onEnter()
{
    plat::Sprite::onEnter();
    resumeTargetTouch();
}

void ButtonSprite::onExit()
{
    cancelTargetTouch();
    plat::Sprite::onExit();
}

bool ButtonSprite::touchBegan(plat::Touch* touch)
{
    if (!isTouchOnButton(this, touch)) {
        return false;
    }
    if (mPressStyle == 2) {
        setTexture(mPressedTexture.get());
    }
    return true;
}

void ButtonSprite::touchEnded(plat::Touch* touch)
{
    if (isTouchOnButton(this, touch) && hasListener()) {
        if (mPressStyle == 1) {
            // The click waits for both scale steps, about 0.12 seconds after the release.
            // clicked() looks up the listener only then, so one cancelled during the pulse is not
            // called.
            runAction(plat::Sequence::create({
                plat::ScaleTo::create(0.06f, 1.2f),
                plat::ScaleTo::create(0.06f, 1.0f),
                plat::CallFunc::create([this] { clicked(); }),
            }));
        } else {
            clicked();
        }
    }
    // Outside the hit test, so a finger lifted off the button also restores the normal look.
    if (mPressStyle == 2) {
        setTexture(mNormalTexture.get());
    }
}

void ButtonSprite::touchCancelled(plat::Touch*)
{
    if (mPressStyle == 2) {
        setTexture(mNormalTexture.get());
    }
}
