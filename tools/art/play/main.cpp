// glimartgen: draws the game-play art (balls and their effects, the shooter, props,
// jewels, the HUD) at 2x density, enciphers every image into the resource folder and
// writes contact sheets for review.
//
//   glimartgen <images folder> <review folder>
#include "Catalogue.h"
#include "ContactSheet.h"
#include "Kit.h"

#include "platform/core/ImageCipher.h"
#include "tools/art/kit/Canvas.h"
#include "tools/art/kit/ImageFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: glimartgen <images folder> <review folder>\n");
        return 2;
    }
    std::filesystem::path imagesDir = argv[1];
    std::filesystem::path reviewDir = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(imagesDir, ec);
    std::filesystem::create_directories(reviewDir, ec);

    const artgen::Catalogue art = artgen::playArt();
    const std::string key = plat::cipherKey();
    std::vector<cairo_surface_t*> surfaces(art.size(), nullptr);
    std::vector<char> written(art.size(), 0);

    artkit::forEachInParallel(art.size(), [&](size_t i) {
        surfaces[i] = artgen::renderPiece(art[i]);
        std::vector<uint8_t> sealed = artkit::sealedPng(surfaces[i], key);
        written[i] = !sealed.empty() && artkit::writeWholeFile(imagesDir / art[i].name, sealed) ? 1 : 0;
    });

    int failures = 0;
    for (size_t i = 0; i < art.size(); ++i) {
        if (!written[i]) {
            std::fprintf(stderr, "glimartgen: could not write %s\n", (imagesDir / art[i].name).c_str());
            ++failures;
        }
    }
    artgen::writeContactSheets(art, surfaces, reviewDir);
    for (cairo_surface_t* s : surfaces) {
        cairo_surface_destroy(s);
    }
    std::printf("glimartgen: %zu images\n", art.size());
    return failures == 0 ? 0 : 1;
}
