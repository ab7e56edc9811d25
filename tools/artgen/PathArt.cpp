#include "Catalogue.h"

namespace artgen {

void addPathArt(Catalogue&) { }

} // namespace artgen
