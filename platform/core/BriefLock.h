#pragma once

#include <mutex>

namespace plat {

// Takes a mutex that is held only a moment (a queue pushed, a flag set), trying again
// for a few microseconds before the thread sleeps on it. On a virtual machine a thread
// asleep on a lock can take milliseconds to be woken, far longer than the lock was
// ever held; the image loader's workers stood idle that long behind each other.
void lockBriefly(std::unique_lock<std::mutex>& lock);

// A scoped lock, like std::lock_guard, taken the same way.
class BriefLock {
public:
    explicit BriefLock(std::mutex& mutex);

private:
    std::unique_lock<std::mutex> mLock;
};

} // namespace plat
