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
