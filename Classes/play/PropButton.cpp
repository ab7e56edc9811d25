/*
 * Sorts each press by whether a listener is set: with one the base button handles it, without one
 * it is held and dropped.
 */
#include "play/PropButton.h"

#include "common/NodeCreation.h"

PropButton* PropButton::createPropButton(plat::Texture2D* texture, uint8_t pressedOpacity)
{
    return initAndAutorelease(new PropButton(), &PropButton::initTransparentButton, texture, pressedOpacity);
}

bool PropButton::touchBegan(plat::Touch* touch)
{
    // Cleared at every press, so a flag left over from a touch that never ended here cannot
    // swallow the next valid one.
    mPressedCooling = false;
    if (hasListener()) {
        return TransparentButton::touchBegan(touch);
    }
    mPressedCooling = isTouchOnButton(this, touch);
    return mPressedCooling;
}

void PropButton::touchEnded(plat::Touch* touch)
{
    if (mPressedCooling) {
        mPressedCooling = false;
        return;
    }
    TransparentButton::touchEnded(touch);
}
