#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace vodogled::test {

/// Aborts the test process when one event has been running for longer than
/// the limit. A handler that never returns cannot be caught by looking at the
/// clock after it: this looks from another thread. What was running is for
/// the abort's handler to tell (see CrashNote).
class HangWatchdog {
public:
    explicit HangWatchdog(std::chrono::milliseconds limit) : limit_(limit)
    {
        thread_ = std::thread([this] { watch(); });
    }

    ~HangWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    HangWatchdog(const HangWatchdog&) = delete;
    HangWatchdog& operator=(const HangWatchdog&) = delete;

    /// Around every event: cheap, no lock.
    void eventStarts() noexcept
    {
        ++generation_;
        busy_.store(true, std::memory_order_release);
    }
    void eventEnds() noexcept { busy_.store(false, std::memory_order_release); }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        unsigned long seen = generation_.load();
        auto since = std::chrono::steady_clock::now();
        while (!stopping_) {
            wake_.wait_for(lock, kPoll);
            const unsigned long now = generation_.load();
            const auto clock = std::chrono::steady_clock::now();
            if (now != seen || !busy_.load(std::memory_order_acquire)) {
                seen = now;
                since = clock;
                continue;
            }
            if (clock - since > limit_) {
                std::fprintf(stderr, "\nOne event ran for more than %lld ms: a hang.\n",
                             static_cast<long long>(limit_.count()));
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    static constexpr std::chrono::milliseconds kPoll{100};

    std::chrono::milliseconds limit_;
    std::atomic<unsigned long> generation_{0};
    std::atomic<bool> busy_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace vodogled::test
