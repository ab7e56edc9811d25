#pragma once

#include "platform/core/Layer.h"

// The shop. Origins: 0 from the main menu, 1 over a level from the HUD, 2 over the
// failure screen, 3 from the level table. (Its pages come with the shop's own work.)
class ShopLayer : public plat::Layer {
public:
    static ShopLayer* createShopLayer(int origin);
    bool initShop(int origin);
    int getOrigin() const { return mOrigin; }

private:
    int mOrigin = 0;
};
