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

// What every button of the family does with a touch: it claims one that begins on it
// (and swallows it), shows its pressed look, and when the finger lifts on it again does
// what that kind of button does; lifted elsewhere or cancelled, it only takes the pressed
// look back. Moves are ignored: a finger that slides off keeps the pressed look.
class TouchButton : public plat::Sprite, public plat::TouchDelegate, public ClickListener {
public:
    // Deaf while another layer lies over the button, and hearing again.
    void cancelTargetTouch();
    void resumeTargetTouch();
    void clicked() { callListener(this); }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(plat::Touch* touch) override;
    void touchEnded(plat::Touch* touch) override;
    void touchCancelled(plat::Touch* touch) override;

protected:
    TouchButton() = default;

    // Whether the button claims a touch on it at all.
    virtual bool takesTouches() const { return true; }
    virtual void showPressed() { }
    virtual void showReleased() { }
    // The finger lifted on the button; the pressed look goes after this.
    virtual void releasedOnButton() = 0;
};
