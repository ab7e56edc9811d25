#include "playfield/MeteorSprite.h"

MeteorSprite* MeteorSprite::createMeteorSprite(plat::Texture2D* texture)
{
    auto* meteor = new MeteorSprite;
    if (texture && meteor->initWithTexture(texture)) {
        meteor->autorelease();
        return meteor;
    }
    delete meteor;
    return nullptr;
}
