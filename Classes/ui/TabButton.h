/*
 * Declares a touchable sprite that holds a texture for each state, the index of its tab and one
 * handler that receives the tab itself. Code can set the state silently, while a touch also
 * reports it.
 */
#pragma once

#include "ui/ButtonSprite.h"

// One tab of a tab bar. A touch only ever selects it; the bar deselects the others.
class TabButton : public plat::Sprite, public plat::TouchDelegate {
public:
    static TabButton* createTabButton(plat::Texture2D* selectedTexture, plat::Texture2D* normalTexture,
        int tabIndex, bool selected);

    void setTabOnClickListener(plat::Ref* target, ClickNodeHandler handler);
    template <class T, class U>
    void setTabOnClickListener(T* target, void (U::*handler)(plat::Node*))
    {
        // The handler's class must derive from Ref and be T or a base of it; otherwise the casts
        // below would not be valid for this receiver.
        static_assert(std::is_base_of_v<U, T> && std::is_base_of_v<plat::Ref, U>);
        setTabOnClickListener(static_cast<plat::Ref*>(target), static_cast<ClickNodeHandler>(handler));
    }
    void toggle();
    // Calls no listener.
    void setSelected(bool selected);
    bool isSelected() const { return mSelected; }
    int getTabIndex() const { return mTabIndex; }

    void onEnter() override;
    void onExit() override;
    bool touchBegan(plat::Touch* touch) override;
    void touchEnded(plat::Touch* touch) override;

protected:
    TabButton() = default;

    bool mSelected = false;
    plat::RefPtr<plat::Texture2D> mSelectedTexture;
    plat::RefPtr<plat::Texture2D> mNormalTexture;
    // A plain pointer, not retained, so the receiver must outlive its use here.
    plat::Ref* mTarget = nullptr;
    ClickNodeHandler mClickNodeHandler = nullptr;
    // Stays −1 until createTabButton stores the real index.
    int mTabIndex = -1;
};
