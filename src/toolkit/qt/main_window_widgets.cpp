// The main window's child widgets: buttons, up-downs as two arrows and
// memos, made, placed at the factor and named for screen readers.
#include "toolkit/arrow_repeat.h"
#include "toolkit/qt/colours.h"
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/main_window_detail.h"
#include "toolkit/qt/scaled_style.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

namespace vodogled::qt {

using window_detail::fontAt;
using window_detail::fromUtf8;

namespace {

/// A frame drawn over a focused up-down's arrows, so that the keyboard's
/// focus shows on it as on a button; it takes no mouse.
class FocusFrame final : public QWidget {
public:
    explicit FocusFrame(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // As wide as a focused button's frame at the window's factor.
        const auto* scaled = dynamic_cast<const ScaledStyle*>(style());
        const int w = focusFrameWidth(scaled != nullptr ? scaled->factor() : 1.0);
        QPainter painter(this);
        paintFocusFrame(painter, rect(), palette().highlight(), w);
    }
};

} // namespace

void MainWindow::createWidgets()
{
    std::vector<Button*> buttons = window_.buttons();
    buttons.insert(buttons.end(), window_.extraButtons().begin(), window_.extraButtons().end());
    for (Button* button : buttons) {
        auto* widget = new QPushButton(window_detail::shownAsWritten(button->caption()), this);
        widget->setAutoDefault(false);
        // The window decides where the focus is (focusChanged); Qt gives it
        // to no widget of its own accord.
        widget->setFocusPolicy(Qt::NoFocus);
        connect(widget, &QPushButton::clicked, this, [this, button] {
            window_.clickButton(*button);
            flushPicture();
        });
        nameForScreenReaders(*button, widget);
        place(*button, widget);
    }
    for (UpDown* upDown : window_.upDowns()) {
        place(*upDown, makeUpDown(*upDown));
    }
    // The memos are made when they are first shown: all eight are hidden
    // at start, and a text box is the dearest widget to make.
    for (const Memo* memo : window_.memos()) {
        if (memo->visible()) {
            makeMemo(*memo);
        }
    }
    for (const std::string& name : resources_.raised()) {
        if (QWidget* widget = widgetNamed(name)) {
            widget->raise();
        }
    }
    // A button too small to be hit easily at the design's size gets a
    // larger target around it, under it.
    makeHitAreas(buttons);
}

QString MainWindow::memoText(const Memo& memo)
{
    QStringList lines;
    for (const std::string& line : memo.lines()) {
        lines << fromUtf8(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QWidget* MainWindow::makeMemo(const Memo& memo)
{
    auto* widget = new QPlainTextEdit(this);
    widget->setReadOnly(true);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget->setVerticalScrollBarPolicy(
        memo.scrollBars() == ScrollBars::Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Base, qcolour(memo.colour()));
    pal.setColor(QPalette::Text, qcolour(memo.font().colour));
    widget->setPalette(pal);
    widget->setPlainText(memoText(memo));
    nameForScreenReaders(memo, widget);
    place(memo, widget);
    return widget;
}

QWidget* MainWindow::widgetNamed(std::string_view name) const
{
    for (const auto& [control, widget] : widgets_) {
        if (control->name() == name) {
            return widget;
        }
    }
    return nullptr;
}

QWidget* MainWindow::makeUpDown(UpDown& upDown)
{
    auto* box = new window_detail::UpDownBox(upDown, this);
    box->setValueText(valueShown(upDown));
    const bool vertical = upDown.orientation() == Orientation::Vertical;
    const auto makeArrow = [&](Arrow arrow, Qt::ArrowType type) {
        auto* button = new QToolButton(box);
        button->setArrowType(type);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(kArrowRepeatDelayMs);
        button->setAutoRepeatInterval(kArrowRepeatIntervalMs);
        // Each repetition of a held arrow is a click of its own.
        connect(button, &QToolButton::clicked, this, [this, &upDown, arrow] {
            window_.clickArrow(upDown, arrow);
            flushPicture();
        });
        return button;
    };
    QToolButton* up = makeArrow(Arrow::Up, vertical ? Qt::UpArrow : Qt::RightArrow);
    up->setObjectName(QStringLiteral("up"));
    QToolButton* down = makeArrow(Arrow::Down, vertical ? Qt::DownArrow : Qt::LeftArrow);
    down->setObjectName(QStringLiteral("down"));
    (new FocusFrame(box))->setObjectName(QStringLiteral("focus"));
    nameForScreenReaders(upDown, box);
    return box;
}

void MainWindow::place(const Control& control, QWidget* widget)
{
    // Named after its control, as the page's data-control names its element.
    widget->setObjectName(fromUtf8(control.name()));
    setGeometryOf(control, widget);
    setFontOf(control, widget);
    widget->setVisible(control.visible());
    widgets_[&control] = widget;
}

void MainWindow::setFontOf(const Control& control, QWidget* widget)
{
    if (control.kind() != ControlKind::UpDown) {
        widget->setFont(fonts_.font(fontAt(control.font(), factor()), true));
    }
}

QRect MainWindow::boxOf(const Control& control) const
{
    // Each edge where the picture's edge at that place lies, so that a
    // widget covers the same picture pixels at every factor.
    const int left = factor_.toDevice(control.left());
    const int top = factor_.toDevice(control.top());
    const int w = factor_.toDevice(control.left() + control.width()) - left;
    const int h = factor_.toDevice(control.top() + control.height()) - top;
    return {origin_.x() + left, origin_.y() + top, w, h};
}

void MainWindow::setGeometryOf(const Control& control, QWidget* widget)
{
    const QRect box = boxOf(control);
    widget->setGeometry(box);
    placeHitArea(control);
    if (control.kind() != ControlKind::UpDown) {
        return;
    }
    const int w = box.width();
    const int h = box.height();
    auto* up = widget->findChild<QToolButton*>(QStringLiteral("up"));
    auto* down = widget->findChild<QToolButton*>(QStringLiteral("down"));
    if (static_cast<const UpDown&>(control).orientation() == Orientation::Vertical) {
        up->setGeometry(0, 0, w, h / 2);
        down->setGeometry(0, h / 2, w, h - h / 2);
    } else {
        down->setGeometry(0, 0, w / 2, h);
        up->setGeometry(w / 2, 0, w - w / 2, h);
    }
    auto* frame = widget->findChild<QWidget*>(QStringLiteral("focus"));
    frame->setGeometry(0, 0, w, h);
    frame->raise();
}

void MainWindow::nameForScreenReaders(const Control& control, QWidget* widget)
{
    const SpokenWords spoken = resources_.spokenWords(control);
    widget->setAccessibleName(fromUtf8(spoken.name));
    widget->setAccessibleDescription(fromUtf8(spoken.description));
    if (control.kind() == ControlKind::UpDown) {
        widget->findChild<QToolButton*>(QStringLiteral("up"))
            ->setAccessibleName(fromUtf8(spoken.up));
        widget->findChild<QToolButton*>(QStringLiteral("down"))
            ->setAccessibleName(fromUtf8(spoken.down));
    }
}

void MainWindow::renameForScreenReaders()
{
    pictureImage_->setAccessibleName(fromUtf8(resources_.pictureName()));
    for (const auto& [control, widget] : widgets_) {
        nameForScreenReaders(*control, widget);
    }
}

} // namespace vodogled::qt
