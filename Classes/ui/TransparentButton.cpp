/*
 * Sets up a one-texture button that fails to initialise without its texture, and passes a release
 * on to the listener.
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

void TransparentButton::releasedOnButton()
{
    // A receiver alone is enough to claim touches, so a handler may still be missing at this
    // point.
    if (hasListener()) {
        clicked();
    }
}
