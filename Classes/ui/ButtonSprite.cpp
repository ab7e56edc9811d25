/*
 * Turns a release on the button into a click in one of two styles, settled at creation by whether
 * a pressed texture is given. With one texture, the sprite pulses and the click follows; with two,
 * the textures swap during the touch and the click comes at once.
 */
#include "ui/ButtonSprite.h"

#include "common/NodeCreation.h"
#include "platform/core/Actions.h"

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
    // A null normal texture makes creation fail, while a null pressed texture merely selects style
    // 1.
    if (!normal || !initWithTexture(normal)) {
        return false;
    }
    mPressStyle = pressed ? 2 : 1;
    mNormalTexture = normal;
    mPressedTexture = pressed;
    return true;
}

void ButtonSprite::showPressed()
{
    if (mPressStyle == 2) {
        setTexture(mPressedTexture.get());
    }
}

void ButtonSprite::showReleased()
{
    if (mPressStyle == 2) {
        setTexture(mNormalTexture.get());
    }
}

void ButtonSprite::releasedOnButton()
{
    // Without a listener there is no pulse either, so the button does not seem to respond.
    if (!hasListener()) {
        return;
    }
    if (mPressStyle == 1) {
        // The click is the last step of the sequence, so the listener runs about 0.12 s after the
        // release.
        runAction(plat::Sequence::create({
            plat::ScaleTo::create(0.06f, 1.2f),
            plat::ScaleTo::create(0.06f, 1.0f),
            plat::CallFunc::create([this] { clicked(); }),
        }));
    } else {
        clicked();
    }
}
