#pragma once

#include "platform/core/Sprite.h"
#include "platform/core/Touch.h"
#include "ui/ClickListener.h"

// Buttons take touches before everything else in the game (the shooter comes next at −127).
inline constexpr int kButtonTouchPriority = -128;

// The hit test every button makes on touch begin and end: the touch in the parent's
// space inside the button's box (position, anchor and scale count), and the button's
// own visibility. Ancestors' visibility and table-view clipping are not looked at.
bool isTouchOnButton(const plat::Node* button, const plat::Touch* touch);

// Every button of the family takes its touches the same way: registered with the touch
// dispatcher, targeted and swallowing at kButtonTouchPriority, while it is on the stage
// (or until it is made deaf). A second registration of a registered button changes
// nothing.
void registerButtonTouch(plat::TouchDelegate* button);
void unregisterButtonTouch(plat::TouchDelegate* button);

// The two-state buttons (toggles and tabs) start out showing `first` when `showFirst`,
// `second` otherwise; false when that texture is missing or the sprite cannot take it.
bool initTwoStateSprite(
    plat::Sprite* button, plat::Texture2D* first, plat::Texture2D* second, bool showFirst);

// A sprite that handles its own touches. Style 1 pulses its scale and then clicks;
// style 2 shows a second texture while pressed and clicks at once on release.
class ButtonSprite : public plat::Sprite, public plat::TouchDelegate, public ClickListener {
public:
    static ButtonSprite* createButtonSprite(plat::Texture2D* texture);
    static ButtonSprite* createButtonSprite(plat::Texture2D* normal, plat::Texture2D* pressed);

    void cancelTargetTouch();
    void resumeTargetTouch();
    void clicked() { callListener(this); }

    int getPressStyle() const { return mPressStyle; }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(plat::Touch* touch) override;
    void touchEnded(plat::Touch* touch) override;
    void touchCancelled(plat::Touch* touch) override;

protected:
    ButtonSprite() = default;
    bool initButton(plat::Texture2D* normal, plat::Texture2D* pressed);

    int mPressStyle = 1;
    // Held, so the look not shown stays alive too.
    plat::RefPtr<plat::Texture2D> mNormalTexture;
    plat::RefPtr<plat::Texture2D> mPressedTexture;
};
