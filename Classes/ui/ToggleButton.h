#pragma once

#include "ui/TouchButton.h"

// A two-state button with a texture for each state; every release on it flips the state
// and then calls the plain handler, which reads the new state from its own setting.
class ToggleButton : public TouchButton {
public:
    static ToggleButton* createToggleButton(plat::Texture2D* onTexture, plat::Texture2D* offTexture, bool on);

    bool isOn() const { return mOn; }

protected:
    ToggleButton() = default;
    bool initToggle(plat::Texture2D* onTexture, plat::Texture2D* offTexture, bool on);

    void releasedOnButton() override;

    plat::RefPtr<plat::Texture2D> mOnTexture;
    plat::RefPtr<plat::Texture2D> mOffTexture;
    bool mOn = false;
};
