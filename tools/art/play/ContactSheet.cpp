/*
 * Lays rendered pieces out on PNG pictures to be judged by eye: a labelled sheet and its grey
 * copy, two enlarged crops, and a scene with pieces stacked together. writeContactSheets drives it
 * all; layout chooses positions, then drawPiece and label paint them, while the scene places
 * single frames through drawFrame. The surfaces run parallel to the catalogue, so one index must
 * name the same piece in both. They hold kDensity pixels per design point, which the drawing code
 * divides out. The surfaces passed in stay the caller's; those made here are destroyed here.
 */
#include "ContactSheet.h"

#include "Kit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace artgen {
namespace {

constexpr double kSheetWidth = 1500;
constexpr double kGap = 18;
// Room kept under each shelf for captions. The lowest caption baseline is 24 below the image, so a
// smaller value would push text into the gap.
constexpr double kLabel = 26;

struct Placement {
    // Index into the catalogue, not into the list of chosen pieces.
    size_t index;
    double x, y;
};

// A two-tone backdrop that lets transparent parts of a piece be told from dark paint.
void checker(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColour(cr, hex(0x2e2a3a));
    cairo_paint(cr);
    setColour(cr, hex(0x3a3648));
    for (double j = y; j < y + h; j += 8) {
        // Odd rows start one square further right, and a step of 16 skips the square between. The
        // clip trims squares that run over the edge.
        for (double i = x + (static_cast<int>((j - y) / 8) % 2) * 8; i < x + w; i += 16) {
            cairo_rectangle(cr, i, j, 8, 8);
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// The y given is the text's baseline, so callers add the drop from the image's bottom edge
// themselves.
void label(cairo_t* cr, double x, double y, const std::string& text, double size)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    setColour(cr, palette::cream);
    cairo_show_text(cr, text.c_str());
}

void drawPiece(cairo_t* cr, const Piece& piece, cairo_surface_t* surface, double x, double y, double scale)
{
    double w = piece.width * scale;
    double h = piece.height * scale;
    checker(cr, x, y, w, h);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The surface is measured in pixels, so the density is divided out. At density 2 a scale of 2
    // gives a factor of 1, and the crops show rendered pixels one to one.
    cairo_scale(cr, scale / kDensity, scale / kDensity);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1);
    setColour(cr, palette::teal, 0.55);
    for (int c = 1; c < piece.columns; ++c) {
        // A line one unit wide is sharp only when centred on a pixel: for a sheet 180 wide in 5
        // columns at x 18, the first line goes to 54.5 and fills pixel column 54.
        double gx = std::round(x + c * w / piece.columns) + 0.5;
        cairo_move_to(cr, gx, y);
        cairo_line_to(cr, gx, y + h);
    }
    for (int r = 1; r < piece.rows; ++r) {
        double gy = std::round(y + r * h / piece.rows) + 0.5;
        cairo_move_to(cr, x, gy);
        cairo_line_to(cr, x + w, gy);
    }
    cairo_stroke(cr);
    // Half a unit outwards on each side puts the border around the picture instead of over its
    // edge pixels.
    cairo_rectangle(cr, x - 0.5, y - 0.5, w + 1, h + 1);
    setColour(cr, palette::magenta, 0.5);
    cairo_stroke(cr);
}

// Shelf packing in catalogue order, so related images stay together.
std::vector<Placement> layout(const Catalogue& art, const std::vector<size_t>& chosen, double width,
    double scale, double top, double& height)
{
    std::vector<Placement> out;
    double x = kGap, y = top, shelf = 0;
    for (size_t i : chosen) {
        // Narrow pieces still take 120 units, which leaves room for the caption underneath.
        double w = std::max(art[i].width * scale, 120.0);
        // On the 1500 wide sheet the limit is 1482. Five ball sheets of 180 and two burst sheets
        // of 216 end at 1458; the third burst would start at 1476 and end at 1692, so it wraps.
        // With top at 48 and a shelf 288 high, the new y is 48 + 288 + 26 + 18 = 380. A piece
        // wider than the limit is placed anyway, at the left edge.
        if (x + w > width - kGap) {
            x = kGap;
            y += shelf + kLabel + kGap;
            shelf = 0;
        }
        out.push_back({ i, x, y });
        x += w + kGap;
        shelf = std::max(shelf, art[i].height * scale);
    }
    // The last shelf gets its caption room and a bottom margin too. With nothing chosen the height
    // is still above zero, so the picture can be created.
    height = y + shelf + kLabel + kGap;
    return out;
}

void savePng(cairo_surface_t* s, const std::filesystem::path& file)
{
    cairo_surface_write_to_png(s, file.c_str());
}

cairo_surface_t* greyCopy(cairo_surface_t* s)
{
    int w = cairo_image_surface_get_width(s);
    int h = cairo_image_surface_get_height(s);
    cairo_surface_t* g = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Pending drawing has to reach the pixel memory before it is read directly, and cairo has to
    // be told below that the copy was changed behind its back.
    cairo_surface_flush(s);
    const unsigned char* src = cairo_image_surface_get_data(s);
    unsigned char* dst = cairo_image_surface_get_data(g);
    // One stride serves both images, as they share their width and the four-byte pixel format.
    int stride = cairo_image_surface_get_stride(s);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const unsigned char* p = src + j * stride + i * 4;
            unsigned char* q = dst + j * stride + i * 4;
            // On a little-endian machine the bytes run blue, green, red, alpha. The weights add up
            // to 1, so white stays 255, and the grey of a premultiplied pixel is itself
            // premultiplied, which is why alpha can be copied as it is.
            auto l = static_cast<unsigned char>(std::lround(0.0722 * p[0] + 0.7152 * p[1] + 0.2126 * p[2]));
            q[0] = q[1] = q[2] = l;
            q[3] = p[3];
        }
    }
    cairo_surface_mark_dirty(g);
    return g;
}

void writeCrop(const Catalogue& art, const std::vector<cairo_surface_t*>& surfaces,
    const std::vector<size_t>& chosen, const std::filesystem::path& file)
{
    constexpr double kCropWidth = 1200;
    double height = 0;
    // The layout has to run first, because the height it finds sets the size of the picture.
    std::vector<Placement> places = layout(art, chosen, kCropWidth, 2.0, kGap, height);
    cairo_surface_t* big = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(kCropWidth), static_cast<int>(std::ceil(height)));
    cairo_t* cr = cairo_create(big);
    setColour(cr, hex(0x1a1426));
    cairo_paint(cr);
    for (const Placement& p : places) {
        drawPiece(cr, art[p.index], surfaces[p.index], p.x, p.y, 2.0);
        label(cr, p.x, p.y + art[p.index].height * 2 + 16, art[p.index].name, 13);
    }
    cairo_destroy(cr);
    savePng(big, file);
    cairo_surface_destroy(big);
}

// Looks a piece up by its exact file name. On a miss the result is null and *surface is left as it
// was.
const Piece* find(const Catalogue& art, const std::vector<cairo_surface_t*>& surfaces,
    const std::string& name, cairo_surface_t** surface)
{
    for (size_t i = 0; i < art.size(); ++i) {
        if (art[i].name == name) {
            *surface = surfaces[i];
            return &art[i];
        }
    }
    return nullptr;
}

// Draws frame `frame` of a sheet centred at (cx, cy) points, optionally multiplied by a
// tint the way the game tints its white images.
void drawFrame(cairo_t* cr, const Catalogue& art, const std::vector<cairo_surface_t*>& surfaces,
    const std::string& name, int frame, double cx, double cy, const Rgb* tint = nullptr)
{
    cairo_surface_t* s = nullptr;
    const Piece* piece = find(art, surfaces, name, &s);
    // An unknown name draws nothing, so a renamed piece shows up as a gap in the preview.
    if (!piece) {
        return;
    }
    double cw = piece->width / piece->columns, ch = piece->height / piece->rows;
    // Frame 33 of a ball sheet, with 5 columns of 36 point cells, is column 3 of row 6: 108 and
    // 216 points, or pixel (216, 432) at density 2.
    int px = static_cast<int>((frame % piece->columns) * cw * kDensity);
    int py = static_cast<int>((frame / piece->columns) * ch * kDensity);
    int pw = static_cast<int>(cw * kDensity), ph = static_cast<int>(ch * kDensity);
    // The frame is copied into a surface of its own, so tinting leaves the shared sheet unchanged
    // and neighbouring frames cannot show at the edges.
    cairo_surface_t* cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* c = cairo_create(cell);
    cairo_set_source_surface(c, s, -px, -py);
    cairo_paint(c);
    cairo_destroy(c);
    if (tint) {
        cairo_surface_flush(cell);
        unsigned char* d = cairo_image_surface_get_data(cell);
        int stride = cairo_image_surface_get_stride(cell);
        for (int j = 0; j < ph; ++j) {
            for (int i = 0; i < pw; ++i) {
                unsigned char* p = d + j * stride + i * 4;
                // The bytes run blue, green, red on a little-endian machine. Alpha is left alone:
                // factors up to 1 keep a premultiplied colour within it.
                p[0] = static_cast<unsigned char>(p[0] * tint->b);
                p[1] = static_cast<unsigned char>(p[1] * tint->g);
                p[2] = static_cast<unsigned char>(p[2] * tint->r);
            }
        }
        cairo_surface_mark_dirty(cell);
    }
    cairo_save(cr);
    cairo_translate(cr, cx - cw / 2, cy - ch / 2);
    cairo_scale(cr, 1 / kDensity, 1 / kDensity);
    cairo_set_source_surface(cr, cell, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(cell);
}

// The pieces put together the way the game stacks them: prop overlays on the plain
// ball, tinted by its colour where the game tints, and the shooter with its balls.
void writePreview(
    const Catalogue& art, const std::vector<cairo_surface_t*>& surfaces, const std::filesystem::path& file)
{
    constexpr double kW = 480, kH = 470;
    cairo_surface_t* out = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(kW * kDensity), static_cast<int>(kH * kDensity));
    cairo_t* cr = cairo_create(out);
    // From here on coordinates are design points, while the picture keeps the full pixel density.
    cairo_scale(cr, kDensity, kDensity);
    cairo_pattern_t* rock = cairo_pattern_create_linear(0, 0, 0, kH);
    addStop(rock, 0, palette::rockLight);
    addStop(rock, 1, palette::rockDeep);
    cairo_set_source(cr, rock);
    cairo_paint(cr);
    cairo_pattern_destroy(rock);
    const char* overlays[] = { "shootable_magic.png", "shootable_lighting.png", "shootable_fog.png",
        "shootable_colorful.png", "shootable_bomb.png", "shootable_arrow.png" };
    for (int colour = 0; colour < 5; ++colour) {
        std::string ball = "ball_" + std::to_string(colour + 1) + ".png";
        // Rows are 44 points apart; the last is centred at 202, and its 36 point balls end at 220,
        // above the band that starts at 236.
        double y = 26 + colour * 44;
        drawFrame(cr, art, surfaces, ball, 0, 24, y);
        // Frames from 30 on are no longer rolling ones: 33 shows the ball with a prop symbol, and
        // 39, the sheet's last, lies under the overlays below.
        drawFrame(cr, art, surfaces, ball, 33, 64, y);
        for (int k = 0; k < 6; ++k) {
            double x = 104 + k * 40;
            drawFrame(cr, art, surfaces, ball, 39, x, y);
            // Only the fog overlay, third in the list, takes the ball's colour.
            bool tinted = k == 2;
            drawFrame(cr, art, surfaces, overlays[k], 0, x, y, tinted ? &kBallColours[colour] : nullptr);
        }
    }
    // The shooter on its plate: the current ball 5 points below the barrel, the next
    // one in the window, both behind the turret; a fired ball with its tail.
    drawFrame(cr, art, surfaces, "battery_plate.png", 0, 400, 150);
    drawFrame(cr, art, surfaces, "ball_1.png", 39, 400, 150 + 55);
    drawFrame(cr, art, surfaces, "ball_3.png", 39, 400, 150 + 10);
    drawFrame(cr, art, surfaces, "battery.png", 0, 400, 150);
    // The tail's bottom edge is at the ball's centre.
    drawFrame(cr, art, surfaces, "tail.png", 0, 400, 0, &kBallColours[3]);
    // Drawn after the tail, so the ball covers the tail's lower end.
    drawFrame(cr, art, surfaces, "ball_4.png", 0, 400, 40);

    // The HUD's top row (design y 828 lands at 26 here) and the prop bar below it.
    double top = 236;
    cairo_rectangle(cr, 0, top, kW, 60);
    setColour(cr, palette::rockDeep, 0.6);
    cairo_fill(cr);
    drawFrame(cr, art, surfaces, "score_back.png", 0, 80, top + 26);
    drawFrame(cr, art, surfaces, "score_icon.png", 0, 28, top + 26);
    drawFrame(cr, art, surfaces, "info_level.png", 0, 262, top + 26);
    // The bar as the nine-slice draws it at 60 %: caps of 6 and 5 points, column 6 stretched.
    cairo_surface_t* bar = nullptr;
    if (find(art, surfaces, "game_progress.png", &bar)) {
        double width = 143 * 0.6, y = top + 26 - 12.5;
        // Copies sw columns of the bar, starting at sx, into a strip dw wide at dx, all in points.
        // The clip hides the rest of the bar, which is painted along with the strip.
        auto slice = [&](double sx, double sw, double dx, double dw) {
            cairo_save(cr);
            cairo_rectangle(cr, dx, y, dw, 25);
            cairo_clip(cr);
            cairo_translate(cr, dx, y);
            // Only the width is stretched. The source offset below is in pixels because it is read
            // inside this scale.
            cairo_scale(cr, dw / sw / kDensity, 1 / kDensity);
            cairo_set_source_surface(cr, bar, -sx * kDensity, 0);
            // Nearest filtering stops the stretched column from blending with the caps beside it.
            // The filter belongs to the current source, so it must be set after the surface.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
        };
        // The width is 85.8, so the middle strip is 74.8 wide and runs from 199 to 273.8, exactly
        // where the right cap begins.
        slice(0, 6, 193, 6);
        slice(6, 1, 199, width - 11);
        slice(7, 5, 193 + width - 5, 5);
    }
    drawFrame(cr, art, surfaces, "info_level_cap.png", 0, 176, top + 26);
    drawFrame(cr, art, surfaces, "time_icon.png", 0, 130, top + 26);
    drawFrame(cr, art, surfaces, "pause.png", 0, 450, top + 32);
    // A stretch of chain on a bend, each ball turned with the path as the game turns it,
    // so the marks can be judged at every angle.
    for (int i = 0; i < 12; ++i) {
        // Twelve balls spread evenly from 0.15 to 0.85 of a half turn, both ends included.
        double a = M_PI * (0.15 + 0.7 * i / 11.0);
        double x = 240 - 200 * std::cos(a), y = 300 + 60 - 46 * std::sin(a);
        // The direction of travel comes from the derivative of the position above: 200 sin a
        // across and -46 cos a down. Changing the curve's radii means changing them here too.
        double heading = std::atan2(-46 * std::cos(a), 200 * std::sin(a));
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The extra quarter turn points the bottom of the frame along the path. At the top of the
        // bend the heading is 0 and the frame's bottom faces right.
        cairo_rotate(cr, heading - M_PI / 2);
        // Steps of 7 give the balls different rolling phases, and the remainder keeps them within
        // the 30 rolling frames.
        drawFrame(cr, art, surfaces, "ball_" + std::to_string(i % 5 + 1) + ".png", (i * 7) % 30, 0, 0);
        cairo_restore(cr);
    }
    double bottom = kH - 72;
    const char* props[] = { "back_prop.png", "pause_prop.png", "magic_prop.png", "lightning_prop.png",
        "fog_prop.png", "fire_prop.png" };
    for (int k = 0; k < 6; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 52.5 + 75 * k, bottom + 38);
        // Each button is drawn around the moved origin, so it grows about its own centre and the
        // spacing of 75 is unaffected.
        cairo_scale(cr, 1.2, 1.2);
        drawFrame(cr, art, surfaces, props[k], 0, 0, 0);
        if (k == 2) {
            // The cooldown image goes on one button only, inside the same scale so that the two
            // line up.
            drawFrame(cr, art, surfaces, "cd.png", 0, 0, 0);
        }
        cairo_restore(cr);
    }
    drawFrame(cr, art, surfaces, "prop_cap.png", 0, 240, bottom + 36);
    cairo_destroy(cr);
    savePng(out, file);
    cairo_surface_destroy(out);
}

} // namespace

void writeContactSheets(
    const Catalogue& art, const std::vector<cairo_surface_t*>& surfaces, const std::filesystem::path& folder)
{
    std::vector<size_t> all(art.size());
    for (size_t i = 0; i < art.size(); ++i) {
        all[i] = i;
    }
    double height = 0;
    // Starting 30 lower than the usual gap leaves space for the title, whose baseline is at 30.
    std::vector<Placement> places = layout(art, all, kSheetWidth, 1.0, kGap + 30, height);
    cairo_surface_t* sheet = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(kSheetWidth), static_cast<int>(std::ceil(height)));
    cairo_t* cr = cairo_create(sheet);
    setColour(cr, hex(0x1a1426));
    cairo_paint(cr);
    label(cr, kGap, 30, "Glimmora play art (1x, grids in teal)", 18);
    for (const Placement& p : places) {
        const Piece& piece = art[p.index];
        drawPiece(cr, piece, surfaces[p.index], p.x, p.y, 1.0);
        std::string grid = piece.columns * piece.rows > 1
            ? " " + std::to_string(piece.columns) + "x" + std::to_string(piece.rows)
            : std::string();
        label(cr, p.x, p.y + piece.height + 13, piece.name, 11);
        label(cr, p.x, p.y + piece.height + 24,
            std::to_string(static_cast<int>(piece.width)) + "x"
                + std::to_string(static_cast<int>(piece.height)) + grid,
            9);
    }
    cairo_destroy(cr);
    savePng(sheet, folder / "contact-play.png");
    // Copied only after everything is painted; the grey version shows how well the pieces differ
    // by lightness alone.
    cairo_surface_t* grey = greyCopy(sheet);
    savePng(grey, folder / "contact-play-grey.png");
    cairo_surface_destroy(grey);
    cairo_surface_destroy(sheet);

    // Two 2x crops at the real pixel density: the balls and the shooter, then the
    // smaller props, jewels, effects and HUD pieces.
    auto isShooter = [](const std::string& n) {
        // Searching backwards from position 0 tests for a prefix. The burst sheets also begin with
        // ball_, so they are ruled out by name.
        return (n.rfind("ball_", 0) == 0 && n.find("animation") == std::string::npos) || n == "battery.png"
            || n.rfind("shootable_", 0) == 0;
    };
    std::vector<size_t> shooter, small;
    for (size_t i = 0; i < art.size(); ++i) {
        if (isShooter(art[i].name)) {
            shooter.push_back(i);
        } else if (art[i].width * art[i].height <= 240 * 160) {
            // The limit is 38400 square points: a burst sheet of 216 by 144 has 31104 and is
            // taken. Larger pieces outside the shooter group go into neither crop.
            small.push_back(i);
        }
    }
    writeCrop(art, surfaces, shooter, folder / "contact-play-2x.png");
    writeCrop(art, surfaces, small, folder / "contact-play-2x-small.png");
    writePreview(art, surfaces, folder / "contact-play-preview.png");
}

} // namespace artgen
