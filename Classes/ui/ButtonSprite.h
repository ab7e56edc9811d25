#pragma once

#include "ui/TouchButton.h"

// A sprite button. Style 1 pulses its scale and then clicks; style 2 shows a second
// texture while pressed and clicks at once on release.
class ButtonSprite : public TouchButton {
public:
    static ButtonSprite* createButtonSprite(plat::Texture2D* texture);
    static ButtonSprite* createButtonSprite(plat::Texture2D* normal, plat::Texture2D* pressed);

    int getPressStyle() const { return mPressStyle; }

protected:
    ButtonSprite() = default;
    bool initButton(plat::Texture2D* normal, plat::Texture2D* pressed);

    void showPressed() override;
    void showReleased() override;
    void releasedOnButton() override;

    int mPressStyle = 1;
    // Held, so the look not shown stays alive too.
    plat::RefPtr<plat::Texture2D> mNormalTexture;
    plat::RefPtr<plat::Texture2D> mPressedTexture;
};
