#pragma once

#include "ui/ButtonSprite.h"

// A button whose pressed look is a lowered opacity. Without a receiver it does not even
// claim touches, so they reach whatever lies beneath it.
class TransparentButton : public plat::Sprite, public plat::TouchDelegate, public ClickListener {
public:
    static TransparentButton* createTransparentButton(plat::Texture2D* texture, uint8_t pressedOpacity);

    void cancelTargetTouch();
    void resumeTargetTouch();
    void clicked() { callListener(this); }

    uint8_t getPressedOpacity() const { return mPressedOpacity; }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(plat::Touch* touch) override;
    void touchEnded(plat::Touch* touch) override;
    void touchCancelled(plat::Touch* touch) override;

protected:
    TransparentButton() = default;
    bool initTransparentButton(plat::Texture2D* texture, uint8_t pressedOpacity);

    plat::RefPtr<plat::Texture2D> mTexture;
    uint8_t mPressedOpacity = 255;
};
