#include "chain/EddySprite.h"

#include "platform/core/Actions.h"

EddySprite* EddySprite::createEddySprite(plat::Texture2D* texture)
{
    auto* eddy = new EddySprite;
    if (texture && eddy->initWithTexture(texture)) {
        eddy->autorelease();
        return eddy;
    }
    delete eddy;
    return nullptr;
}

void EddySprite::startAnimation()
{
    auto* spin = plat::RepeatForever::create(plat::RotateBy::create(3.0f, 360.0f));
    spin->setTag(kSpinActionTag);
    runAction(spin);
}
