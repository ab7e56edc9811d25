#pragma once

#include "platform/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace plat {

class Node;

// Runs per-frame updates and keyed timers. Order within a frame: updates by priority
// (lower first; equal ones in scheduling order), then timers in scheduling order.
//
// Time: a timer adds each frame's dt to its elapsed time and fires in the first frame
// in which the elapsed time comes within kTimeTolerance of its interval (or of its
// delay, for the first call); it is then given the elapsed time and starts again from
// zero. So a timer of 0.1 s at dt 1/60 fires in frames 6, 12, 18 … after it was made.
//
// Anything may be (un)scheduled from inside a call-back, the running timer included:
// removals take effect at once (a removed timer is not called again), additions from
// the next frame on. The target is retained while its call-back runs. The scheduler
// holds no lasting reference to its targets: a node unschedules itself when it goes.
class Scheduler {
public:
    static constexpr float kTimeTolerance = 1e-4f;

    Scheduler() = default;
    ~Scheduler();

    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    void schedule(std::function<void(float)> fn, Ref* target, const std::string& key, float interval,
        unsigned repeat, float delay, bool paused);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;
    // Updates and timers of one target.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // One frame. Called by the director.
    void update(float dt);

    // Scales every dt (1 is normal speed).
    void setTimeScale(float scale) { mTimeScale = scale; }
    float getTimeScale() const { return mTimeScale; }

    std::size_t timerCount() const;
    std::size_t updateCount() const;

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        unsigned long long order;
        bool removed = false;
    };
    struct Timer {
        Ref* target;
        std::string key;
        std::function<void(float)> fn;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed = 0;
        unsigned timesRun = 0;
        bool useDelay;
        bool removed = false;
    };

    void purgeRemoved();

    std::vector<std::shared_ptr<UpdateEntry>> mUpdates; // in running order
    std::vector<std::shared_ptr<Timer>> mTimers; // in scheduling order
    std::set<const Ref*> mPaused;
    unsigned long long mNextOrder = 1;
    bool mUpdating = false;
    bool mNeedsPurge = false;
    float mTimeScale = 1;
};

} // namespace plat
