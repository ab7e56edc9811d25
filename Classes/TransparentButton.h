/*
 * Declares a sprite that handles its own touches and reports clicks to a receiver through one of
 * two handler kinds, without arguments or with a node. The templates take a handler of the
 * receiver's own class and pass it on to the plain overloads as a Ref handler.
 */
#pragma once

#include "ButtonSprite.h"

// A button whose pressed look is a lowered opacity. Without a receiver it does not even
// claim touches, so they reach whatever lies beneath it.
class TransparentButton : public plat::Sprite, public plat::TouchDelegate {
public:
    static TransparentButton* createTransparentButton(plat::Texture2D* texture, uint8_t pressedOpacity);

    void setOnClickListener(plat::Ref* target, ClickHandler handler);
    void setOnClickListener(plat::Ref* target, ClickNodeHandler handler);
    template <class T, class U>
    void setOnClickListener(T* target, void (U::*handler)())
    {
        // The cast handler may only be called on an object that really is a U. Requiring T to
        // derive from U, and U from Ref, guarantees that for the target passed along with it.
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<plat::Ref, U>);
        setOnClickListener(static_cast<plat::Ref*>(target), static_cast<ClickHandler>(handler));
    }
    template <class T, class U>
    void setOnClickListener(T* target, void (U::*handler)(plat::Node*))
    {
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<plat::Ref, U>);
        setOnClickListener(static_cast<plat::Ref*>(target), static_cast<ClickNodeHandler>(handler));
    }
    void cancelClickListener();
    void cancelTargetTouch();
    void resumeTargetTouch();
    void clicked();

    uint8_t getPressedOpacity() const { return mPressedOpacity; }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(plat::Touch* touch) override;
    void touchEnded(plat::Touch* touch) override;
    void touchCancelled(plat::Touch* touch) override;

protected:
    TransparentButton() = default;
    bool initTransparentButton(plat::Texture2D* texture, uint8_t pressedOpacity);

    // A plain pointer, unlike the counted mTexture, so this member alone does not keep the
    // receiver alive.
    plat::Ref* mTarget = nullptr;
    plat::RefPtr<plat::Texture2D> mTexture;
    ClickHandler mClickHandler = nullptr;
    ClickNodeHandler mClickNodeHandler = nullptr;
    // 255 is fully opaque, so this default gives no pressed look.
    uint8_t mPressedOpacity = 255;
};
