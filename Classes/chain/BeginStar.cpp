/*
 * Makes a star from a texture, counting a null texture as failed initialisation.
 */
#include "chain/BeginStar.h"

#include "common/NodeCreation.h"

BeginStar* BeginStar::createBeginStar(plat::Texture2D* texture)
{
    return initAndAutorelease(
        new BeginStar, [texture](BeginStar* star) { return texture && star->initWithTexture(texture); });
}
