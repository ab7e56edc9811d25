/*
 * Gathers the art groups' pieces into one list and paints a chosen piece, frame by frame, onto a
 * cairo surface.
 */
#include "Catalogue.h"

#include "Kit.h"

namespace artgen {

cairo_surface_t* renderPiece(const Piece& piece)
{
    double cw = piece.width / piece.columns;
    double ch = piece.height / piece.rows;
    bool sheet = piece.columns * piece.rows > 1;
    return artkit::drawPicture(piece.width, piece.height, [&](cairo_t* cr) {
        for (int f = 0; f < piece.frames; ++f) {
            // Undone after each frame, so neither the shift nor the clip carries into the next
            // cell.
            cairo_save(cr);
            // Integer division picks the row: with 4 columns, frame 6 lands in column 2, row 1,
            // counting from zero.
            cairo_translate(cr, (f % piece.columns) * cw, (f / piece.columns) * ch);
            if (sheet) {
                // One device pixel of clear margin so filtering never bleeds between frames.
                double m = 1.0 / kDensity;
                cairo_rectangle(cr, m, m, cw - 2 * m, ch - 2 * m);
                cairo_clip(cr);
            }
            piece.draw(cr, f, cw, ch);
            cairo_restore(cr);
        }
    });
}

Catalogue playArt()
{
    Catalogue art;
    // Reordering these calls reorders the returned list.
    addBallArt(art);
    addShooterArt(art);
    addPropArt(art);
    addPathArt(art);
    addHudArt(art);
    addEffectArt(art);
    addEditorArt(art);
    return art;
}

} // namespace artgen
