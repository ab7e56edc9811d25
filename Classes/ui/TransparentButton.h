#pragma once

#include "ui/TouchButton.h"

// A button whose pressed look is a lowered opacity. Without a receiver it does not even
// claim touches, so they reach whatever lies beneath it.
class TransparentButton : public TouchButton {
public:
    static TransparentButton* createTransparentButton(plat::Texture2D* texture, uint8_t pressedOpacity);

    uint8_t getPressedOpacity() const { return mPressedOpacity; }

protected:
    TransparentButton() = default;
    bool initTransparentButton(plat::Texture2D* texture, uint8_t pressedOpacity);

    bool takesTouches() const override { return mTarget != nullptr; }
    void showPressed() override { setOpacity(mPressedOpacity); }
    void showReleased() override { setOpacity(255); }
    void releasedOnButton() override;

    plat::RefPtr<plat::Texture2D> mTexture;
    uint8_t mPressedOpacity = 255;
};
