#pragma once

#include "Catalogue.h"

#include <cairo.h>

#include <filesystem>
#include <vector>

namespace artgen {

// Review pictures: every image at 1x with its name and grid ("contact-play.png"), the
// same in greyscale so colour-only differences stand out ("contact-play-grey.png"),
// and 2x crops of the balls and the shooter ("contact-play-2x.png") and of the smaller
// pieces ("contact-play-2x-small.png"), and a preview of pieces stacked as in play
// ("contact-play-preview.png").
void writeContactSheets(
    const Catalogue& art, const std::vector<cairo_surface_t*>& surfaces, const std::filesystem::path& folder);

} // namespace artgen
