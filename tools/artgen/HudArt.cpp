#include "Catalogue.h"

namespace artgen {

void addHudArt(Catalogue&) { }

} // namespace artgen
