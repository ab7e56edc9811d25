// artgen: draws the game-play art (balls and their effects, the shooter, props,
// jewels, the HUD) at 2x density, enciphers every image into the resource folder and
// writes contact sheets for review.
//
//   artgen <images folder> <review folder>
#include "Catalogue.h"
#include "ContactSheet.h"
#include "Kit.h"

#include "platform/core/ImageCipher.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

bool writeImage(cairo_surface_t* surface, const std::filesystem::path& file, const std::string& key)
{
    std::vector<uint8_t> png;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) {
        return false;
    }
    std::vector<uint8_t> sealed = plat::encipherBytes(png, key);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(sealed.data()), static_cast<std::streamsize>(sealed.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: artgen <images folder> <review folder>\n");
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

    // Each image is drawn and written by whichever worker takes it; the bytes of an
    // image never depend on the order, so the output is the same on every build.
    std::atomic<size_t> next { 0 };
    auto worker = [&] {
        for (size_t i = next++; i < art.size(); i = next++) {
            surfaces[i] = artgen::renderPiece(art[i]);
            written[i] = writeImage(surfaces[i], imagesDir / art[i].name, key) ? 1 : 0;
        }
    };
    unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < count; ++t) {
        workers.emplace_back(worker);
    }
    for (auto& t : workers) {
        t.join();
    }

    int failures = 0;
    for (size_t i = 0; i < art.size(); ++i) {
        if (!written[i]) {
            std::fprintf(stderr, "artgen: could not write %s\n", (imagesDir / art[i].name).c_str());
            ++failures;
        }
    }
    artgen::writeContactSheets(art, surfaces, reviewDir);
    for (cairo_surface_t* s : surfaces) {
        cairo_surface_destroy(s);
    }
    std::printf("artgen: %zu images\n", art.size());
    return failures == 0 ? 0 : 1;
}
