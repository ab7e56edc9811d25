// The loader's lock still excludes: threads that take it briefly, through the scoped
// lock and through a unique_lock handed back and forth, never overlap, and a thread
// that finds it held for long goes on to wait rather than give up.
#include "platform/core/BriefLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

TEST(BriefLockTest, ThreadsTakingItAtOnceNeverOverlap)
{
    std::mutex mutex;
    long count = 0;
    std::atomic<int> inside{ 0 };
    std::atomic<bool> overlapped{ false };
    auto enter = [&] {
        if (inside.fetch_add(1) != 0) {
            overlapped = true;
        }
        ++count;
        inside.fetch_sub(1);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::unique_lock<std::mutex> lock(mutex, std::defer_lock);
            for (int i = 0; i < 20000; ++i) {
                if (t % 2 == 0) {
                    plat::BriefLock scoped(mutex);
                    enter();
                } else {
                    plat::lockBriefly(lock);
                    enter();
                    lock.unlock();
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(count, 80000);
}

TEST(BriefLockTest, WaitsOutALongHold)
{
    std::mutex mutex;
    std::atomic<bool> released{ false };
    std::unique_lock<std::mutex> holder(mutex);
    std::thread waiter([&] {
        plat::BriefLock lock(mutex);
        EXPECT_TRUE(released.load());
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    released = true;
    holder.unlock();
    waiter.join();
}

} // namespace
