#pragma once

#include "ui/ButtonSprite.h"

// A button inside a table-view cell that carries the index of the item it stands for;
// the node handler reads it back from the clicked button.
class ListButton : public ButtonSprite {
public:
    static ListButton* createListButton(plat::Texture2D* texture);
    static ListButton* createListButton(plat::Texture2D* normal, plat::Texture2D* pressed);

    void clearClick() { cancelClickListener(); }
    int getIndex() const { return mIndex; }
    void setIndex(int index) { mIndex = index; }

    int mIndex = 0;

protected:
    ListButton() = default;
};
