// glimiconart: draws the game's desktop icon at every size of the icon theme, as plain PNG
// files laid out as the theme's folders, the scalable icon as SVG, and a review sheet of
// all sizes side by side.
//
//   glimiconart <icons folder> <icon name> <review folder>
// writes <icons folder>/hicolor/<N>x<N>/apps/<icon name>.png and
// <icons folder>/hicolor/scalable/apps/<icon name>.svg.
#include "IconArt.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

bool writeScalable(const std::filesystem::path& folder, const std::string& fileName)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / fileName;
    const std::filesystem::path part = folder / (fileName + ".part");
    const double size = iconart::kScalableSize;
    cairo_surface_t* svg = cairo_svg_surface_create(part.c_str(), size, size);
    cairo_svg_surface_restrict_to_version(svg, CAIRO_SVG_VERSION_1_1);
    // Sizes in plain user units: the desktop scales the picture to whatever it needs.
    cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_USER);
    cairo_t* cr = cairo_create(svg);
    iconart::drawScalableIcon(cr, size);
    cairo_destroy(cr);
    cairo_surface_finish(svg);
    const bool written = cairo_surface_status(svg) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(svg);
    if (!written || (std::filesystem::rename(part, file, ec), ec)) {
        std::fprintf(stderr, "glimiconart: could not write %s\n", file.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: glimiconart <icons folder> <icon name> <review folder>\n");
        return 2;
    }
    const std::filesystem::path iconsDir = argv[1];
    const std::string name = argv[2];
    const std::filesystem::path reviewDir = argv[3];
    int sheetWidth = 0;
    for (int size : iconart::kSizes) {
        sheetWidth += size + 16;
    }
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetWidth + 16, 512 + 32);
    cairo_t* sc = cairo_create(sheet);
    cairo_set_source_rgb(sc, 0.93, 0.93, 0.93);
    cairo_paint(sc);
    int x = 16;
    int failures = 0;
    for (int size : iconart::kSizes) {
        cairo_surface_t* icon = iconart::drawIcon(size);
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = iconsDir / "hicolor" / sizeName / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::filesystem::path file = folder / (name + ".png");
        const std::filesystem::path part = folder / (name + ".png.part");
        if (cairo_surface_write_to_png(icon, part.c_str()) != CAIRO_STATUS_SUCCESS
            || (std::filesystem::rename(part, file, ec), ec)) {
            std::fprintf(stderr, "glimiconart: could not write %s\n", file.c_str());
            ++failures;
        }
        cairo_set_source_surface(sc, icon, x, 16 + 512 - size);
        cairo_paint(sc);
        x += size + 16;
        cairo_surface_destroy(icon);
    }
    cairo_destroy(sc);
    if (!writeScalable(iconsDir / "hicolor" / "scalable" / "apps", name + ".svg")) {
        ++failures;
    }
    std::error_code ec;
    std::filesystem::create_directories(reviewDir, ec);
    cairo_surface_write_to_png(sheet, (reviewDir / "icon-sizes.png").c_str());
    cairo_surface_destroy(sheet);
    std::printf("glimiconart: %zu sizes and the scalable icon\n", std::size(iconart::kSizes));
    return failures == 0 ? 0 : 1;
}
