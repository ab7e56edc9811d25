#include "chain/BeginStar.h"

BeginStar* BeginStar::createBeginStar(plat::Texture2D* texture)
{
    auto* star = new BeginStar;
    if (texture && star->initWithTexture(texture)) {
        star->autorelease();
        return star;
    }
    delete star;
    return nullptr;
}
