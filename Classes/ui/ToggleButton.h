/*
 * Declares a switch that keeps its own on/off state and calls a handler without arguments after
 * each flip; the receiver asks isOn() for the result.
 */
#pragma once

#include "ui/ButtonSprite.h"

// A two-state button with a texture for each state; every release on it flips the state.
class ToggleButton : public plat::Sprite, public plat::TouchDelegate {
public:
    static ToggleButton* createToggleButton(plat::Texture2D* onTexture, plat::Texture2D* offTexture, bool on);

    void setOnClickListener(plat::Ref* target, ClickHandler handler);
    template <class T, class U>
    void setOnClickListener(T* target, void (U::*handler)())
    {
        // Rejects at compile time a receiver that is not of the handler's class, or a handler
        // class not derived from Ref.
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<plat::Ref, U>);
        setOnClickListener(static_cast<plat::Ref*>(target), static_cast<ClickHandler>(handler));
    }
    bool isOn() const { return mOn; }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(plat::Touch* touch) override;
    void touchEnded(plat::Touch* touch) override;

protected:
    ToggleButton() = default;

    plat::RefPtr<plat::Texture2D> mOnTexture;
    plat::RefPtr<plat::Texture2D> mOffTexture;
    // Not retained; it has to stay alive while this button can call it.
    plat::Ref* mTarget = nullptr;
    ClickHandler mClickHandler = nullptr;
    bool mOn = false;
};
