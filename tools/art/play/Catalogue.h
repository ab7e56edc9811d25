#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

// One image of the game-play art. Sheets are cut into columns x rows cells read row by
// row from the top-left; `draw` paints one frame into a cell whose top-left is the
// origin, already clipped to leave a one-pixel transparent margin.
struct Piece {
    std::string name; // file name under images/
    double width; // design points
    double height;
    int columns = 1;
    int rows = 1;
    int frames = 1; // may be fewer than columns x rows; the spare cells stay empty
    std::function<void(cairo_t* cr, int frame, double cellWidth, double cellHeight)> draw;
};

using Catalogue = std::vector<Piece>;

void addBallArt(Catalogue& art);
void addShooterArt(Catalogue& art);
void addPropArt(Catalogue& art);
void addPathArt(Catalogue& art);
void addHudArt(Catalogue& art);
void addEffectArt(Catalogue& art);
void addEditorArt(Catalogue& art);

// The whole catalogue in contact-sheet order.
Catalogue playArt();

// Draws one piece at 2x density, every frame in its cell; the caller owns the surface.
cairo_surface_t* renderPiece(const Piece& piece);

} // namespace artgen
