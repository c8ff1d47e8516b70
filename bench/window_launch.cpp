/*
 * Runs a window process in a prepared environment and turns its report into a `WindowRun`.
 * `WindowDisplay` copies this process's environment and adapts the copy to the display already
 * set, to an Xvfb server it starts, or to Qt's offscreen platform. `runWindow` starts the process
 * with that copy, reads its output through a pipe against a deadline, reaps it and judges the
 * result. The server, the window manager and the offscreen configuration file last until the
 * display's destructor, so the display must outlive the runs made on it.
 */
#include "window_launch.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vodogled::bench {

namespace {

// The monotonic clock is common to all processes of the system, so a reading taken here can be
// subtracted from one that the window process prints.
long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// `posix_spawn` does not search PATH, so tools are resolved to a path here first; the result is
// empty if none is found.
std::string findOnPath(const std::string& tool)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry, as in "/bin::/usr/bin", stands for the current directory.
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + tool;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

std::string windowExecutable()
{
    std::error_code ec;
    // With an error code the call does not throw; if it fails, the path is empty and the bare file
    // name is left, which is looked for in the current directory.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "vodogled-bench-window").string();
}

/// Starts a process with its standard output and error on the given
/// descriptors; -1 if it cannot be started.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int out,
            int err)
{
    // The pointers lead into the strings of `args` and `env`, which must stay unchanged until the
    // spawn returns. Both arrays end with a null pointer, as exec requires.
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates do not inherit close-on-exec, so descriptors opened with that flag still
    // reach the child as its standard output and error.
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Resetting the pid makes a second call harmless. The test for a positive pid matters, since
// `kill` with -1 would signal every process it may. The wait reaps the child and lasts until it
// has ended.
void stop(pid_t& pid)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }
}

/// Reads what the descriptor gives until it closes (or, with `line`, until
/// the first line is in) or the deadline passes; false on the deadline.
bool readAll(int fd, std::string& text, std::chrono::steady_clock::time_point deadline,
             bool line = false)
{
    char buffer[4096];
    for (;;) {
        // The time left is reckoned anew on each pass, so neither an interrupted call nor output
        // arriving in pieces extends the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // Zero is the timeout; a poll that failed for a reason other than a signal is reported the
        // same way.
        if (ready <= 0) {
            return false;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means that every write end of the pipe is closed; a read error ends the text here
        // too.
        if (n <= 0) {
            return true;
        }
        text.append(buffer, static_cast<size_t>(n));
        if (line && text.find('\n') != std::string::npos) {
            return true;
        }
    }
}

std::string fileText(int fd)
{
    std::string text;
    // The child writes through a duplicate of this descriptor, which shares its file offset, so
    // the offset has to go back to the start before reading.
    lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n = 0;
    // The size is tested before the append, so the text may pass 4000: of a long file one full
    // read of 4096 bytes is kept and the next is dropped.
    while ((n = read(fd, buffer, sizeof buffer)) > 0 && text.size() < 4000) {
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

} // namespace

WindowDisplay::WindowDisplay(Choice choice, QSize screen, double ratio)
{
    for (char** e = environ; *e != nullptr; ++e) {
        env_.emplace_back(*e);
    }
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none. Automatic then goes on to try a server of its own, as
    // OwnServer does from the start.
    if (choice == Choice::Automatic && display != nullptr && *display != '\0') {
        description_ = std::string("display ") + display;
    } else {
        // The pid stays or becomes -1 if Xvfb is not wanted, not found or does not come up, and
        // each of these cases ends on the offscreen platform.
        if (choice != Choice::Offscreen && !findOnPath("Xvfb").empty()) {
            startServer(screen, ratio);
        }
        if (server_ <= 0) {
            // The platform's screen is given in device pixels, as Xvfb's is;
            // the scale factor makes it the logical screen.
            useOffscreen(screen * ratio);
        }
    }
    if (ratio != 1.0) {
        char factor[32];
        std::snprintf(factor, sizeof factor, "%g", ratio);
        set("QT_SCALE_FACTOR", factor);
        description_ += std::string(", scaled by ") + factor;
    }
}

// The window manager is a client of the server, so it is stopped first.
WindowDisplay::~WindowDisplay()
{
    stop(windowManager_);
    stop(server_);
    if (!offscreenConfig_.empty()) {
        std::remove(offscreenConfig_.c_str());
    }
}

void WindowDisplay::useOffscreen(QSize screen)
{
    // The offscreen platform's screen is 800x600 unless a configuration
    // file gives it another size.
    std::string platform = "offscreen";
    char name[] = "/tmp/vodogled-bench-screen-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) {
        const std::string json =
            "{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": " +
            std::to_string(screen.width()) + ", \"height\": " + std::to_string(screen.height()) +
            ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}\n";
        const bool written =
            write(fd, json.data(), json.size()) == static_cast<ssize_t>(json.size());
        close(fd);
        // The name is kept even after a short write, so that the destructor removes the file; Qt
        // is pointed to it only when it is complete.
        offscreenConfig_ = name;
        if (written) {
            platform += ":configfile=" + offscreenConfig_;
        }
    }
    set("QT_QPA_PLATFORM", platform);
    description_ = "Qt offscreen platform";
}

void WindowDisplay::set(const std::string& name, const std::string& value)
{
    // With the "=" and the match at the start of the entry, setting DISPLAY leaves WAYLAND_DISPLAY
    // alone. An empty value just removes the variable.
    const std::string prefix = name + "=";
    std::erase_if(env_, [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    if (!value.empty()) {
        env_.push_back(prefix + value);
    }
}

void WindowDisplay::startServer(QSize screen, double ratio)
{
    // A 1280x800 screen at ratio 2 becomes 2560x1600 here, and the server is asked for
    // "2560x1600x24", the last number being the colour depth.
    const QSize device = screen * ratio;
    // Xvfb writes the number of the display it took on this pipe once it is
    // ready; only the write end passes to it.
    int numberPipe[2];
    if (pipe2(numberPipe, O_CLOEXEC) != 0) {
        return;
    }
    // Without close-on-exec the write end stays open in Xvfb under the very number that
    // `-displayfd` names.
    fcntl(numberPipe[1], F_SETFD, 0);
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const std::string size =
        std::to_string(device.width()) + "x" + std::to_string(device.height()) + "x24";
    server_ = spawn({findOnPath("Xvfb"), "-displayfd", std::to_string(numberPipe[1]), "-screen",
                     "0", size, "-nolisten", "tcp", "-noreset"},
                    env_, devNull, devNull);
    // With this copy closed, a server that dies early ends the read at once instead of using up
    // the 20 seconds.
    close(numberPipe[1]);
    std::string number;
    readAll(numberPipe[0], number, std::chrono::steady_clock::now() + std::chrono::seconds(20),
            true);
    close(numberPipe[0]);
    // Xvfb ends the number with a newline: "99\n" becomes "99", and DISPLAY ":99".
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) {
        number.pop_back();
    }
    if (server_ <= 0 || number.empty()) {
        // This also sets `server_` to -1, which sends the constructor to the offscreen platform.
        stop(server_);
        close(devNull);
        return;
    }
    set("DISPLAY", ":" + number);
    set("QT_QPA_PLATFORM", "xcb");
    set("WAYLAND_DISPLAY", "");
    description_ = "Xvfb " + std::to_string(device.width()) + "x" + std::to_string(device.height());
    const std::string openbox = findOnPath("openbox");
    if (!openbox.empty()) {
        // It must start after DISPLAY is set, or it would not manage the new server's screen.
        windowManager_ = spawn({openbox}, env_, devNull, devNull);
        if (windowManager_ > 0) {
            // It takes over the screen within a moment; the windows started
            // before that would not be maximised.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            description_ += " with openbox";
        }
    }
    close(devNull);
}

namespace {

/// A probe window's process, run to its end or until its time runs out,
/// with what it wrote on its standard output.
struct Probe {
    pid_t pid = -1;
    long long startedNs = 0;
    // Set when the output closed before the deadline; it stays false for a process that never
    // started.
    bool ended = false;
    // As `waitpid` gives it, to be read with the WIFEXITED family of macros.
    int status = 0;
    std::string text;
};

// Empty only if no pipe could be made; a failed start gives a probe whose pid is -1.
std::optional<Probe> runProbe(const std::vector<std::string>& args,
                              const std::vector<std::string>& environment, int err, int keys)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    Probe probe;
    probe.startedNs = monotonicNs();
    probe.pid = spawn(args, environment, out[1], err >= 0 ? err : STDERR_FILENO);
    // Were this copy left open, the read would never see the end of the output.
    close(out[1]);
    // The limit is 60 seconds and one more for every 50 keys: 2000 keys allow 100 seconds.
    probe.ended = probe.pid > 0 &&
                  readAll(out[0], probe.text,
                          std::chrono::steady_clock::now() + std::chrono::seconds(60 + keys / 50));
    close(out[0]);
    if (probe.pid > 0) {
        if (!probe.ended) {
            // SIGKILL cannot be ignored, so the wait below is not held up by a hung window.
            kill(probe.pid, SIGKILL);
        }
        waitpid(probe.pid, &probe.status, 0);
    }
    return probe;
}

/// What the probe reports, a word and a number a line, into `run`; the
/// time of its first frame, or -1 where it reports none.
long long readReport(const std::string& text, WindowRun& run)
{
    std::istringstream lines(text);
    std::string word;
    long long value = 0;
    long long frame = -1;
    // Reading stops at the first pair that is not a word and a number. Unknown words are passed
    // over, and values not reported keep their defaults in `run`.
    while (lines >> word >> value) {
        if (word == "frame") {
            frame = value;
        } else if (word == "hwm-start") {
            run.hwmStartKiB = static_cast<long>(value);
        } else if (word == "hwm-run") {
            run.hwmRunKiB = static_cast<long>(value);
        } else if (word == "hwm-keys") {
            run.hwmKeysKiB = static_cast<long>(value);
        } else if (word == "active") {
            run.active = value != 0;
        } else if (word == "paints") {
            run.paints = static_cast<long>(value);
        } else if (word == "width") {
            run.size.setWidth(static_cast<int>(value));
        } else if (word == "height") {
            run.size.setHeight(static_cast<int>(value));
        }
    }
    return frame;
}

} // namespace

WindowRun runWindow(const WindowDisplay& display, bool bare, int keys)
{
    WindowRun run;
    char errName[] = "/tmp/vodogled-bench-stderr-XXXXXX";
    const int err = mkostemp(errName, O_CLOEXEC);
    if (err >= 0) {
        // The file loses its name but lives on while a descriptor is open, so nothing is left in
        // /tmp however the run ends.
        unlink(errName);
    }
    std::vector<std::string> args{windowExecutable(), bare ? "bare" : "program"};
    if (keys > 0) {
        args.insert(args.end(), {"--keys", std::to_string(keys)});
    }
    const std::optional<Probe> probe = runProbe(args, display.environment(), err, keys);
    if (!probe) {
        run.error = "no pipe";
    } else {
        // The report is read before the outcome is judged, so a failed run may still carry some of
        // its figures.
        const long long frame = readReport(probe->text, run);
        if (probe->pid <= 0) {
            run.error = "cannot start " + args[0];
        } else if (!probe->ended) {
            // A clean exit is not enough: without a reported first frame there is no start time to
            // give.
            run.error = args[0] + " " + args[1] + " did not finish in time";
        } else if (!WIFEXITED(probe->status) || WEXITSTATUS(probe->status) != 0 || frame < 0) {
            run.error = args[0] + " " + args[1] + " failed";
            if (err >= 0) {
                run.error += ":\n" + fileText(err);
            }
        } else {
            run.ok = true;
            // Both readings are in nanoseconds: a frame 250000000 after the start gives 0.25.
            run.startSeconds = static_cast<double>(frame - probe->startedNs) * 1e-9;
        }
    }
    if (err >= 0) {
        close(err);
    }
    return run;
}

} // namespace vodogled::bench
