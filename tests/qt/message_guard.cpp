/*
 * Turns Qt's log messages into test failures. The installed handler drops debug and info messages
 * and those the allow-list names, then either records a failure in the running test or, with no
 * test to blame, prints the message and sets a flag. The test program's main reads that flag last
 * and exits with 1 if it is set, even when every test passed.
 */
#include "qt/message_guard.h"

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace vodogled::test {
namespace {

struct AllowedMessage {
    const char* name;
    const char* startsWith;
    const char* reason;
};

// Each entry is a message that the offscreen platform gives, by the start of
// its text. Keep the list short: a message that is not here fails a test.
constexpr AllowedMessage kAllowed[] = {
    {"no runtime directory", "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to ",
     "ctest and CI run outside a login session; Qt makes a runtime directory of its own, "
     "which nothing under test reads"},
    {"dialog size hints", "This plugin does not support propagateSizeHints()",
     "the offscreen platform has no window manager to tell a dialog's size hints to; Qt's "
     "file and print dialogs tell it theirs"},
    {"popup raised", "This plugin does not support raise()",
     "a menu raises its popup window as it opens; the offscreen platform stacks no windows"},
    {"popup keyboard grab", "This plugin does not support grabbing the keyboard",
     "a menu grabs the keyboard while it is open; the offscreen platform has no keyboard to "
     "grab, and the test reads the menu, not its keys"},
};

// Atomic because Qt calls the handler on whichever thread logs. Once set, it stays set for the
// whole run.
std::atomic<bool> failedOutsideTests{false};

const char* levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "message";
}

// Matches by prefix and case, so an entry can stop before the part that varies, as the runtime
// directory's path after "defaulting to ".
bool allowed(const QString& message)
{
    for (const AllowedMessage& entry : kAllowed) {
        if (message.startsWith(QLatin1String(entry.startsWith))) {
            return true;
        }
    }
    return false;
}

void guard(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Levels are compared by name, not by order: QtInfoMsg is 4, above QtFatalMsg at 3. A fatal
    // message skips the allow-list, as Qt aborts whatever the list says.
    if (type == QtDebugMsg || type == QtInfoMsg || (type != QtFatalMsg && allowed(message))) {
        return;
    }
    // Gives, for example, "Qt warning (default): text".
    const std::string text = std::string("Qt ") + levelOf(type) + " (" +
                             (context.category != nullptr ? context.category : "default") +
                             "): " + message.toStdString();
    // Qt aborts after a fatal message: say why before it does.
    if (type == QtFatalMsg || ::testing::UnitTest::GetInstance()->current_test_info() == nullptr) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        failedOutsideTests = true;
        return;
    }
    // Does not stop the test, and reports this line as the place, so the text has to identify the
    // message.
    ADD_FAILURE() << text;
}

} // namespace

void installQtMessageGuard()
{
    // Replaces Qt's own handler, so dropped messages are printed nowhere. Messages logged before
    // this call are missed, hence main calls it before it makes the QApplication.
    qInstallMessageHandler(guard);
}

// Ask only once the QApplication is destroyed, or messages from its teardown are not counted.
bool qtMessageFailedOutsideTests()
{
    return failedOutsideTests;
}

} // namespace vodogled::test
