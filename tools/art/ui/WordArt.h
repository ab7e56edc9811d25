#pragma once

#include "Paint.h"

#include <cairo.h>

#include <string>

// Words drawn as art: Pango lays the text out, Cairo outlines and fills it.
namespace uiart {

// The two scripts of the game's word images. Chinese text goes through WenQuanYi Micro
// Hei; Latin through DejaVu Sans Bold.
enum class Script { Latin, Chinese };

enum class Align { Left, Centre, Right };

struct WordStyle {
    Rgb top = palette::cream;
    Rgb bottom = palette::paleGold;
    Rgb outline = palette::plum;
    double outlineWidth = 2.5; // points outside the letters
    double glow = 0.35; // alpha of the soft glow around the word, 0 for none
    Rgb glowColour = hex(0xffd27a);
    bool shadow = true; // a small dark drop under the word
};

struct Box {
    double x, y, w, h;
};

// True when fontconfig offers the family, so that words are not drawn in a fallback face.
bool fontFamilyAvailable(const char* family);

// The ink size of `text` at font size `size` (points, absolute).
void measureWord(const std::string& text, Script script, double size, double& width, double& height);

// Draws `text` as large as fits in `box` (never above maxSize), aligned by its ink, so a
// right-aligned word touches the box's right edge. Returns the font size used.
double drawWord(cairo_t* cr, const std::string& text, Script script, Box box, Align align, double maxSize,
    const WordStyle& style = {});

// The ink box of `text` at `size` relative to its layout origin.
void inkBox(const std::string& text, Script script, double size, double& x, double& y, double& w, double& h);

// Draws `text` at `size` with its layout origin at (x, y), for callers that line glyphs
// up on a common baseline (the number atlases).
void drawWordAt(cairo_t* cr, const std::string& text, Script script, double size, double x, double y,
    const WordStyle& style = {});

// Plain flat text (for small captions on parchment), same fitting rules.
double drawPlainText(cairo_t* cr, const std::string& text, Script script, Box box, Align align,
    double maxSize, Rgb colour, double outlineWidth = 0.0, Rgb outline = palette::plum);

} // namespace uiart
