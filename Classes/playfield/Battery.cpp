/*
 * Creates the shooter's sprite from its sheet, already initialised and autoreleased.
 */
#include "playfield/Battery.h"

#include "common/NodeCreation.h"

Battery* Battery::createBattery(plat::Texture2D* texture, int columns, int rows, int count)
{
    return initAndAutorelease(new Battery(), &Battery::initSelf, texture, columns, rows, count);
}
