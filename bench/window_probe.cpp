// The real window as `vodogled` starts it, or a bare Qt window with one
// button built the same way, watched from outside: it writes on standard
// output when its first frame is on the screen and how much memory it holds,
// then quits. Run by the benchmarks, one process per measurement.
//
//   vodogled-bench-window program|bare [--keys N] [--run N] [--settle MS]
//
// Output, one `word value` a line: `frame` (CLOCK_MONOTONIC nanoseconds when
// the first paint of the window has been flushed), and with --keys also
// `hwm-start`, `hwm-run`, `hwm-keys` (peak resident memory in KiB once the
// window has settled, after the first run of presses, after all presses),
// `active` and `paints` (whether the window took the keys, and how often it
// was painted meanwhile), and `width`, `height` of the window at its first
// frame.

#include "app/qt/program.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

struct Options {
    bool bare = false;
    int keys = 0;
    int run = 100;
    int settleMs = 500;
};

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

long long monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void say(const char* word, long long value)
{
    std::printf("%s %lld\n", word, value);
    std::fflush(stdout);
}

QPushButton* buttonCaptioned(QWidget& window, std::string_view caption)
{
    const QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

/// Notes the first frame of the window and then, if asked, presses keys.
class Probe final : public QObject {
public:
    explicit Probe(const Options& options) : options_(options) {}

    void watch(QWidget& window)
    {
        window_ = &window;
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint) {
            ++paints_;
            if (!framed_) {
                framed_ = true;
                // The paint event comes before the picture is painted and the
                // backing store flushed; a zero timer runs once that is done.
                QTimer::singleShot(0, this, [this] { firstFrame(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void firstFrame()
    {
        say("frame", monotonicNs());
        say("width", window_->width());
        say("height", window_->height());
        if (options_.keys <= 0) {
            QCoreApplication::quit();
            return;
        }
        // The window settles first: a window manager maximises it, or the
        // program covers the screen itself where there is none.
        QTimer::singleShot(options_.settleMs, this, [this] { pressKeys(); });
    }

    void pressKeys()
    {
        say("hwm-start", peakResidentKiB());
        window_->activateWindow();
        QCoreApplication::processEvents();
        if (!window_->isActiveWindow()) {
            QApplication::setActiveWindow(window_);
        }
        say("active", window_->isActiveWindow() ? 1 : 0);
        QPushButton* start = buttonCaptioned(*window_, "Začetek");
        QPushButton* point = buttonCaptioned(*window_, "Slika točke P");
        if (start != nullptr) {
            start->click();
        }
        const int paintsBefore = paints_;
        for (int i = 0; i < options_.keys; ++i) {
            // Each run starts afresh, so that every run draws its pairs.
            if (i % options_.run == 0 && point != nullptr) {
                point->click();
            }
            QWidget* target =
                QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window_;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
            QApplication::sendEvent(target, &release);
            QCoreApplication::processEvents();
            if (i + 1 == options_.run) {
                say("hwm-run", peakResidentKiB());
            }
        }
        say("hwm-keys", peakResidentKiB());
        say("paints", paints_ - paintsBefore);
        QCoreApplication::quit();
    }

    Options options_;
    QWidget* window_ = nullptr;
    bool framed_ = false;
    int paints_ = 0;
};

bool parse(int argc, char** argv, Options& options)
{
    if (argc < 2) {
        return false;
    }
    if (std::strcmp(argv[1], "bare") == 0) {
        options.bare = true;
    } else if (std::strcmp(argv[1], "program") != 0) {
        return false;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--keys") == 0) {
            options.keys = value;
        } else if (std::strcmp(argv[i], "--run") == 0 && value > 0) {
            options.run = value;
        } else if (std::strcmp(argv[i], "--settle") == 0) {
            options.settleMs = value;
        } else {
            return false;
        }
    }
    return (argc % 2) == 0;
}

/// The least window a Qt program can show: a maximised top-level widget
/// with one button, started as the program starts its own.
int runBareWindow(QApplication& app, Probe& probe)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("VODOGLED"));
    auto* button = new QPushButton(QStringLiteral("Konec"), &window);
    button->setGeometry(616, 480, 75, 25);
    window.setGeometry(192, 107, 544, 375);
    window.showMaximized();
    // Without a window manager it covers the screen itself, as the program does.
    QTimer::singleShot(300, &window, [&window] {
        const QScreen* s = window.screen();
        if (s != nullptr && window.frameGeometry().width() < s->availableGeometry().width()) {
            window.setGeometry(s->availableGeometry());
        }
    });
    probe.watch(window);
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: vodogled-bench-window program|bare [--keys N] [--run N] "
                             "[--settle MS]\n");
        return 2;
    }
    // The program is started as `vodogled` alone: the probe's own words
    // are not its arguments (a word of them would open as a lesson file).
    int programArgc = 1;
    QApplication app(programArgc, argv);
    Probe probe(options);
    if (options.bare) {
        return runBareWindow(app, probe);
    }
    return vodogled::runProgram(app, [&probe](QWidget& window) { probe.watch(window); });
}
