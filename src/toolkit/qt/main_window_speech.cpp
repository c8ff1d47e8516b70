// What the window has a screen reader speak: the program's words as a
// notification, held until a screen reader can follow the window.
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/main_window_detail.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <utility>

namespace vodogled::qt {

using window_detail::fromUtf8;

void MainWindow::announced(const std::string& words)
{
    // Before the window is first active, no screen reader follows it yet:
    // the words wait for it, and for its first frame.
    if (!activated_ || !painted_) {
        waitingWords_ = fromUtf8(words);
        return;
    }
    speak(fromUtf8(words));
}

void MainWindow::speakWaiting()
{
    if (activated_ && painted_ && !waitingWords_.isEmpty()) {
        speak(std::exchange(waitingWords_, QString()));
    }
}

void MainWindow::speak(const QString& words)
{
    // Before Qt's link to the screen reader is made, whatever the window
    // tells reaches no one.
    if (QAccessible::isActive()) {
        unheardWords_.clear();
    } else {
        unheardWords_ = words;
    }
    // Shown anew, the notification is spoken, the same words again too.
    announcer_->hide();
    announcer_->setAccessibleName(words);
    announcer_->show();
}

void MainWindow::accessibilityActiveChanged(bool active)
{
    // Qt links to the screen reader over D-Bus while the window opens (or
    // once a screen reader starts): on a busy machine the window may be
    // active and its first words told before the link is made, and Qt
    // tells a screen reader of a window's activation only when it happens.
    // Told here, before Qt has made the link whole, it would be lost.
    if (active) {
        QTimer::singleShot(0, this, [this] { tellLateScreenReader(); });
    }
}

void MainWindow::tellLateScreenReader()
{
    if (!QAccessible::isActive() || !activated_ || !isActiveWindow()) {
        return; // the window's activation is still to come, and tells it
    }
    // The focus first, which has the screen reader follow this window, then
    // what the window told meanwhile: the pupil hears where they are.
    QWidget* focus = QApplication::focusWidget();
    QAccessibleEvent focused(focus != nullptr && isAncestorOf(focus) ? focus : pictureImage_,
                             QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
    if (!unheardWords_.isEmpty()) {
        speak(std::exchange(unheardWords_, QString()));
    }
}

} // namespace vodogled::qt
