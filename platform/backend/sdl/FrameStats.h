#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plat::sdl {

// What each frame cost: the game's logic (input, timers, actions, image completions)
// and its drawing, in milliseconds, so that a player who sees a stutter can tell which
// it was. Kept for every frame of the run, for `--stats FILE`; without a file only the
// recent ones the in-window overlay reads are kept, so that a game left running for days
// does not hold a figure for each of its frames. The run's totals are kept either way.
class FrameStats {
public:
    // One frame's budget at 60 frames a second.
    static constexpr double kBudgetMs = 1000.0 / 60.0;

    struct Frame {
        unsigned long long number = 0;
        double logicMs = 0;
        double drawMs = 0;
        double presentMs = 0; // handing the picture to the window (and any vsync wait)
        bool sceneChanged = false; // the director runs another scene after this frame
        double workMs() const { return logicMs + drawMs; }
    };

    struct Summary {
        std::size_t frames = 0;
        double median = 0;
        double p99 = 0;
        double worst = 0;
        unsigned long long worstFrame = 0;
        std::size_t overBudget = 0; // frames whose logic and drawing took more than kBudgetMs
    };

    // The whole run, whatever is kept of its frames.
    struct Totals {
        std::size_t frames = 0;
        std::size_t overBudget = 0;
        double worst = 0; // logic and drawing of the worst frame
        unsigned long long worstFrame = 0;
    };

    // Keep only about the last `frames` frames (at least that many); 0, the default,
    // keeps every frame.
    void keepRecent(std::size_t frames) { mKeep = frames; }
    void add(const Frame& frame);
    // The present that followed the last frame added.
    void notePresent(double ms)
    {
        if (!mFrames.empty()) {
            mFrames.back().presentMs = ms;
        }
    }
    const std::vector<Frame>& frames() const { return mFrames; }
    const Totals& totals() const { return mTotals; }

    // Over the last `count` frames (all those kept when 0), of one figure of a frame.
    enum class Figure { Logic, Draw, Work };
    Summary summarize(Figure figure, std::size_t count = 0) const;

    // One line a frame, then the summary lines, each starting with '#'.
    std::string report() const;
    // Writes report() to `path`; false with `error` set when it cannot.
    bool writeReport(const std::string& path, std::string& error) const;

private:
    std::vector<Frame> mFrames;
    std::size_t mKeep = 0;
    Totals mTotals;
};

} // namespace plat::sdl
