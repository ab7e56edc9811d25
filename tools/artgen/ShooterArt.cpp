#include "Catalogue.h"

namespace artgen {

void addShooterArt(Catalogue&) { }

} // namespace artgen
