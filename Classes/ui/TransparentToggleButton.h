/*
 * Declares a switch with a texture for each state and an adjustable pressed opacity. Its handler
 * takes no arguments, so a receiver reads the outcome from isOn().
 */
#pragma once

#include "ui/ButtonSprite.h"

// A two-state switch (the menu's music and sound) that dims while pressed.
class TransparentToggleButton : public plat::Sprite, public plat::TouchDelegate {
public:
    static TransparentToggleButton* createTransparentToggleButton(plat::Texture2D* onTexture,
        plat::Texture2D* offTexture, bool on, uint8_t pressedOpacity);

    void setOnClickListener(plat::Ref* target, ClickHandler handler);
    template <class T, class U>
    void setOnClickListener(T* target, void (U::*handler)())
    {
        // Both conditions make the casts to Ref below valid: T must be or derive from the
        // handler's class, which must itself derive from Ref.
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<plat::Ref, U>);
        setOnClickListener(static_cast<plat::Ref*>(target), static_cast<ClickHandler>(handler));
    }
    bool isOn() const { return mOn; }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(plat::Touch* touch) override;
    void touchEnded(plat::Touch* touch) override;
    void touchCancelled(plat::Touch* touch) override;

protected:
    TransparentToggleButton() = default;

    plat::RefPtr<plat::Texture2D> mOnTexture;
    plat::RefPtr<plat::Texture2D> mOffTexture;
    // Held without retaining, so the receiver must outlive the button's calls to it.
    plat::Ref* mTarget = nullptr;
    ClickHandler mClickHandler = nullptr;
    // About 58% of full opacity (147 of 255); createTransparentToggleButton replaces it with its
    // argument.
    uint8_t mPressedOpacity = 147;
    bool mOn = false;
};
