#pragma once

#include "WordArt.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

// Every interface image the tool draws, with its size in points and frame grid.
namespace uiart {

// A language of the word images: its folder under images/ and its script.
struct Language {
    std::string folder; // "en" or "zh"
    Script script;
    // Picks this language's text of a pair.
    const char* pick(const char* english, const char* chinese) const
    {
        return script == Script::Chinese ? chinese : english;
    }
};

struct ArtPiece {
    std::string name; // file name under images/ (or images/<lang>/ for word art)
    std::string group; // which review sheet shows it
    double width = 0, height = 0;
    int columns = 1, rows = 1;
    bool perLanguage = false;
    // Word art set tighter in Chinese, whose words are shorter: the Chinese picture's
    // width when it is not `width` (0 keeps `width`).
    double chineseWidth = 0;
    double widthIn(const Language& lang) const
    {
        return lang.script == Script::Chinese && chineseWidth > 0 ? chineseWidth : width;
    }
    std::function<void(cairo_t*, const Language&)> draw;
};

using Catalogue = std::vector<ArtPiece>;
using DrawArt = std::function<void(cairo_t*, const Language&)>;

// One image shared by all languages.
ArtPiece piece(std::string name, std::string group, double width, double height, DrawArt draw,
    int columns = 1, int rows = 1);

// The languages the game ships word art for.
const std::vector<Language>& languages();

void addWordArt(Catalogue& out); // the language-dependent images
void addResultArt(Catalogue& out); // tips banner, pause and result buttons, stars, marks
void addMenuArt(Catalogue& out); // menu background and buttons
void addLevelTableArt(Catalogue& out);
void addShopArt(Catalogue& out);
void addFontAtlases(Catalogue& out);

Catalogue buildCatalogue();

// Shared icon paths (centred at cx, cy; `s` is the icon's half size).
void iconPlay(cairo_t* cr, double cx, double cy, double s);
void iconReplay(cairo_t* cr, double cx, double cy, double s);
void iconLevels(cairo_t* cr, double cx, double cy, double s);
void iconNext(cairo_t* cr, double cx, double cy, double s);
void iconTrophy(cairo_t* cr, double cx, double cy, double s);
void iconUpArrow(cairo_t* cr, double cx, double cy, double s);
void iconBackArrow(cairo_t* cr, double cx, double cy, double s);
void iconPlus(cairo_t* cr, double cx, double cy, double s);

// The panels' captions: small cream words with an outline.
void drawCaption(cairo_t* cr, const Language& lang, const char* english, const char* chinese, Box box,
    Align align, double size);

} // namespace uiart
