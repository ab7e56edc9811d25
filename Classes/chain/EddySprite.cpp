/*
 * Builds the vortex sprite, refusing a null texture, and sets it spinning.
 */
#include "chain/EddySprite.h"

#include "common/NodeCreation.h"

#include "platform/core/Actions.h"

EddySprite* EddySprite::createEddySprite(plat::Texture2D* texture)
{
    return initAndAutorelease(
        new EddySprite, [texture](EddySprite* eddy) { return texture && eddy->initWithTexture(texture); });
}

void EddySprite::startAnimation()
{
    auto* spin = plat::RepeatForever::create(plat::RotateBy::create(3.0f, 360.0f));
    // The tag lets the endless spin be found or stopped later.
    spin->setTag(kSpinActionTag);
    runAction(spin);
}
