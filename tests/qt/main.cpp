// The Qt side needs an application object, widgets included: an offscreen
// one, so that no display is needed, unless VODOGLED_TEST_PLATFORM names
// another platform (the window tests run on xcb under Xvfb too). Its screens
// are those of qt/screens.json: the primary one as Qt's offscreen default
// (800 × 800), and to its right the large and dense screens that the window
// fits. A Qt warning fails the test that gave it (qt/message_guard.cpp).
#include "qt/message_guard.h"
#include "toolkit/qt/fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    const QByteArray platform = qgetenv("VODOGLED_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty()
                                   ? QByteArray("offscreen:configfile=" VODOGLED_TEST_SCREENS)
                                   : platform);
    vodogled::test::installQtMessageGuard();
    int status = 0;
    {
        QApplication app(argc, argv);
        vodogled::qt::installWindowFont();
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    return vodogled::test::qtMessageFailedOutsideTests() ? 1 : status;
}
