#pragma once

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace vodogled::test {

/// A note of what the test is running, kept where a dying process can still
/// write it: a sanitizer's report, a crash or the hang watchdog all end in a
/// signal, whose handler writes the note to standard error with nothing but
/// write(2). The note is built up line by line as the test goes, so that it
/// holds the replay of the sequence that was running.
class CrashNote {
public:
    /// Installs the handlers, once per process.
    static void install()
    {
        static const bool installed = [] {
            for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
                std::signal(signal, &CrashNote::onSignal);
            }
            return true;
        }();
        (void)installed;
    }

    static void clear() noexcept
    {
        full_ = false;
        length_.store(0, std::memory_order_release);
    }

    /// Appends text; what does not fit is dropped, with a mark.
    static void add(std::string_view text) noexcept
    {
        if (full_) {
            return;
        }
        size_t used = length_.load(std::memory_order_relaxed);
        const size_t room = kCapacity - kOverflowMark.size() - used;
        const size_t n = text.size() < room ? text.size() : room;
        std::memcpy(buffer_ + used, text.data(), n);
        used += n;
        if (n < text.size()) {
            std::memcpy(buffer_ + used, kOverflowMark.data(), kOverflowMark.size());
            used += kOverflowMark.size();
            full_ = true;
        }
        length_.store(used, std::memory_order_release);
    }

private:
    static void onSignal(int signal)
    {
        const size_t used = length_.load(std::memory_order_acquire);
        if (used > 0) {
            constexpr std::string_view kHeading = "\nThe process died while running:\n";
            ssize_t ignored = ::write(2, kHeading.data(), kHeading.size());
            ignored = ::write(2, buffer_, used);
            (void)ignored;
        }
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }

    static constexpr size_t kCapacity = size_t{1} << 18;
    static constexpr std::string_view kOverflowMark = "\n(the rest does not fit)\n";
    static inline char buffer_[kCapacity];
    static inline std::atomic<size_t> length_{0};
    static inline bool full_ = false;
};

} // namespace vodogled::test
