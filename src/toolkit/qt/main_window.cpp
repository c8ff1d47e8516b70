#include "toolkit/qt/main_window.h"

#include "toolkit/qt/colours.h"
#include "toolkit/qt/main_window_detail.h"
#include "toolkit/qt/plain_text_boxes.h"
#include "toolkit/qt/scaled_style.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QSessionManager>
#include <QTimer>
#include <QWindow>

namespace vodogled::qt {

using window_detail::fontAt;
using window_detail::fromUtf8;
using window_detail::kAnnouncerObject;
using window_detail::kPictureObject;
using window_detail::logicalSpan;
using window_detail::roleOfOurOwn;
using window_detail::UpDownBox;

MainWindow::MainWindow(Window& window, RasterSurface& picture, FontBook& fonts,
                       const ProgramResources& resources, bool centred)
    : window_(window), picture_(picture), fonts_(fonts), resources_(resources),
      screenFactor_(workAreaFactor(picture.geometry().design, screen())),
      factor_(PixelScale::of(screenFactor_)), centred_(centred)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qcolour(clBtnFace));
    setPalette(pal);
    useStyleAt(factor());
    setFont(fonts_.font(fontAt(kWindowFont, factor()), true));
    QAccessible::installFactory(roleOfOurOwn);
    pictureImage_ = new QWidget(this);
    pictureImage_->setObjectName(kPictureObject);
    pictureImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    pictureImage_->setFocusPolicy(Qt::NoFocus);
    pictureImage_->setAccessibleName(fromUtf8(resources_.pictureName()));
    // Where no control has the keyboard focus, the picture has it for
    // assistive technology: the keys act on it.
    pictureImage_->setFocus(Qt::OtherFocusReason);
    // What the program has a screen reader speak after an action: shown
    // anew each time, as a notification that a screen reader speaks
    // wherever the focus is. Qt 6.4 has no announcement of its own, and a
    // name or description that changes reaches Orca without its new words.
    announcer_ = new QWidget(this);
    announcer_->setObjectName(kAnnouncerObject);
    announcer_->setAttribute(Qt::WA_TransparentForMouseEvents);
    announcer_->setFocusPolicy(Qt::NoFocus);
    announcer_->setGeometry(0, 0, 1, 1);
    announcer_->hide();
    createWidgets();
    applyScale();
    window_.setListener(this);
    // Key preview: every character key reaches the window before the
    // focused control, wherever the focus is.
    qApp->installEventFilter(this);
    QAccessible::installActivationObserver(this);
    // The desktop's session ends: asked as the close button asks, where the
    // session lets the program ask, and the end cancelled on Cancel.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        if (askEnd_ && window_.endWouldLose() && session.allowsInteraction()) {
            const bool end = askEnd_();
            session.release();
            if (!end) {
                session.cancel();
            }
        }
    });
}

MainWindow::~MainWindow()
{
    QAccessible::removeActivationObserver(this);
    qApp->removeEventFilter(this);
    window_.setListener(nullptr);
}

QString MainWindow::valueShown(const UpDown& upDown) const
{
    const std::string label = resources_.valueLabel(upDown);
    for (const Label* l : window_.labels()) {
        if (l->name() == label) {
            return fromUtf8(l->caption());
        }
    }
    return {};
}

void MainWindow::controlChanged(Control& control, ControlChange change)
{
    if (control.kind() == ControlKind::Label && change == ControlChange::Caption) {
        // A value label's caption is its up-down's value for assistive
        // technology.
        for (const UpDown* upDown : window_.upDowns()) {
            if (auto* box = dynamic_cast<UpDownBox*>(widgetOf(*upDown));
                box != nullptr && resources_.valueLabel(*upDown) == control.name()) {
                box->setValueText(fromUtf8(control.caption()));
            }
        }
    }
    auto it = widgets_.find(&control);
    if (it == widgets_.end()) {
        if (control.kind() != ControlKind::Memo || !control.visible()) {
            return; // a label, painted into the picture, or a memo not yet shown
        }
        makeMemo(static_cast<const Memo&>(control));
        return;
    }
    QWidget* widget = it->second;
    switch (change) {
    case ControlChange::Visible:
        widget->setVisible(control.visible());
        placeHitArea(control);
        break;
    case ControlChange::Caption:
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setText(window_detail::shownAsWritten(control.caption()));
            nameForScreenReaders(control, widget);
        }
        break;
    case ControlChange::Left:
    case ControlChange::Height:
        setGeometryOf(control, widget);
        break;
    case ControlChange::Lines:
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
            edit->setPlainText(memoText(static_cast<const Memo&>(control)));
        }
        break;
    }
}

void MainWindow::focusChanged(const Control* focus)
{
    // An up-down's own frame shows the focus on it; only the focused one's.
    for (const UpDown* upDown : window_.upDowns()) {
        if (QWidget* box = widgetOf(*upDown)) {
            box->findChild<QWidget*>(QStringLiteral("focus"))->setVisible(upDown == focus);
        }
    }
    if (QWidget* widget = focus != nullptr ? widgetOf(*focus) : nullptr) {
        // Shown as a keyboard focus, so that the style always frames it: a
        // space clicks the framed button.
        setAttribute(Qt::WA_KeyboardFocusChange);
        widget->setFocus(Qt::TabFocusReason);
        widget->update();
    } else {
        // The window itself keeps the keys; hiding a control that had the
        // focus moves it to no other control. Assistive technology finds it
        // on the picture, which the keys then act on.
        pictureImage_->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::memoScrolled(const Memo& memo, NavigationKey key)
{
    auto* text = qobject_cast<QPlainTextEdit*>(widgetOf(memo));
    if (text == nullptr) {
        return;
    }
    // A memo has no sideways scroll: left and right move it as up and down.
    const QAbstractSlider::SliderAction action = [key] {
        switch (key) {
        case NavigationKey::Up:
        case NavigationKey::Left:
            return QAbstractSlider::SliderSingleStepSub;
        case NavigationKey::Down:
        case NavigationKey::Right:
            return QAbstractSlider::SliderSingleStepAdd;
        case NavigationKey::PageUp:
            return QAbstractSlider::SliderPageStepSub;
        case NavigationKey::PageDown:
            break;
        }
        return QAbstractSlider::SliderPageStepAdd;
    }();
    text->verticalScrollBar()->triggerAction(action);
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        // Once this turn of the event loop has ended: showing the announcer
        // asks the X server where the pointer is, and its answer waits until
        // the server has drawn the first frame the window has just sent.
        QTimer::singleShot(0, this, [this] { speakWaiting(); });
    }
    QWidget::changeEvent(event);
}

void MainWindow::afreshOffered()
{
    // Asked once the action that offers it has ended, not inside it.
    QTimer::singleShot(0, this, [this] {
        const AfreshWords words = resources_.afreshWords();
        QMessageBox box(QMessageBox::Question, windowTitle(), fromUtf8(words.question),
                        QMessageBox::NoButton, this);
        showAsPlainText(box);
        QPushButton* const yes = box.addButton(fromUtf8(words.yes), QMessageBox::AcceptRole);
        QPushButton* const no = box.addButton(fromUtf8(words.no), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        if (box.clickedButton() == yes) {
            window_.startAfresh();
            flushPicture();
        }
    });
}

bool MainWindow::mayEnd()
{
    return !askEnd_ || !window_.endWouldLose() || askEnd_();
}

void MainWindow::endOffered()
{
    // Asked once the "Konec" that asked has been handled, not inside it;
    // once nothing is held, the program ends as it would have.
    QTimer::singleShot(0, this, [this] {
        if (askEnd_ && askEnd_()) {
            window_.terminate();
        }
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayEnd()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void MainWindow::terminated()
{
    // The event loop ends once the current event has been handled.
    QCoreApplication::quit();
}

QWidget* MainWindow::widgetOf(const Control& control) const
{
    const auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second;
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    // A screen's ratio may change with no new screen (its scale setting):
    // the picture follows it before it is copied.
    if (!(PixelScale::of(factor_.ratio() * devicePixelRatioF()) == picture_.scale())) {
        applyScale();
    }
    // The region's rectangles, each copied one to one from the picture,
    // whose device pixels are the window's: the whole picture drawn under a
    // clip of many rectangles is blended pixel by pixel, ten times slower
    // than copying them.
    QPainter painter(this);
    const QRegion& region = event->region();
    const PixelScale ratio = PixelScale::of(devicePixelRatioF());
    painter.translate(origin_);
    const QRegion part = region.translated(-origin_);
    copied_ += copyPicture(painter, picture_, ratio, pictureShown(picture_, ratio, part));
    copied_ += copyOverlay(painter, picture_, ratio, part);
    painter.resetTransform();
    const int right = logicalSpan(0, picture_.deviceWidth(), ratio).second;
    const int bottom = logicalSpan(0, picture_.deviceHeight(), ratio).second;
    const QRegion beyond = region.subtracted(QRect(origin_, QSize(right, bottom)));
    for (const QRect& r : beyond) {
        painter.fillRect(r, qcolour(clBtnFace));
    }
    if (!painted_) {
        // Once this frame is on the screen: nothing is shown while painting.
        painted_ = true;
        QTimer::singleShot(0, this, [this] { speakWaiting(); });
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    pictureImage_->setGeometry(rect());
    pictureImage_->lower();
    measureScreen(false);
    applyScale();
    QWidget::resizeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    // The native window exists once the window is shown.
    if (!watchingScreen_ && windowHandle() != nullptr) {
        watchingScreen_ = true;
        connect(windowHandle(), &QWindow::screenChanged, this, [this] {
            measureScreen(true);
            applyScale();
        });
    }
    QWidget::showEvent(event);
}

void MainWindow::showAtStart()
{
    // The normal bounds on the screen the window is on, at the factor.
    const WindowBounds normal = resources_.normalBounds();
    const QPoint origin = screen() != nullptr ? screen()->geometry().topLeft() : QPoint();
    setGeometry(origin.x() + factor_.toDevice(normal.left),
                origin.y() + factor_.toDevice(normal.top), factor_.toDevice(normal.width),
                factor_.toDevice(normal.height));
    showMaximized();
    // A bare X server has no window manager to maximise the window: then it
    // takes the screen's available area itself.
    QTimer::singleShot(300, this, [this] {
        const QScreen* s = screen();
        if (s != nullptr && frameGeometry().width() < s->availableGeometry().width()) {
            setGeometry(s->availableGeometry());
        }
    });
}

} // namespace vodogled::qt
