#pragma once

#include "platform/backend/sdl/ScriptedInput.h"

#include <SDL.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace plat::sdl {

// The input a script, a replay or the autoplayer gives, held in frame order and let go
// frame by frame: into SDL's queue as the window's own events, or straight to the
// director for exact input.
class ScriptedInputQueue {
public:
    explicit ScriptedInputQueue(std::vector<ScriptedInput> script = {})
        : mScript(std::move(script))
    {
    }

    // Frame order, whatever order the script was given in; given again from the start.
    void sortByFrame();
    // Input for a frame still to come, once `framesRun` frames have run (a frame already
    // run gets it in the next one).
    void queue(const ScriptedInput& input, unsigned long long framesRun);
    // The given events not let go of yet, with those to come.
    std::size_t held() const { return mScript.size(); }
    // Gives the events of `frame` into `window` (none: offscreen); events for a frame
    // already run are dropped.
    void release(int frame, SDL_Window* window);

private:
    std::vector<ScriptedInput> mScript;
    std::size_t mNext = 0; // given up to here
};

} // namespace plat::sdl
