/*
 * Builds the list of interface images by handing one catalogue to each group's add function in
 * turn. Entries made with piece() keep perLanguage false, and languages() hands out a reference to
 * a single static table.
 */
#include "Catalogue.h"

namespace uiart {

const std::vector<Language>& languages()
{
    static const std::vector<Language> all = { { "en", Script::Latin }, { "zh", Script::Chinese } };
    return all;
}

ArtPiece piece(
    std::string name, std::string group, double width, double height, DrawArt draw, int columns, int rows)
{
    ArtPiece p;
    p.name = std::move(name);
    p.group = std::move(group);
    p.width = width;
    p.height = height;
    p.columns = columns;
    p.rows = rows;
    p.draw = std::move(draw);
    return p;
}

Catalogue buildCatalogue()
{
    Catalogue c;
    addWordArt(c);
    addResultArt(c);
    addMenuArt(c);
    addLevelTableArt(c);
    addShopArt(c);
    addFontAtlases(c);
    return c;
}

} // namespace uiart
