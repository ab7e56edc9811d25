#pragma once

#include "platform/backend/headless/NullRenderer.h"
#include "platform/backend/headless/RecordingAudioBackend.h"
#include "platform/core/Geometry.h"
#include "platform/core/Log.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {

class Director;

// Runs the platform without a window, a clock or a sound card: a director with a
// recording renderer and audio, a 480 × 854 design canvas (uniform fit, window of the
// same size), frames stepped by hand, touches given in design points. Constructing one
// resets all global state; so does destroying it.
class HeadlessHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    HeadlessHarness();
    ~HeadlessHarness();
    HeadlessHarness(const HeadlessHarness&) = delete;
    HeadlessHarness& operator=(const HeadlessHarness&) = delete;

    Director* director() const;
    NullRenderer& renderer() { return *mRenderer; }
    RecordingAudioBackend& audio() { return *mAudio; }

    void runFrames(int count, float dt = kFrame);
    void runFrame(float dt = kFrame) { runFrames(1, dt); }

    // Delivered at once, as the desktop loop does between frames.
    void touchBegin(const Point& design, int id = 0);
    void touchMove(const Point& design, int id = 0);
    void touchEnd(const Point& design, int id = 0);
    void touchCancel(const Point& design, int id = 0);
    // Begin and end at the same point.
    void tap(const Point& design, int id = 0);
    void pressBack();

    std::vector<std::string> logLines() const;
    bool logged(const std::string& fragment) const { return logCaptured(fragment); }
    void clearLog() { clearCapturedLogLines(); }

    // Frees every singleton and the running scene, empties the pool and the log
    // capture, and clears the search paths and writable-folder override. Safe to call
    // with no harness alive.
    static void reset();

private:
    std::unique_ptr<NullRenderer> mRenderer;
    std::shared_ptr<RecordingAudioBackend> mAudio;
};

} // namespace plat
