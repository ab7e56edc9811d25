// The bitmap number fonts: one row of equal cells in character-code order from the
// atlas's first character, so that a label finds glyph c at cell (c - first).
#include "Catalogue.h"

#include <algorithm>
#include <string>

namespace uiart {

namespace {

struct Atlas {
    const char* name;
    double cellW, cellH;
    char first, last;
};

void drawAtlas(cairo_t* cr, const Atlas& a)
{
    const int cells = a.last - a.first + 1;
    const double outline = a.cellH * 0.07;
    const double margin = 0.5 + outline; // 1-px clear edge plus the outline
    // One size for every glyph, chosen so the widest digit fits its cell; all glyphs
    // share the digits' vertical centre, so '.' and ',' sit on the baseline.
    const double probe = 100;
    double maxW = 0, digitY = 0, digitH = 0;
    for (char c = '0'; c <= '9'; ++c) {
        double x, y, w, h;
        inkBox(std::string(1, c), Script::Latin, probe, x, y, w, h);
        maxW = std::max(maxW, w);
        digitY = y;
        digitH = std::max(digitH, h);
    }
    double size = probe * std::min((a.cellW - 2 * margin) / maxW, (a.cellH - 2 * margin - 1) / digitH);
    double k = size / probe;
    WordStyle style;
    style.outlineWidth = outline;
    style.glow = 0;
    style.shadow = false;
    style.top = hex(0xfffbea);
    style.bottom = hex(0xffc94a);
    for (int i = 0; i < cells; ++i) {
        char c = static_cast<char>(a.first + i);
        std::string text(1, c);
        double x, y, w, h;
        inkBox(text, Script::Latin, size, x, y, w, h);
        double cellX = i * a.cellW;
        double originX = cellX + (a.cellW - w) / 2 - x;
        double originY = (a.cellH - digitH * k) / 2 - digitY * k;
        cairo_save(cr);
        cairo_rectangle(cr, cellX + 0.5, 0.5, a.cellW - 1, a.cellH - 1);
        cairo_clip(cr);
        drawWordAt(cr, text, Script::Latin, size, originX, originY, style);
        cairo_restore(cr);
    }
}

} // namespace

void addFontAtlases(Catalogue& out)
{
    const Atlas atlases[] = {
        { "info_number.png", 26, 30, '.', ':' },
        { "level_info_number.png", 38, 50, '/', ':' },
        { "success_number.png", 34, 40, '0', '9' },
        { "add_score_number.png", 22, 26, '+', '9' },
    };
    for (const Atlas& a : atlases) {
        int cells = a.last - a.first + 1;
        out.push_back(piece(
            a.name, "atlases", a.cellW * cells, a.cellH,
            [a](cairo_t* cr, const Language&) { drawAtlas(cr, a); }, cells));
    }
}

} // namespace uiart
