/*
 * Builds one catalogue by passing it through five adders in turn.
 */
#include "Catalogue.h"

namespace artgen {

Catalogue playArt()
{
    Catalogue art;
    addBallArt(art);
    addShooterArt(art);
    addPropArt(art);
    addPathArt(art);
    addHudArt(art);
    return art;
}

} // namespace artgen
