#pragma once

#include "ui/ToggleButton.h"

// A two-state switch (the menu's music and sound) that dims while pressed.
class TransparentToggleButton : public ToggleButton {
public:
    static TransparentToggleButton* createTransparentToggleButton(plat::Texture2D* onTexture,
        plat::Texture2D* offTexture, bool on, uint8_t pressedOpacity);

protected:
    TransparentToggleButton() = default;

    void showPressed() override { setOpacity(mPressedOpacity); }
    void showReleased() override { setOpacity(255); }

    uint8_t mPressedOpacity = 147;
};
