/*
 * Exercises the handler from inside running tests, relying on main having installed it first.
 */
#include <QtGlobal>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace vodogled::test {
namespace {

TEST(QtMessages, AWarningOrACriticalMessageFailsTheTestThatGaveIt)
{
    // The macro catches the failure and passes only if exactly one arises containing this text.
    EXPECT_NONFATAL_FAILURE(qWarning("QPainter::begin: Paint device returned engine == 0"),
                            "Qt warning (default): QPainter::begin");
    EXPECT_NONFATAL_FAILURE(qCritical("a critical message"), "Qt critical");
}

TEST(QtMessages, DebugOutputAndAllowedMessagesPassQuietly)
{
    qDebug("a debug line");
    qInfo("an info line");
    // Only the prefix is listed; the path after it is arbitrary.
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-test'");
}

} // namespace
} // namespace vodogled::test
