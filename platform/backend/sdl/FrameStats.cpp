/*
 * Collects the cost of each frame and turns the collection into medians, percentiles and a text
 * report. Adding a frame updates the run's totals before old frames may be discarded, so the
 * totals cover the whole run while the summaries and the report cover the frames still kept. The
 * report is built from one summary per figure and written out as a single string.
 */
#include "platform/backend/sdl/FrameStats.h"

#include "platform/core/OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdarg>
#include <cstring>

namespace plat::sdl {

namespace {

double figureOf(const FrameStats::Frame& frame, FrameStats::Figure figure)
{
    switch (figure) {
    case FrameStats::Figure::Logic:
        return frame.logicMs;
    case FrameStats::Figure::Draw:
        return frame.drawMs;
    case FrameStats::Figure::Work:
        break;
    }
    return frame.workMs();
}

// The value at or below which `share` of the sorted values lie (nearest rank).
double rank(const std::vector<double>& sorted, double share)
{
    // With 5 values the median is ceil(2.5) = 3, the third value at index 2; with 50, p99 is
    // ceil(49.5) = 50, the largest. `sorted` must not be empty, or the index would wrap below 0;
    // summarize() returns before calling here in that case.
    std::size_t at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size(), std::max<std::size_t>(at, 1)) - 1];
}

void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void appendf(std::string& out, const char* format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n > 0) {
        // vsnprintf returns the length the full text would have had, so a longer line is cut to
        // the 255 characters that fit in `line`.
        out.append(line, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof line - 1));
    }
}

} // namespace

void FrameStats::add(const Frame& frame)
{
    // The test for no frames lets the first frame set worstFrame even when its work is 0 ms.
    if (mTotals.frames == 0 || frame.workMs() > mTotals.worst) {
        mTotals.worst = frame.workMs();
        mTotals.worstFrame = frame.number;
    }
    if (frame.workMs() > kBudgetMs) {
        ++mTotals.overBudget;
    }
    ++mTotals.frames;
    // The old frames go a block at a time, so that a frame costs the same on average.
    if (mKeep > 0 && mFrames.size() >= 2 * mKeep) {
        // Leaves mKeep - 1 frames, and the push below makes it mKeep. With mKeep 100, the list
        // grows to 200, drops to 99 and ends at 100.
        mFrames.erase(mFrames.begin(), mFrames.end() - static_cast<std::ptrdiff_t>(mKeep) + 1);
    }
    mFrames.push_back(frame);
}

FrameStats::Summary FrameStats::summarize(Figure figure, std::size_t count) const
{
    Summary summary;
    // With 500 frames kept and `count` 120 the summary starts at index 380; a count larger than
    // the list takes all of it.
    std::size_t first = count == 0 || count >= mFrames.size() ? 0 : mFrames.size() - count;
    std::vector<double> values;
    values.reserve(mFrames.size() - first);
    for (std::size_t i = first; i < mFrames.size(); ++i) {
        double value = figureOf(mFrames[i], figure);
        values.push_back(value);
        if (value > summary.worst || summary.frames == 0) {
            summary.worst = value;
            summary.worstFrame = mFrames[i].number;
        }
        // Over budget is judged on logic and drawing together, whichever figure is being
        // summarized.
        if (mFrames[i].workMs() > kBudgetMs) {
            ++summary.overBudget;
        }
        ++summary.frames;
    }
    if (values.empty()) {
        return summary;
    }
    // Sorting loses which frame a value came from, so the worst frame is found in the loop before
    // it.
    std::sort(values.begin(), values.end());
    summary.median = rank(values, 0.5);
    summary.p99 = rank(values, 0.99);
    return summary;
}

std::string FrameStats::report() const
{
    std::string out = "# frame logic_ms draw_ms present_ms (* the screen changed after this frame)\n";
    for (const Frame& f : mFrames) {
        appendf(out, "%llu %.3f %.3f %.3f%s\n", f.number, f.logicMs, f.drawMs, f.presentMs,
            f.sceneChanged ? " *" : "");
    }
    appendf(out, "# frames %zu, budget %.2f ms a frame for logic and drawing\n", mFrames.size(), kBudgetMs);
    const struct {
        const char* name;
        Figure figure;
    } rows[] = { { "logic", Figure::Logic }, { "draw", Figure::Draw }, { "frame", Figure::Work } };
    for (const auto& row : rows) {
        Summary s = summarize(row.figure);
        appendf(out, "# %-5s median %.3f ms  p99 %.3f ms  worst %.3f ms (frame %llu)\n", row.name, s.median,
            s.p99, s.worst, s.worstFrame);
    }
    appendf(out, "# over budget %zu frames\n", summarize(Figure::Work).overBudget);
    return out;
}

bool FrameStats::writeReport(const std::string& path, std::string& error) const
{
    return OutputFile::writeWhole(path, report(), error);
}

} // namespace plat::sdl
