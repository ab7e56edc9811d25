/*
 * Turns a run report and a campaign report, both JSON, into PNG charts drawn with cairo, and
 * prints the figures behind them to stdout on request. The two render functions work alike: read
 * the input, lay out stacked panels on a ChartPage, draw the grid, then draw skill by skill over
 * it and write the picture last. Counts are summed over ten levels and handed to WinInterval,
 * which gives the share won and its bounds. Colour, line width and current path live in the shared
 * cairo context, so a drawing step inherits whatever the step before it left there. Both return 0
 * on success and 1 after a message on stderr.
 */
#include "DifficultyChart.h"

#include "AutoplayReport.h"
#include "CampaignFigures.h"
#include "Designer.h"

#include "common/WinInterval.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace levels {

namespace {

// The report arrays are sized by kReportLevels but several loops below index them up to
// kLevelCount, so the two must agree for those indexes to stay in range.
static_assert(kReportLevels == kLevelCount);

struct Colour {
    double r, g, b;
};

// Beginner, middle and expert, in the colours of three ball colours.
const std::map<int, Colour> kSkillColours = { { 1, { 0.93, 0.33, 0.36 } }, { 2, { 0.95, 0.62, 0.3 } },
    { 3, { 0.98, 0.82, 0.3 } }, { 4, { 0.45, 0.8, 0.5 } }, { 5, { 0.35, 0.62, 0.98 } } };

// Levels pooled into one interval. A band starts at level 1, 11, 21 and so on, and in the
// difficulty chart it is 110 pixels wide.
constexpr int kBand = 10;

// Runs won over the band of ten levels from `first`.
WinInterval bandRate(const std::array<LevelRuns, kReportLevels + 1>& levels, int first)
{
    // Adds up raw runs and wins instead of averaging the levels' rates, so a level with more runs
    // weighs more: 9 of 10 and 10 of 40 give 19 of 50, or 38 %, not the 57.5 % that the mean of
    // the two rates would be.
    int runs = 0, won = 0;
    // The second condition cuts the last band short at the end of the array if the level count is
    // not a multiple of ten.
    for (int l = first; l < first + kBand && l <= kReportLevels; ++l) {
        runs += levels[static_cast<size_t>(l)].runs;
        won += levels[static_cast<size_t>(l)].won;
    }
    return WinInterval::of(won, runs);
}

// Seeds are consecutive, so the last one is first + count - 1: first 500 with count 20 gives
// "500-519". A count of zero or less has no last seed and gives "?".
std::string seedsOf(long first, int count)
{
    return count > 0 ? std::to_string(first) + "-" + std::to_string(first + count - 1) : std::string("?");
}

// Prints one line per skill from the same bandRate figures that renderDifficulty draws; `name`
// tells the tuning lines from the check lines.
void printBands(const char* name, const AutoplayReport& report)
{
    for (const auto& [skill, levels] : report.bySkill) {
        std::printf("%s seeds %s, skill %d, won per ten levels (%%, Wilson 90%%):", name,
            seedsOf(report.firstSeed, report.seeds).c_str(), skill);
        for (int first = 1; first <= kReportLevels; first += kBand) {
            const WinInterval w = bandRate(levels, first);
            std::printf(" %.0f [%.0f-%.0f]", 100 * w.rate, 100 * w.low, 100 * w.high);
        }
        std::printf("\n");
    }
}

// What the tuning reads off the picture: each skill's windows, and the levels a skill
// wins in fewer than four runs of five.
void printSummary(const std::map<int, std::array<LevelRuns, kReportLevels + 1>>& bySkill)
{
    for (const auto& [skill, levels] : bySkill) {
        std::printf("skill %d, won per five levels (%%):", skill);
        // Rates are printed unfiltered, so a negative one, which renderDifficulty turns into a gap
        // in its line, shows up here as a plain number.
        for (int rate : windowRates(levels)) {
            std::printf(" %d", rate);
        }
        std::printf("\nskill %d, won in under 80%% of runs:", skill);
        for (int l = 1; l <= kLevelCount; ++l) {
            const LevelRuns& t = levels[static_cast<size_t>(l)];
            // Compares won / runs with 4 / 5 in whole numbers, so no rounding blurs the limit: 16
            // of 20 gives 80 < 80 and is left out, 15 of 20 gives 75 < 80 and is listed. Levels
            // without runs are skipped, as they say nothing about the skill.
            if (t.runs > 0 && 5 * t.won < 4 * t.runs) {
                std::printf(" %d", l);
            }
        }
        std::printf("\n");
    }
}

// Takes its own copy because it sorts, which leaves the caller's list in its order.
double median(std::vector<double> v)
{
    if (v.empty()) {
        // Zero stands for "no values" too. A bar of that height vanishes, but a line would drop to
        // the axis, so renderCampaign tests for players before it calls this.
        return 0;
    }
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    // An even count has two middle values and takes their mean: 1, 2, 3, 4 gives m = 2 and (2 + 3)
    // / 2 = 2.5. With three values m is 1, the middle one.
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The point (x, y) is the left end of the baseline, not the top of the letters. The call changes
// the context's source colour and drops any path being built, so set the colour again afterwards
// and do not call it between building a path and stroking it.
void text(cairo_t* cr, double x, double y, const std::string& s, double size, Colour c = { 0.85, 0.82, 0.9 })
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
    // Showing text leaves a current point at the end of the string. Without clearing it, the next
    // cairo_arc would be joined to the text by a line.
    cairo_new_path(cr);
}

// A chart's picture: opaque, on the charts' dark ground.
struct ChartPage {
    ChartPage(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy)
        , cr(cairo_create(surface.get()), cairo_destroy)
    {
        cairo_set_source_rgb(cr.get(), 0.07, 0.06, 0.1);
        cairo_paint(cr.get());
    }

    // A surface that could not be created is reported here as well, since cairo hands back an
    // error surface instead of null and that surface's status makes the write fail.
    bool write(const std::string& png) const
    {
        if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "glimlevelgen: cannot write %s\n", png.c_str());
            return false;
        }
        return true;
    }

    // Must stay declared before `cr`: members are initialised in declaration order and the context
    // is made from this surface. Destruction runs the other way, context first.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr;
};

} // namespace

// An empty `checkJson` means there is no check report. Both reports are read before anything is
// drawn, so unreadable input returns 1 and leaves an existing picture as it was.
int renderDifficulty(const std::string& reportJson, const std::string& png, bool summary, const std::string& checkJson)
{
    AutoplayReport report;
    AutoplayReport check;
    std::string error;
    if (!readAutoplayReport(reportJson, report, error)) {
        std::fprintf(stderr, "glimlevelgen: cannot read the autoplay report %s: %s\n", reportJson.c_str(),
            error.c_str());
        return 1;
    }
    if (!checkJson.empty() && !readAutoplayReport(checkJson, check, error)) {
        std::fprintf(stderr, "glimlevelgen: cannot read the check report %s: %s\n", checkJson.c_str(), error.c_str());
        return 1;
    }
    const auto& bySkill = report.bySkill;
    const auto& seconds = report.seconds;

    const int width = 1200;
    const int height = 1060;
    const double left = 70, right = 30, top = 60;
    // Each panel hangs from the one above: the win panel spans 60 to 480, the bands 550 to 790 and
    // the times 850 to 1030. The 30 pixels left below hold the level numbers and the axis title,
    // so a taller panel needs a taller page.
    const double winHeight = 420, bandTop = top + winHeight + 70, bandHeight = 240;
    const double timeTop = bandTop + bandHeight + 60, timeHeight = 180;
    const double plotWidth = width - left - right;
    // Gives each level a slot 11 pixels wide and returns its centre: level 1 lies at 75.5. Half
    // levels are slot edges, so 0.5 is the left end of the plot (70) and 100.5 the right end
    // (1170).
    auto xOf = [&](double level) { return left + (level - 0.5) / kLevelCount * plotWidth; };

    ChartPage page(width, height);
    cairo_t* cr = page.cr.get();
    text(cr, left, 24,
        "Difficulty: share of runs won at each skill (dots per level, steps per five levels), and the median time to "
        "the result",
        17);
    std::string seeds = "tuning seeds " + seedsOf(report.firstSeed, report.seeds) + " (props: " + report.props + ")";
    if (!checkJson.empty()) {
        seeds += ";  check seeds " + seedsOf(check.firstSeed, check.seeds) + " (props: " + check.props + ")";
    }
    text(cr, left, 44, seeds, 13);

    // Grid: win rate every 25 %, a line every ten levels.
    cairo_set_line_width(cr, 1);
    for (int p = 0; p <= 100; p += 25) {
        // Both panels show a share from 0 to 100 %, so one loop draws the grid of both.
        for (const auto& [panelTop, panelHeight] : { std::pair { top, winHeight }, std::pair { bandTop, bandHeight } }) {
            // Cairo's y grows downwards, hence the 1 - share: 25 % in the win panel lies at 60 +
            // 420 * 0.75 = 375. The data below uses the same formula and so meets the grid.
            double y = panelTop + panelHeight * (1 - p / 100.0);
            // The lines at 0, 50 and 100 % are drawn stronger than those at 25 and 75 %. The
            // colour is set anew for every line because text() changes it.
            cairo_set_source_rgba(cr, 1, 1, 1, p % 50 ? 0.08 : 0.16);
            cairo_move_to(cr, left, y);
            cairo_line_to(cr, width - right, y);
            cairo_stroke(cr);
            text(cr, 20, y + 4, std::to_string(p) + "%", 12);
        }
    }
    text(cr, left, bandTop - 10,
        "won per ten levels with Wilson's 90% interval: tuning seeds shaded (left half), check seeds outlined (right "
        "half)",
        13);
    for (int l = 0; l <= kLevelCount; l += 10) {
        // The line goes on the edge after level l, not through its dot, so it separates level 10
        // from 11 at x = 180, where a new band starts too.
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
        // at() throws std::out_of_range for a skill without an entry, so a report with a skill
        // outside 1 to 5 needs a colour in the table first.
        Colour c = kSkillColours.at(skill);
        // Dots per level.
        for (int l = 1; l <= kLevelCount; ++l) {
            const LevelRuns& t = levels[static_cast<size_t>(l)];
            // Skipped, since the share would divide by zero and an untried level must not look
            // like one that was lost every time.
            if (t.runs == 0) {
                continue;
            }
            double y = top + winHeight * (1 - static_cast<double>(t.won) / t.runs);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.45);
            cairo_arc(cr, xOf(l), y, 2.6, 0, 6.2832);
            cairo_fill(cr);
        }
        // Each ten levels' share with its 90 % interval: the tuning seeds shaded on the left
        // half of the band, the check seeds outlined on the right half.
        const double bandWidth = xOf(kBand + 0.5) - xOf(0.5);
        auto yOf = [&](double rate) { return bandTop + bandHeight * (1 - rate); };
        for (int first = 1; first <= kReportLevels; first += kBand) {
            // Left edge of the band. For first = 11 it is 180: the tuning box runs from 182 to 234
            // and the check box from 236 to 288, which leaves two pixels between boxes, also to
            // the next band at 290.
            const double x0 = xOf(first - 0.5);
            const WinInterval w = bandRate(levels, first);
            if (w.runs > 0) {
                // All skills share the same columns, so the fill is mostly transparent to let
                // overlapping intervals show through one another.
                cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.3);
                // The upper bound has the smaller y, so the box starts at `high` and its height
                // comes out positive.
                cairo_rectangle(cr, x0 + 2, yOf(w.high), bandWidth / 2 - 3, yOf(w.low) - yOf(w.high));
                cairo_fill(cr);
                cairo_set_source_rgb(cr, c.r, c.g, c.b);
                cairo_set_line_width(cr, 2);
                cairo_move_to(cr, x0 + 2, yOf(w.rate));
                cairo_line_to(cr, x0 + bandWidth / 2 - 1, yOf(w.rate));
                cairo_stroke(cr);
            }
            auto found = check.bySkill.find(skill);
            // The check report need not cover the same skills; one that it lacks gets no outlines.
            if (found != check.bySkill.end()) {
                const WinInterval k = bandRate(found->second, first);
                if (k.runs > 0) {
                    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.9);
                    cairo_set_line_width(cr, 1.5);
                    cairo_rectangle(cr, x0 + bandWidth / 2 + 1, yOf(k.high), bandWidth / 2 - 3, yOf(k.low) - yOf(k.high));
                    cairo_stroke(cr);
                    cairo_move_to(cr, x0 + bandWidth / 2 + 1, yOf(k.rate));
                    cairo_line_to(cr, x0 + bandWidth - 2, yOf(k.rate));
                    cairo_stroke(cr);
                }
            }
        }
        // The win rate of each five levels (1-5, 6-10, ...), drawn as a step over them.
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        // Set again because the band loop may have left a thinner line behind.
        cairo_set_line_width(cr, 2.5);
        std::vector<int> windows = windowRates(levels);
        bool started = false;
        for (size_t w = 0; w < windows.size(); ++w) {
            if (windows[w] < 0) {
                // Ends the step line, so that the next window with a rate begins with a move and
                // no line bridges the gap.
                started = false;
                continue;
            }
            double y = top + winHeight * (1 - windows[w] / 100.0);
            // Window w starts at the slot edge before its first level: with five levels a window,
            // w = 1 covers levels 6 to 10 and runs from x = 125 to 180. Its start equals the end
            // of the window before, so the line_to below draws an upright riser.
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
        // Walks the whole array, entry 0 included, so the total fits the levels shown as long as
        // that unused entry holds no runs.
        for (const LevelRuns& t : levels) {
            runs += t.runs;
            won += t.won;
        }
        char label[64];
        // Whole-number division cuts the percentage down, so 2 of 3 reads 66 %. The test on `runs`
        // keeps a skill without runs from dividing by zero.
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
    // Rounds the axis up to a multiple of 30 seconds: a longest median of 95 gives 120. Starting
    // from 1 makes the smallest axis 30, so the bar heights never divide by zero.
    longest = std::ceil(longest / 30) * 30;
    text(cr, left, timeTop - 8, "median seconds to the result screen (every skill)", 13);
    for (int l = 1; l <= kLevelCount; ++l) {
        double m = median(seconds[static_cast<size_t>(l)]);
        double h = timeHeight * m / longest;
        cairo_set_source_rgba(cr, 0.72, 0.55, 0.95, 0.8);
        // The bar fills 70 % of the slot, 3.85 pixels to either side of its centre, and grows
        // upwards from the bottom of the panel.
        cairo_rectangle(cr, xOf(l) - plotWidth / kLevelCount * 0.35, timeTop + timeHeight - h,
            plotWidth / kLevelCount * 0.7, h);
        cairo_fill(cr);
    }
    text(cr, 14, timeTop + 10, std::to_string(static_cast<int>(longest)) + " s", 12);
    text(cr, 14, timeTop + timeHeight, "0 s", 12);
    text(cr, width / 2.0 - 20, height - 8, "level", 13);

    // Comes before the summary, so a picture that cannot be written ends the call with nothing on
    // stdout.
    if (!page.write(png)) {
        return 1;
    }
    if (summary) {
        printSummary(bySkill);
        printBands("tuning", report);
        if (!checkJson.empty()) {
            printBands("check", check);
        }
    }
    return 0;
}

// Draws four panels with one line per skill. Unlike in renderDifficulty, the summary is printed
// inside the skill loop, ahead of the write, so its figures are already out if the picture then
// fails.
int renderCampaign(const std::string& campaignJson, const std::string& png, bool summary)
{
    CampaignFigures figures;
    std::string error;
    if (!readCampaignFigures(campaignJson, figures, error)) {
        std::fprintf(stderr, "glimlevelgen: cannot read the campaigns %s: %s\n", campaignJson.c_str(), error.c_str());
        return 1;
    }
    const int width = 1200;
    const int height = 1180;
    const double left = 70, right = 30;
    const double plotWidth = width - left - right;
    const double panelHeight = 200;
    const double panelGap = 60;
    const double firstTop = 96;
    auto xOf = [&](double level) { return left + (level - 0.5) / kCampaignLevels * plotWidth; };

    ChartPage page(width, height);
    cairo_t* cr = page.cr.get();
    int players = 0;
    for (const auto& [skill, levels] : figures.bySkill) {
        // Takes the largest number of players that any skill has on level 1, so with uneven groups
        // the heading states the biggest one.
        players = std::max(players, levels[1].players);
    }
    text(cr, left, 26, "Campaigns: each player goes through the levels in order from a fresh data folder", 17);
    text(cr, left, 46,
        "seeds " + seedsOf(figures.firstSeed, figures.seeds) + ", " + std::to_string(players)
            + " players a skill, up to " + std::to_string(figures.attempts)
            + " tries a level (a level lost every time is a wall and the player goes on)",
        13);

    // One panel: its title, a grid of `steps` lines from 0 to `most`, and the level axis.
    auto panel = [&](int index, const std::string& title, double most, int steps, const std::string& unit) {
        // Panels lie 260 pixels apart, so indexes 0 to 3 start at 96, 356, 616 and 876. The top is
        // returned for the caller to place its data with.
        const double top = firstTop + index * (panelHeight + panelGap);
        text(cr, left, top - 22, title, 14);
        cairo_set_line_width(cr, 1);
        for (int i = 0; i <= steps; ++i) {
            // Needs `steps` of at least 1 and `most` above 0, as both are divisors here and in the
            // next line.
            const double value = most * i / steps;
            const double y = top + panelHeight * (1 - value / most);
            cairo_set_source_rgba(cr, 1, 1, 1, i == 0 ? 0.2 : 0.08);
            cairo_move_to(cr, left, y);
            cairo_line_to(cr, width - right, y);
            cairo_stroke(cr);
            char label[32];
            std::snprintf(label, sizeof label, "%g%s", value, unit.c_str());
            text(cr, 8, y + 4, label, 11);
        }
        for (int l = 10; l <= kCampaignLevels; l += 10) {
            const double x = xOf(l + 0.5);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
            cairo_move_to(cr, x, top);
            cairo_line_to(cr, x, top + panelHeight);
            cairo_stroke(cr);
            text(cr, x - 10, top + panelHeight + 14, std::to_string(l), 11);
        }
        return top;
    };
    // A line over the levels of one skill, through `value(level)`; NaN leaves a gap.
    auto line = [&](double top, double most, Colour c, auto value) {
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_set_line_width(cr, 2);
        bool started = false;
        for (int l = 1; l <= kCampaignLevels; ++l) {
            const double v = value(l);
            // Must come before the clamp: std::min(v, most) would hand a NaN on as a coordinate.
            if (std::isnan(v)) {
                started = false;
                continue;
            }
            // Values above the scale are held at the panel's top edge instead of running into the
            // panel above.
            const double y = top + panelHeight * (1 - std::min(v, most) / most);
            if (started) {
                cairo_line_to(cr, xOf(l), y);
            } else {
                cairo_move_to(cr, xOf(l), y);
                started = true;
            }
        }
        cairo_stroke(cr);
    };
    const double nan = std::nan("");
    // At least 1, because this is both the scale and the number of grid steps of the tries panel,
    // and both get divided by.
    const double mostTries = std::max(figures.attempts, 1);
    double mostCoins = 100;
    for (const auto& [skill, levels] : figures.bySkill) {
        for (const CampaignLevel& at : levels) {
            mostCoins = std::max(mostCoins, median(at.coinsAfter));
        }
    }
    // Rounds up to a multiple of 500, so 1730 becomes 2000 with a grid line every 400 coins. The
    // start value of 100 makes 500 the smallest scale, even when nobody has coins.
    mostCoins = std::ceil(mostCoins / 500) * 500;

    const double triesTop = panel(0, "tries a level took (mean over the players; at the top: walls)", mostTries,
        static_cast<int>(mostTries), "");
    // The grid counts in percent up to 100 while the dots and boxes use shares up to 1. Both are
    // divided by their own maximum, so 25 % and 0.25 fall on the same height.
    const double firstTop2 = panel(1, "won at the first try: per level (dots) and per ten levels with Wilson's 90% interval",
        100, 4, "%");
    const double starsTop = panel(2, "stars per level (mean over the players)", 3, 3, "");
    const double coinsTop = panel(3, "coins after each level (median over the players)", mostCoins, 5, "");
    double legendY = firstTop + 4 * (panelHeight + panelGap) - 16;
    for (const auto& [skill, levels] : figures.bySkill) {
        const Colour c = kSkillColours.at(skill);
        line(triesTop, mostTries, c, [&](int l) {
            const CampaignLevel& at = levels[static_cast<size_t>(l)];
            // Mean tries per player: 6 tries by 3 players give 2, which is half the panel's height
            // when 4 attempts are allowed. A level without players returns NaN and leaves a gap.
            return at.players ? static_cast<double>(at.tries) / at.players : nan;
        });
        line(starsTop, 3, c, [&](int l) {
            const CampaignLevel& at = levels[static_cast<size_t>(l)];
            return at.players ? static_cast<double>(at.stars) / at.players : nan;
        });
        line(coinsTop, mostCoins, c, [&](int l) {
            const CampaignLevel& at = levels[static_cast<size_t>(l)];
            return at.players ? median(at.coinsAfter) : nan;
        });
        const double bandWidth = xOf(kBand + 0.5) - xOf(0.5);
        int allFirst = 0, allLevels = 0, walls = 0;
        for (int first = 1; first <= kCampaignLevels; first += kBand) {
            int n = 0, won = 0;
            // Has no cut-off at the last level as bandRate has, so kCampaignLevels must stay a
            // multiple of kBand for the index to remain in the array. The summary loop below
            // relies on the same.
            for (int l = first; l < first + kBand; ++l) {
                const CampaignLevel& at = levels[static_cast<size_t>(l)];
                n += at.players;
                won += at.firstTries;
                walls += at.walls;
                if (at.players) {
                    const double y = firstTop2 + panelHeight * (1 - static_cast<double>(at.firstTries) / at.players);
                    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.45);
                    cairo_arc(cr, xOf(l), y, 2.4, 0, 6.2832);
                    cairo_fill(cr);
                }
            }
            allFirst += won;
            allLevels += n;
            const WinInterval w = WinInterval::of(won, n);
            // A band nobody played gets no box. The totals above are unaffected, as such a band
            // adds zero to both.
            if (n == 0) {
                continue;
            }
            // Three pixels in from the band's edge, and six off the width, keep neighbouring boxes
            // apart.
            const double x0 = xOf(first - 0.5) + 3;
            cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.25);
            cairo_rectangle(cr, x0, firstTop2 + panelHeight * (1 - w.high), bandWidth - 6,
                panelHeight * (w.high - w.low));
            cairo_fill(cr);
            cairo_set_source_rgb(cr, c.r, c.g, c.b);
            cairo_set_line_width(cr, 2.5);
            cairo_move_to(cr, x0, firstTop2 + panelHeight * (1 - w.rate));
            cairo_line_to(cr, x0 + bandWidth - 6, firstTop2 + panelHeight * (1 - w.rate));
            cairo_stroke(cr);
        }
        // Walls as ticks above the tries.
        for (int l = 1; l <= kCampaignLevels; ++l) {
            const CampaignLevel& at = levels[static_cast<size_t>(l)];
            if (at.walls > 0) {
                cairo_set_source_rgb(cr, c.r, c.g, c.b);
                // Stacks the ticks by skill so they do not hide each other: skill 1 lies 5 pixels
                // above the panel, skill 3 lies 8 and skill 5 lies 11. The halving drops the
                // remainder, so skill 2 shares a row with 3, and 4 with 5.
                cairo_rectangle(cr, xOf(l) - 2, triesTop - 5 - 3 * (skill / 2), 4, 2);
                cairo_fill(cr);
            }
        }
        char label[96];
        // The share is taken over every pair of player and level, and is rounded to the nearest
        // whole, so 2 of 3 reads 67 %.
        std::snprintf(label, sizeof label, "skill %d: %d%% at the first try, %d walls, %.0f coins at the end", skill,
            allLevels ? static_cast<int>(std::lround(100.0 * allFirst / allLevels)) : 0, walls,
            median(levels[kCampaignLevels].coinsAfter));
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_rectangle(cr, left, legendY - 6, 18, 4);
        cairo_fill(cr);
        text(cr, left + 24, legendY, label, 13);
        legendY += 20;
        if (summary) {
            std::printf("campaign seeds %s, skill %d, per ten levels: first try %% [Wilson 90%%] / walls / tries a "
                        "level / stars a level / median win s:\n ",
                seedsOf(figures.firstSeed, figures.seeds).c_str(), skill);
            for (int first = 1; first <= kCampaignLevels; first += kBand) {
                int n = 0, won = 0, bandWalls = 0, tries = 0, stars = 0;
                std::vector<double> seconds;
                for (int l = first; l < first + kBand; ++l) {
                    const CampaignLevel& at = levels[static_cast<size_t>(l)];
                    n += at.players;
                    won += at.firstTries;
                    bandWalls += at.walls;
                    tries += at.tries;
                    stars += at.stars;
                    // Pools the single wins of the ten levels, so the median printed is that of
                    // all wins together and not a median of the levels' medians.
                    seconds.insert(seconds.end(), at.winSeconds.begin(), at.winSeconds.end());
                }
                const WinInterval w = WinInterval::of(won, n);
                // `n` counts a player once for each level, so tries / n is per level: 30 tries by
                // 2 players over 10 levels give 1.50. An empty band prints 0.00 instead of
                // dividing by zero.
                std::printf(" %d-%d: %.0f [%.0f-%.0f] / %d / %.2f / %.2f / %.0f;", first, first + kBand - 1,
                    100 * w.rate, 100 * w.low, 100 * w.high, bandWalls, n ? static_cast<double>(tries) / n : 0.0,
                    n ? static_cast<double>(stars) / n : 0.0, median(seconds));
            }
            std::printf("\n");
        }
    }
    if (!page.write(png)) {
        return 1;
    }
    return 0;
}

} // namespace levels
