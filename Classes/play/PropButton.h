#pragma once

#include "ui/TransparentButton.h"

// A prop button of the HUD: a transparent button that knows which prop it fires
// (0 back, 1 pause, 2 magic, 3 lightning, 4 fog, 5 fire).
class PropButton : public TransparentButton {
public:
    static PropButton* createPropButton(plat::Texture2D* texture, uint8_t pressedOpacity);

    virtual int getPropIndex() const { return mPropIndex; }
    virtual void setPropIndex(int index) { mPropIndex = index; }

protected:
    PropButton() = default;

    int mPropIndex = 0;
};
