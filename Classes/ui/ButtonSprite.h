#pragma once

#include "platform/core/Sprite.h"
#include "platform/core/Touch.h"

#include <type_traits>

// A listener is a receiver and one of its member functions. The receiver is not
// retained: it is the screen that owns the button, and it outlives the button.
using ClickHandler = void (plat::Ref::*)();
using ClickNodeHandler = void (plat::Ref::*)(plat::Node*);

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

// The receiver and handlers of a clickable button, shared by the buttons that offer
// both handler shapes.
class ClickListener {
public:
    // Each stores the handler of its own shape and leaves the other one as it is.
    void setOnClickListener(plat::Ref* target, ClickHandler handler)
    {
        mTarget = target;
        mClickHandler = handler;
    }
    void setOnClickListener(plat::Ref* target, ClickNodeHandler handler)
    {
        mTarget = target;
        mClickNodeHandler = handler;
    }
    template <class T, class U>
    void setOnClickListener(T* target, void (U::*handler)())
    {
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<plat::Ref, U>);
        setOnClickListener(static_cast<plat::Ref*>(target), static_cast<ClickHandler>(handler));
    }
    template <class T, class U>
    void setOnClickListener(T* target, void (U::*handler)(plat::Node*))
    {
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<plat::Ref, U>);
        setOnClickListener(static_cast<plat::Ref*>(target), static_cast<ClickNodeHandler>(handler));
    }
    void cancelClickListener()
    {
        mTarget = nullptr;
        mClickHandler = nullptr;
        mClickNodeHandler = nullptr;
    }
    bool hasListener() const { return mTarget && (mClickHandler || mClickNodeHandler); }

protected:
    // The plain handler when set (and only it), otherwise the node handler with the button.
    void callListener(plat::Node* button);

    plat::Ref* mTarget = nullptr;
    ClickHandler mClickHandler = nullptr;
    ClickNodeHandler mClickNodeHandler = nullptr;
};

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
