#pragma once

// A screen that lays the shop over itself and takes its touches back when the shop
// closes (the failure screen).
class ShopOpener {
public:
    virtual ~ShopOpener() = default;
    virtual void backFromShop() = 0;
};
