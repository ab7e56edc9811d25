#include "ui/ListButton.h"

ListButton* ListButton::createListButton(plat::Texture2D* texture)
{
    return createListButton(texture, nullptr);
}

ListButton* ListButton::createListButton(plat::Texture2D* normal, plat::Texture2D* pressed)
{
    auto* button = new ListButton();
    if (button->initButton(normal, pressed)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}
