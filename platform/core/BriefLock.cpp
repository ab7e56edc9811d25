#include "platform/core/BriefLock.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace plat {

namespace {
// Some tens of microseconds on today's machines: many times the longest hold.
constexpr int kTries = 1000;

void pauseBriefly()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

template <typename TryLock> bool tryForAMoment(TryLock tryLock)
{
    for (int i = 0; i < kTries; ++i) {
        if (tryLock()) {
            return true;
        }
        pauseBriefly();
    }
    return false;
}
} // namespace

void lockBriefly(std::unique_lock<std::mutex>& lock)
{
    if (!tryForAMoment([&lock] { return lock.try_lock(); })) {
        lock.lock();
    }
}

BriefLock::BriefLock(std::mutex& mutex)
    : mMutex(mutex)
{
    if (!tryForAMoment([&mutex] { return mutex.try_lock(); })) {
        mutex.lock();
    }
}

} // namespace plat
