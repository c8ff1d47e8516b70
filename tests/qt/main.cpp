// The Qt side needs an application object, widgets included: an offscreen
// one, so that no display is needed, unless VODOGLED_TEST_PLATFORM names
// another platform (the window tests run on xcb under Xvfb too).
#include "toolkit/qt/fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    const QByteArray platform = qgetenv("VODOGLED_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    vodogled::qt::installWindowFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
