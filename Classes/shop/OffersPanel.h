#pragma once

#include "ui/InfoPanel.h"

// The shop's offers where the platform has no offer list: a panel that says so plainly
// and tells where coins come from in play. Where the app has a list, it opens that.
class OffersPanel : public InfoPanel {
public:
    static OffersPanel* create();
    bool init() override;

    // The More tab and the "+" coin button: the app's offer list when it has one, this
    // panel over `screen` otherwise.
    static void showOffers(plat::Node* screen);

protected:
    OffersPanel() = default;
};
