#include "playfield/Battery.h"

Battery* Battery::createBattery(plat::Texture2D* texture, int columns, int rows, int count)
{
    auto* battery = new Battery;
    if (battery->initSelf(texture, columns, rows, count)) {
        battery->autorelease();
        return battery;
    }
    delete battery;
    return nullptr;
}
