/*
 * Draws an autoplay report as one PNG with cairo and can print the figures behind it.
 * renderDifficulty loads the report and gives up before any drawing if that fails. It then paints
 * the grid, the dots and steps of each skill, and the bars of median time, and writes the file
 * last. One cairo context is shared throughout, and its colour and line width carry over from call
 * to call, so each part sets its own before drawing. The printed summary works from the same run
 * counts and comes only once the picture is on disk.
 */
#include "DifficultyChart.h"

#include "AutoplayReport.h"
#include "Designer.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace levels {

namespace {

// The loops here run to kLevelCount over arrays sized by kReportLevels, so if the two differed,
// levels would be left out or read past the end.
static_assert(kReportLevels == kLevelCount);

struct Colour {
    double r, g, b;
};

// Beginner, middle and expert, in the colours of three ball colours.
const std::map<int, Colour> kSkillColours = { { 1, { 0.93, 0.33, 0.36 } }, { 2, { 0.95, 0.62, 0.3 } },
    { 3, { 0.98, 0.82, 0.3 } }, { 4, { 0.45, 0.8, 0.5 } }, { 5, { 0.35, 0.62, 0.98 } } };

// What the tuning reads off the picture: each skill's windows, and the levels a skill
// wins in fewer than four runs of five.
void printSummary(const std::map<int, std::array<LevelRuns, kReportLevels + 1>>& bySkill)
{
    // A negative rate, which the chart draws as a gap, is printed here as it stands.
    for (const auto& [skill, levels] : bySkill) {
        std::printf("skill %d, won per five levels (%%):", skill);
        for (int rate : windowRates(levels)) {
            std::printf(" %d", rate);
        }
        std::printf("\nskill %d, won in under 80%% of runs:", skill);
        for (int l = 1; l <= kLevelCount; ++l) {
            const LevelRuns& t = levels[static_cast<size_t>(l)];
            // Multiplied out to stay in whole numbers: 7 wins of 9 gives 35 < 36 and is listed, 8
            // of 10 gives 40 < 40 and is not.
            if (t.runs > 0 && 5 * t.won < 4 * t.runs) {
                std::printf(" %d", l);
            }
        }
        std::printf("\n");
    }
}

// Takes a copy because it sorts. An even count averages the middle two, so 10, 20, 40, 90 gives
// 30; an empty list gives 0, which becomes a bar of no height.
double median(std::vector<double> v)
{
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The point (x, y) is the left end of the text's baseline. The colour stays set afterwards, so
// callers choose theirs again.
void text(cairo_t* cr, double x, double y, const std::string& s, double size, Colour c = { 0.85, 0.82, 0.9 })
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
    // cairo_show_text leaves a current point at the end of the text; without this, the next arc
    // would be joined to the label by a line.
    cairo_new_path(cr);
}

} // namespace

int renderDifficulty(const std::string& reportJson, const std::string& png, bool summary)
{
    AutoplayReport report;
    std::string error;
    if (!readAutoplayReport(reportJson, report, error)) {
        std::fprintf(stderr, "glimlevelgen: cannot read the autoplay report %s: %s\n", reportJson.c_str(),
            error.c_str());
        return 1;
    }
    const auto& bySkill = report.bySkill;
    const auto& seconds = report.seconds;

    // The win plot covers y 60 to 480 and the time plot 540 to 720, with the legend between them
    // and the level numbers below.
    const int width = 1200;
    const int height = 760;
    const double left = 70, right = 30, top = 60;
    const double winHeight = 420, timeTop = top + winHeight + 60, timeHeight = 180;
    const double plotWidth = width - left - right;
    // Gives the middle of a level's slot, 11 pixels wide: level 1 lands at 75.5. Passing level +
    // 0.5 gives the slot's right edge, so 10.5 gives 180.
    auto xOf = [&](double level) { return left + (level - 0.5) / kLevelCount * plotWidth; };

    // The deleters release the surface and the context on each way out, the failed write included.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> owner(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = owner.get();
    cairo_set_source_rgb(cr, 0.07, 0.06, 0.1);
    cairo_paint(cr);
    text(cr, left, 32, "Difficulty: share of runs won at each skill (per level, and per five levels), and the median time to the result", 18);

    // Grid: win rate every 25 %, a line every ten levels.
    cairo_set_line_width(cr, 1);
    for (int p = 0; p <= 100; p += 25) {
        // Cairo's y grows downwards, hence the 1 - p: 75 % sits at 60 + 420 * 0.25 = 165.
        double y = top + winHeight * (1 - p / 100.0);
        cairo_set_source_rgba(cr, 1, 1, 1, p % 50 ? 0.08 : 0.16);
        cairo_move_to(cr, left, y);
        cairo_line_to(cr, width - right, y);
        cairo_stroke(cr);
        text(cr, 20, y + 4, std::to_string(p) + "%", 12);
    }
    for (int l = 0; l <= kLevelCount; l += 10) {
        // The line falls on the border after level l, and l = 0 gives the left edge of the plot.
        double x = xOf(l + 0.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x, timeTop + timeHeight);
        cairo_stroke(cr);
        if (l > 0) {
            text(cr, x - 10, timeTop + timeHeight + 18, std::to_string(l), 12);
        }
    }

    double legendX = left;
    for (const auto& [skill, levels] : bySkill) {
        // at() throws for a skill without an entry, so a new skill needs a colour in the table
        // first.
        Colour c = kSkillColours.at(skill);
        // Dots per level.
        for (int l = 1; l <= kLevelCount; ++l) {
            const LevelRuns& t = levels[static_cast<size_t>(l)];
            // A level without runs has no win rate, and the division below would be by zero.
            if (t.runs == 0) {
                continue;
            }
            double y = top + winHeight * (1 - static_cast<double>(t.won) / t.runs);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.45);
            cairo_arc(cr, xOf(l), y, 2.6, 0, 6.2832);
            cairo_fill(cr);
        }
        // The win rate of each five levels (1-5, 6-10, ...), drawn as a step over them.
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_set_line_width(cr, 2.5);
        std::vector<int> windows = windowRates(levels);
        bool started = false;
        // The steps are one path: each window adds its flat stretch, and the line to its left edge
        // draws the riser from the window before. A window without a rate breaks the path, so the
        // next one starts with a move and the gap stays open.
        for (size_t w = 0; w < windows.size(); ++w) {
            if (windows[w] < 0) {
                started = false;
                continue;
            }
            double y = top + winHeight * (1 - windows[w] / 100.0);
            double x0 = xOf(static_cast<double>(w * kReportWindow) + 0.5);
            if (started) {
                cairo_line_to(cr, x0, y);
            } else {
                cairo_move_to(cr, x0, y);
                started = true;
            }
            cairo_line_to(cr, xOf(static_cast<double>((w + 1) * kReportWindow) + 0.5), y);
        }
        cairo_stroke(cr);
        int runs = 0, won = 0;
        for (const LevelRuns& t : levels) {
            runs += t.runs;
            won += t.won;
        }
        char label[64];
        // Whole-number division cuts the share down, so 2 wins of 3 reads 66%; a skill without
        // runs reads 0%.
        std::snprintf(label, sizeof label, "skill %d: %d%% of %d runs", skill, runs ? 100 * won / runs : 0, runs);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_rectangle(cr, legendX, top + winHeight + 16, 18, 4);
        cairo_fill(cr);
        text(cr, legendX + 24, top + winHeight + 22, label, 13);
        legendX += 250;
    }

    // Median time to the result, all skills together.
    double longest = 1;
    for (int l = 1; l <= kLevelCount; ++l) {
        longest = std::max(longest, median(seconds[static_cast<size_t>(l)]));
    }
    // Rounded up to a multiple of 30 for a plain axis label: a longest median of 47 makes the
    // scale 60, and that bar 180 * 47 / 60 = 141 pixels high.
    longest = std::ceil(longest / 30) * 30;
    text(cr, left, timeTop - 8, "median seconds to the result screen (every skill)", 13);
    for (int l = 1; l <= kLevelCount; ++l) {
        double m = median(seconds[static_cast<size_t>(l)]);
        double h = timeHeight * m / longest;
        cairo_set_source_rgba(cr, 0.72, 0.55, 0.95, 0.8);
        // The bar fills 70 % of the slot, centred on the same x as the level's dots.
        cairo_rectangle(cr, xOf(l) - plotWidth / kLevelCount * 0.35, timeTop + timeHeight - h,
            plotWidth / kLevelCount * 0.7, h);
        cairo_fill(cr);
    }
    text(cr, 14, timeTop + 10, std::to_string(static_cast<int>(longest)) + " s", 12);
    text(cr, 14, timeTop + timeHeight, "0 s", 12);
    text(cr, width / 2.0 - 20, height - 8, "level", 13);

    if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "glimlevelgen: cannot write %s\n", png.c_str());
        return 1;
    }
    if (summary) {
        printSummary(bySkill);
    }
    return 0;
}

} // namespace levels
