/*
 * Joins a form, its raster picture and the Qt main window to a lesson session, and drives them
 * through the widgets. The session restarts the form and performs actions on it through callbacks,
 * while the window asks it for the strip and hands back the chosen ids. The input helpers process
 * events before returning, so a test can look at the result at once.
 */
#pragma once

// The real window with its lessons, for the tests that record and play
// lessons in it.

#include "app/form1.h"
#include "app/qt/window_resources.h"
#include "res/language.h"
#include "res/picture_geometry.h"
#include "script/lesson_session.h"
#include "script/perform.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/raster_surface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QToolButton>

namespace vodogled::script {

/// The real window with its lessons, as the program makes them.
struct LessonWindow {
    LessonWindow()
        : picture(res::kPictureGeometry, 1024, 800, fonts), form(picture, 1024),
          window(form, picture, fonts, windowResources()),
          lessons(form,
                  {[this] { form.restart(); }, [this](const Action& a) { perform(form, a); }, {}})
    {
        window.setStrip([this] { return lessons.strip(); },
                        [this](std::string_view id) { lessons.choose(id); });
        window.resize(1024, 768);
        window.show();
        form.create();
        window.activateWindow();
        QElapsedTimer clock;
        clock.start();
        // Runs for at least 200 ms, and up to 5 s while the window is inactive: without an active
        // window Qt reports no focus widget for key().
        while (clock.elapsed() < 200 || (!window.isActiveWindow() && clock.elapsed() < 5000)) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    // The current language outlives this object, so a test that changed it would pass it on to the
    // next.
    ~LessonWindow() { res::setCurrentLanguage(res::kSlovene); }
    LessonWindow(const LessonWindow&) = delete;
    LessonWindow& operator=(const LessonWindow&) = delete;

    void click(const Control& control)
    {
        qobject_cast<QAbstractButton*>(window.widgetOf(control))->click();
        QApplication::processEvents();
    }
    void arrow(const Control& upDown, const char* which)
    {
        window.widgetOf(upDown)->findChild<QToolButton*>(QString::fromUtf8(which))->click();
        QApplication::processEvents();
    }
    void key(Qt::Key key, const QString& text = {})
    {
        QWidget* target =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &event);
        QApplication::processEvents();
    }

    // Declaration order matters: each later member is built from earlier ones and is destroyed
    // before them.
    qt::FontBook fonts;
    qt::RasterSurface picture;
    TForm1 form;
    qt::MainWindow window;
    LessonSession lessons;
};

} // namespace vodogled::script
