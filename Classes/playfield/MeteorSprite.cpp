/*
 * Builds meteors, refusing a null texture before the sprite's own initialiser is called.
 */
#include "playfield/MeteorSprite.h"

#include "common/NodeCreation.h"
MeteorSprite* MeteorSprite::createMeteorSprite(plat::Texture2D* texture)
{
    return initAndAutorelease(new MeteorSprite,
        [texture](MeteorSprite* meteor) { return texture && meteor->initWithTexture(texture); });
}
