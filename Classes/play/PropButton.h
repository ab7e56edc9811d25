#pragma once

#include "ui/TransparentButton.h"

// A prop button of the HUD: a transparent button that knows which prop it fires
// (its PropIndex).
class PropButton : public TransparentButton {
public:
    static PropButton* createPropButton(plat::Texture2D* texture, uint8_t pressedOpacity);

    virtual int getPropIndex() const { return mPropIndex; }
    virtual void setPropIndex(int index) { mPropIndex = index; }

    // A button cooling down (its listener cancelled) still keeps a touch on it, and does
    // nothing with it: let through, the touch would turn the shooter beneath and fire.
    // A press begun in the cooldown stays nothing even when the cooldown ends before
    // the finger lifts.
    bool touchBegan(plat::Touch* touch) override;
    void touchEnded(plat::Touch* touch) override;

protected:
    PropButton() = default;

    int mPropIndex = 0;
    bool mPressedCooling = false;
};
