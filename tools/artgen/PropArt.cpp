#include "Catalogue.h"

namespace artgen {

void addPropArt(Catalogue&) { }

} // namespace artgen
