#include "play/PropButton.h"

PropButton* PropButton::createPropButton(plat::Texture2D* texture, uint8_t pressedOpacity)
{
    auto* button = new PropButton();
    if (button->initTransparentButton(texture, pressedOpacity)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool PropButton::touchBegan(plat::Touch* touch)
{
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
