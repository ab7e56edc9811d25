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
} // namespace

void lockBriefly(std::unique_lock<std::mutex>& lock)
{
    for (int i = 0; i < kTries; ++i) {
        if (lock.try_lock()) {
            return;
        }
        pauseBriefly();
    }
    lock.lock();
}

BriefLock::BriefLock(std::mutex& mutex)
    : mLock(mutex, std::defer_lock)
{
    lockBriefly(mLock);
}

} // namespace plat
