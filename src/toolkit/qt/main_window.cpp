#include "toolkit/qt/main_window.h"

#include "toolkit/qt/colours.h"
#include "toolkit/qt/main_window_detail.h"
#include "toolkit/qt/scaled_style.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

namespace vodogled::qt {

using window_detail::fontAt;
using window_detail::fromUtf8;
using window_detail::kPictureObject;
using window_detail::kUpDownObject;
using window_detail::logicalSpan;

namespace {

/// To assistive technology the picture's stand-in is an image and an
/// up-down's box a spin box, not plain client areas.
QAccessibleInterface* roleOfOurOwn(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || className != QLatin1String("QWidget")) {
        return nullptr;
    }
    if (object->objectName() == QLatin1String(kPictureObject)) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (object->property(kUpDownObject).toBool()) {
        return new QAccessibleWidget(widget, QAccessible::SpinBox);
    }
    return nullptr;
}

} // namespace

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
    pictureImage_->setAccessibleDescription(fromUtf8(window_.pictureDescription()));
    createWidgets();
    applyScale();
    window_.setListener(this);
    // Key preview: every character key reaches the window before the
    // focused control, wherever the focus is.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    window_.setListener(nullptr);
}

void MainWindow::controlChanged(Control& control, ControlChange change)
{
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
    } else if (QWidget* focused = QApplication::focusWidget(); focused != nullptr) {
        // The window itself keeps the keys; hiding a control that had the
        // focus then moves it nowhere.
        focused->clearFocus();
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

void MainWindow::pictureDescribed(const std::string& description)
{
    // Qt tells assistive technology of the changed description.
    pictureImage_->setAccessibleDescription(fromUtf8(description));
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
    copied_ += copyPicture(painter, picture_, ratio, region.translated(-origin_));
    painter.resetTransform();
    const int right = logicalSpan(0, picture_.deviceWidth(), ratio).second;
    const int bottom = logicalSpan(0, picture_.deviceHeight(), ratio).second;
    const QRegion beyond = region.subtracted(QRect(origin_, QSize(right, bottom)));
    for (const QRect& r : beyond) {
        painter.fillRect(r, qcolour(clBtnFace));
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
