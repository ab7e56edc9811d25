/*
 * Creates a shop layer that remembers where it was opened from; the origin is stored once the base
 * init succeeds.
 */
#include "ShopLayer.h"

ShopLayer* ShopLayer::createShopLayer(int origin)
{
    auto* layer = new ShopLayer();
    if (layer->initShop(origin)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ShopLayer::initShop(int origin)
{
    if (!plat::Layer::init()) {
        return false;
    }
    mOrigin = origin;
    return true;
}
