#pragma once

#include "ui/TouchButton.h"

// One tab of a tab bar. A touch only ever selects it; the bar deselects the others.
class TabButton : public TouchButton {
public:
    static TabButton* createTabButton(plat::Texture2D* selectedTexture, plat::Texture2D* normalTexture,
        int tabIndex, bool selected);

    // The tab's one listener form: the node handler, given the tab.
    void setTabOnClickListener(plat::Ref* target, ClickNodeHandler handler) { setOnClickListener(target, handler); }
    template <class T, class U>
    void setTabOnClickListener(T* target, void (U::*handler)(plat::Node*))
    {
        setOnClickListener(target, handler);
    }
    void toggle();
    // Calls no listener.
    void setSelected(bool selected);
    bool isSelected() const { return mSelected; }
    int getTabIndex() const { return mTabIndex; }

protected:
    TabButton() = default;

    void releasedOnButton() override;

    bool mSelected = false;
    plat::RefPtr<plat::Texture2D> mSelectedTexture;
    plat::RefPtr<plat::Texture2D> mNormalTexture;
    // Stays −1 until createTabButton stores the real index.
    int mTabIndex = -1;
};
