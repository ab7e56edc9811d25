/*
 * Builds list buttons through the inherited initButton, so leaving out the pressed texture gives
 * the pulsing style 1.
 */
#include "ui/ListButton.h"

#include "common/NodeCreation.h"

ListButton* ListButton::createListButton(plat::Texture2D* texture)
{
    return createListButton(texture, nullptr);
}

ListButton* ListButton::createListButton(plat::Texture2D* normal, plat::Texture2D* pressed)
{
    return initAndAutorelease(new ListButton(), &ListButton::initButton, normal, pressed);
}
