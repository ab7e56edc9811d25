// glimuiart: draws the interface art (word images and panels in every language, menu,
// level table, shop, result screens and the number fonts) into the resource folder,
// enciphered, at twice the design size.
//
//   glimuiart <resource-dir> <review-dir> <stamp-file> <manifest>
//
// The manifest lists every file written (the build's list of outputs); a drawing added
// or removed without it would leave the build unaware of a file, so that is an error.
#include "Catalogue.h"
#include "ContactSheet.h"
#include "Mockups.h"

#include "platform/core/ImageCipher.h"
#include "tools/art/kit/Canvas.h"
#include "tools/art/kit/ImageFile.h"
#include "tools/art/kit/Jpeg.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

namespace {

struct Job {
    const uiart::ArtPiece* piece;
    const uiart::Language* language; // the language drawn (English for shared art)
    std::string path; // relative to images/
};

cairo_surface_t* render(const Job& job)
{
    return artkit::drawPicture(
        job.piece->widthIn(*job.language), job.piece->height, [&](cairo_t* cr) { job.piece->draw(cr, *job.language); });
}

bool matchesManifest(const std::vector<Job>& jobs, const char* manifestPath)
{
    std::ifstream in(manifestPath);
    if (!in) {
        std::fprintf(stderr, "glimuiart: cannot read the manifest %s\n", manifestPath);
        return false;
    }
    std::set<std::string> listed, drawn;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            listed.insert(line);
    for (const Job& j : jobs)
        drawn.insert(j.path);
    bool same = true;
    for (const std::string& p : drawn)
        if (!listed.count(p)) {
            std::fprintf(stderr, "glimuiart: %s is drawn but not listed in %s\n", p.c_str(), manifestPath);
            same = false;
        }
    for (const std::string& p : listed)
        if (!drawn.count(p)) {
            std::fprintf(stderr, "glimuiart: %s is listed in %s but not drawn\n", p.c_str(), manifestPath);
            same = false;
        }
    return same;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: glimuiart <resource-dir> <review-dir> <stamp-file> <manifest>\n");
        return 2;
    }
    const std::filesystem::path images = std::filesystem::path(argv[1]) / "images";
    const std::string review = argv[2];
    const uiart::Catalogue catalogue = uiart::buildCatalogue();
    const auto& langs = uiart::languages();

    std::vector<Job> jobs;
    for (const uiart::ArtPiece& piece : catalogue) {
        if (piece.perLanguage)
            for (const uiart::Language& lang : langs)
                jobs.push_back({ &piece, &lang, lang.folder + "/" + piece.name });
        else
            jobs.push_back({ &piece, &langs.front(), piece.name });
    }

    if (!matchesManifest(jobs, argv[4]))
        return 1;

    for (const char* family : { "DejaVu Sans", "WenQuanYi Micro Hei" })
        if (!uiart::fontFamilyAvailable(family)) {
            std::fprintf(stderr,
                "glimuiart: the font \"%s\" is not installed (scripts/setup.sh installs it)\n", family);
            return 1;
        }

    // Warm the font machinery up once before the workers share it.
    {
        double w, h;
        uiart::measureWord("Glimmora", uiart::Script::Latin, 20, w, h);
        uiart::measureWord("宝石", uiart::Script::Chinese, 20, w, h);
    }

    // Each picture depends only on its own drawing, so the order the workers take them
    // in cannot change a byte of the output.
    if (!artkit::startJpegWriter()) {
        std::fprintf(stderr, "glimuiart: SDL_image cannot write JPEG files\n");
        return 1;
    }
    std::vector<cairo_surface_t*> surfaces(jobs.size(), nullptr);
    std::vector<std::vector<uint8_t>> files(jobs.size());
    const std::string key = plat::cipherKey();
    artkit::forEachInParallel(jobs.size(), [&](size_t j) {
        surfaces[j] = render(jobs[j]);
        files[j] = std::filesystem::path(jobs[j].path).extension() == ".jpg"
            ? artkit::sealedJpeg(surfaces[j], key)
            : artkit::sealedPng(surfaces[j], key);
    });

    int failures = 0;
    for (size_t j = 0; j < jobs.size(); ++j) {
        if (files[j].empty() || !artkit::writeWholeFile(images / jobs[j].path, files[j])) {
            std::fprintf(stderr, "glimuiart: could not write %s\n", (images / jobs[j].path).c_str());
            ++failures;
        }
    }

    std::vector<uiart::Rendered> rendered;
    for (size_t j = 0; j < jobs.size(); ++j)
        rendered.push_back({ jobs[j].path,
            jobs[j].piece->group + (jobs[j].piece->perLanguage ? "-" + jobs[j].language->folder : ""),
            jobs[j].piece->columns, jobs[j].piece->rows, surfaces[j] });
    // Full-density crops of the menu's face, where detail matters most.
    std::vector<cairo_surface_t*> crops;
    for (size_t j = 0; j < jobs.size(); ++j)
        if (jobs[j].path == "menu_bg.jpg") {
            struct Crop {
                const char* label;
                double x, y, w, h; // pixels of the 2x picture
            };
            const Crop wanted[] = { { "menu_bg.jpg (title, 2x)", 0, 200, 960, 420 },
                { "menu_bg.jpg (marble run and loading corner, 2x)", 0, 1000, 960, 708 } };
            for (const Crop& c : wanted) {
                cairo_surface_t* part = cairo_surface_create_for_rectangle(surfaces[j], c.x, c.y, c.w, c.h);
                cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(c.w), int(c.h));
                cairo_t* cc = cairo_create(copy);
                cairo_set_source_surface(cc, part, 0, 0);
                cairo_paint(cc);
                cairo_destroy(cc);
                cairo_surface_destroy(part);
                crops.push_back(copy);
                rendered.push_back({ c.label, "menu", 1, 1, copy });
            }
        }
    std::filesystem::create_directories(review);
    const std::vector<std::string> detail = { "en/play_btn.png", "zh/play_btn.png", "btn_replay.png",
        "award_star.png", "gray_star.png", "en/word_well_done.png", "zh/word_jewels.png", "info_number.png",
        "level_progress_star_2.png", "music_disable.png", "shop_btn.png", "someCoins6.png", "buy.png",
        "zh/buy_tab.png", "en/combo.png", "zh/cel.png", "tip_left.png", "en/shop_own.png", "zh/shop_own.png",
        "task_complete.png", "task_fail.png", "level_back.png", "menu_bg.jpg (title, 2x)",
        "menu_bg.jpg (marble run and loading corner, 2x)" };
    if (!uiart::writeContactSheets(review, rendered, detail)) {
        std::fprintf(stderr, "glimuiart: could not write the review sheets in %s\n", review.c_str());
        ++failures;
    }
    std::map<std::string, cairo_surface_t*> byPath;
    for (size_t j = 0; j < jobs.size(); ++j)
        byPath[jobs[j].path] = surfaces[j];
    // The mock-ups borrow the game-play icons when that art is already built; they only
    // serve the review, so a missing one just leaves a gap.
    std::vector<cairo_surface_t*> borrowed;
    for (const char* name : { "coin_tag.png", "red_jewels.png", "blue_jewels.png", "green_jewels.png",
             "mix_jewels.png", "time_icon.png", "score_icon.png", "back_prop.png", "pause_prop.png" })
        if (cairo_surface_t* s = artkit::loadSealedPng(images / name, key)) {
            byPath[name] = s;
            borrowed.push_back(s);
        }
    if (!uiart::writeMockups(review, byPath)) {
        std::fprintf(stderr, "glimuiart: could not write the mock-up screens in %s\n", review.c_str());
        ++failures;
    }
    for (cairo_surface_t* s : surfaces)
        cairo_surface_destroy(s);
    for (cairo_surface_t* s : borrowed)
        cairo_surface_destroy(s);
    for (cairo_surface_t* s : crops)
        cairo_surface_destroy(s);
    if (failures > 0)
        return 1;
    std::ofstream(argv[3]) << jobs.size() << " images\n";
    std::printf("glimuiart: %zu images\n", jobs.size());
    return 0;
}
