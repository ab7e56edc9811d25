/*
 * Builds a toggle with the inherited two-state setup and adds a pressed opacity to it.
 */
#include "ui/TransparentToggleButton.h"

#include "common/NodeCreation.h"

TransparentToggleButton* TransparentToggleButton::createTransparentToggleButton(plat::Texture2D* onTexture,
    plat::Texture2D* offTexture, bool on, uint8_t pressedOpacity)
{
    return initAndAutorelease(new TransparentToggleButton(), [=](TransparentToggleButton* button) {
        if (!button->initToggle(onTexture, offTexture, on)) {
            return false;
        }
        // Replaces the default of 147, and is read only when a press begins.
        button->mPressedOpacity = pressedOpacity;
        return true;
    });
}
