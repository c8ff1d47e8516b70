#pragma once

#include <QSize>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vodogled::bench {

/// Where the real windows of the start and memory benchmarks are shown: the
/// display already set, an X server of the benchmark's own (Xvfb, with
/// openbox to maximise windows where it is installed), or Qt's offscreen
/// platform.
class WindowDisplay {
public:
    enum class Choice { Automatic, OwnServer, Offscreen };

    /// `ratio` above 1 gives the windows a high-density screen of
    /// `screen` × `ratio` device pixels.
    WindowDisplay(Choice choice, QSize screen, double ratio);
    ~WindowDisplay();
    WindowDisplay(const WindowDisplay&) = delete;
    WindowDisplay& operator=(const WindowDisplay&) = delete;

    /// The environment a window process is started with.
    [[nodiscard]] const std::vector<std::string>& environment() const noexcept { return env_; }
    /// In a few words, for the table's heading.
    [[nodiscard]] const std::string& description() const noexcept { return description_; }

private:
    void startServer(QSize screen, double ratio);
    void useOffscreen(QSize screen);
    void set(const std::string& name, const std::string& value);

    std::vector<std::string> env_;
    std::string description_;
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string offscreenConfig_;
};

/// One start of a window process and what it wrote.
struct WindowRun {
    bool ok = false;
    std::string error;
    /// From just before the process was started to its first frame.
    double startSeconds = 0;
    long hwmStartKiB = -1;
    long hwmRunKiB = -1;
    long hwmKeysKiB = -1;
    bool active = false;
    long paints = 0;
    /// The window's size at its first frame.
    QSize size;
};

/// Starts `vodogled-bench-window` (beside this executable) as the program or
/// as the bare window, and waits for it to end. With `keys` it then presses
/// that many keys and reports memory.
WindowRun runWindow(const WindowDisplay& display, bool bare, int keys);

} // namespace vodogled::bench
