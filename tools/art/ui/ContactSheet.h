#pragma once

#include <cairo.h>

#include <string>
#include <vector>

// Review pictures for the team: every image at 1x with its name, frame sheets with
// their grid, plus greyscale copies where colour alone must not carry meaning.
namespace uiart {

struct Rendered {
    std::string path; // relative to images/, e.g. "en/combo.png"
    std::string group;
    int columns = 1, rows = 1;
    cairo_surface_t* surface = nullptr; // 2x pixels
};

// Writes "<dir>/ui-<group>.png" and "<dir>/ui-<group>-grey.png" for every group, and
// "<dir>/ui-detail-2x.png" with the named pieces at full density. Returns false on a
// write failure.
bool writeContactSheets(
    const std::string& dir, const std::vector<Rendered>& images, const std::vector<std::string>& detailPaths);

} // namespace uiart
