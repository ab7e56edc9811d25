/*
 * Builds the art catalogue by passing one object through six adders in turn, and holds the fixed
 * language list.
 */
#include "Catalogue.h"

namespace uiart {

const std::vector<Language>& languages()
{
    static const std::vector<Language> all = { { "en", Script::Latin }, { "zh", Script::Chinese } };
    return all;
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
