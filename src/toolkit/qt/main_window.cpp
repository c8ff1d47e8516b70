#include "toolkit/qt/main_window.h"

#include "toolkit/qt/colours.h"
#include "toolkit/qt/main_window_detail.h"
#include "toolkit/qt/plain_text_boxes.h"
#include "toolkit/qt/scaled_style.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace vodogled::qt {

using window_detail::fontAt;
using window_detail::fromUtf8;
using window_detail::kAnnouncerObject;
using window_detail::kPictureObject;
using window_detail::logicalSpan;
using window_detail::UpDownBox;

namespace {

/// A spin box to assistive technology: its value is the up-down's position
/// from its minimum to its maximum, and its text the value in use, which
/// trails the position by one click. A screen reader is told a change of it
/// by the program's announcement, once; the box sends no event of its own.
class UpDownAccessible final : public QAccessibleWidget,
                               public QAccessibleValueInterface,
                               public QAccessibleTextInterface {
public:
    explicit UpDownAccessible(UpDownBox* box)
        : QAccessibleWidget(box, QAccessible::SpinBox), box_(box)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleValueInterface: the arrows set it, not assistive technology.
    [[nodiscard]] QVariant currentValue() const override { return box_->upDown().position(); }
    void setCurrentValue(const QVariant& /*value*/) override {}
    [[nodiscard]] QVariant maximumValue() const override { return box_->upDown().max(); }
    [[nodiscard]] QVariant minimumValue() const override { return box_->upDown().min(); }
    [[nodiscard]] QVariant minimumStepSize() const override { return 1; }

    // QAccessibleTextInterface: the value in use, read-only.
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    [[nodiscard]] int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    [[nodiscard]] int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    [[nodiscard]] QString text(int startOffset, int endOffset) const override
    {
        return box_->valueText().mid(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? box_->valueText() : QAccessibleWidget::text(t);
    }
    [[nodiscard]] int characterCount() const override
    {
        return static_cast<int>(box_->valueText().size());
    }
    [[nodiscard]] QRect characterRect(int /*offset*/) const override { return {}; }
    [[nodiscard]] int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    [[nodiscard]] QString attributes(int /*offset*/, int* startOffset,
                                     int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    UpDownBox* box_;
};

/// To assistive technology the picture's stand-in is an image, an up-down's
/// box a spin box with its value, and the announcer a notification, not
/// plain client areas.
QAccessibleInterface* roleOfOurOwn(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || className != QLatin1String("QWidget")) {
        return nullptr;
    }
    if (object->objectName() == QLatin1String(kPictureObject)) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (object->objectName() == QLatin1String(kAnnouncerObject)) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    if (auto* box = dynamic_cast<UpDownBox*>(widget)) {
        return new UpDownAccessible(box);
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
}

MainWindow::~MainWindow()
{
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

void MainWindow::announced(const std::string& words)
{
    // Before the window is first active, no screen reader follows it yet:
    // the words wait for it.
    if (!activated_) {
        waitingWords_ = fromUtf8(words);
        return;
    }
    speak(fromUtf8(words));
}

void MainWindow::speak(const QString& words)
{
    // Shown anew, the notification is spoken, the same words again too.
    announcer_->hide();
    announcer_->setAccessibleName(words);
    announcer_->show();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        activated_ = true;
        if (!waitingWords_.isEmpty()) {
            speak(std::exchange(waitingWords_, QString()));
        }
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
    copied_ += copyPicture(painter, picture_, ratio, pictureShown(picture_, part));
    copied_ += copyOverlay(painter, picture_, ratio, part);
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
