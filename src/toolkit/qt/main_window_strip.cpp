// The main window's strip beside the controls (a lesson's): a panel of a
// text, a counter and buttons, placed at the factor where the program's
// description says, out of the focus and the Tab order, with keys of its own.
#include "toolkit/qt/colours.h"
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/main_window_detail.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

namespace vodogled::qt {

using window_detail::fontAt;
using window_detail::fromUtf8;

namespace {

/// The object name of the strip's frame, and its buttons' prefix ("lesson-next").
constexpr const char* kStripObject = "lesson";

/// A key as a strip's buttons name it ("Ctrl+PageDown"); empty for a key
/// that no strip takes.
QString keyName(const QKeyEvent& key)
{
    QString name;
    switch (key.key()) {
    case Qt::Key_PageDown:
        name = QStringLiteral("PageDown");
        break;
    case Qt::Key_PageUp:
        name = QStringLiteral("PageUp");
        break;
    case Qt::Key_End:
        name = QStringLiteral("End");
        break;
    default:
        return {};
    }
    // A key on the numeric keypad carries a modifier of its own, which would spoil the exact
    // comparisons below: without it, Ctrl with the keypad's PageDown also gives "Ctrl+PageDown".
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        return QStringLiteral("Ctrl+") + name;
    }
    if (mods == Qt::AltModifier) {
        return QStringLiteral("Alt+") + name;
    }
    // A bare key, or one with a further modifier such as Ctrl+Shift+PageDown, is no strip's key:
    // the empty name lets eventFilter go on to its other rules, so a plain PageDown still reaches
    // the focused control.
    return {};
}

QFrame* newStripFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(kStripObject));
    frame->setFrameShape(QFrame::Box);
    // A child widget paints no background unless told to, and the window would show through
    // between the strip's parts.
    frame->setAutoFillBackground(true);
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

/// The note: read-only text that wraps, in the window's colours.
QPlainTextEdit* newStripText(QFrame* frame)
{
    auto* text = new QPlainTextEdit(frame);
    text->setObjectName(QStringLiteral("lesson-note"));
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::NoFocus);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text->setFrameShape(QFrame::NoFrame);
    QPalette pal = text->palette();
    // Set without a colour group, a colour holds for the active, inactive and disabled states
    // alike.
    pal.setColor(QPalette::Base, qcolour(clWindow));
    pal.setColor(QPalette::Text, qcolour(clWindowText));
    text->setPalette(pal);
    return text;
}

QLabel* newStripCounter(QFrame* frame)
{
    auto* counter = new QLabel(frame);
    counter->setObjectName(QStringLiteral("lesson-counter"));
    counter->setAlignment(Qt::AlignCenter);
    return counter;
}

// Made blank: refreshStrip gives it its words and state, placeStrip its place and font. The frame
// owns it.
QPushButton* newStripButton(QFrame* frame, const std::string& id)
{
    auto* button = new QPushButton(frame);
    button->setObjectName(QLatin1String(kStripObject) + QLatin1Char('-') + fromUtf8(id));
    button->setAutoDefault(false);
    // Out of the focus and the Tab order: the strip has keys of its own.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// Both functions are kept for later calls, and `describe` is called once before this returns, so
// what it reads must be ready by then.
void MainWindow::setStrip(std::function<Strip()> describe,
                          std::function<void(std::string_view id)> choose)
{
    describeStrip_ = std::move(describe);
    chooseStrip_ = std::move(choose);
    refreshStrip();
}

QRect MainWindow::boxAt(const Box& box) const
{
    // Each edge where the picture's edge at that place lies, as a control's.
    const int left = factor_.toDevice(box.left);
    const int top = factor_.toDevice(box.top);
    // The size is the difference of two converted edges, not a converted size, so boxes that share
    // an edge meet without a gap or an overlap at every factor.
    return {origin_.x() + left, origin_.y() + top, factor_.toDevice(box.right) - left,
            factor_.toDevice(box.bottom) - top};
}

// Asks the program for the strip's description and brings the widgets in line with it. The widgets
// are made when the strip is first shown and kept while it is hidden.
void MainWindow::refreshStrip()
{
    if (!describeStrip_) {
        return;
    }
    Strip strip = describeStrip_();
    // An unchanged description needs no work, unless it is to be shown and has no frame yet.
    if (strip == strip_ && (stripFrame_ != nullptr || !strip.shown)) {
        return;
    }
    if (stripFrame_ == nullptr) {
        if (!strip.shown) {
            return;
        }
        stripFrame_ = newStripFrame(this);
        stripText_ = newStripText(stripFrame_);
        stripCounter_ = newStripCounter(stripFrame_);
    }
    const bool textChanged = strip.text != strip_.text;
    strip_ = std::move(strip);
    stripFrame_->setVisible(strip_.shown);
    if (!strip_.shown) {
        return;
    }
    stripFrame_->setAccessibleName(fromUtf8(strip_.name));
    if (textChanged || stripText_->toPlainText().isEmpty()) {
        stripText_->setPlainText(fromUtf8(strip_.text));
    }
    stripText_->setAccessibleName(fromUtf8(strip_.name));
    stripCounter_->setText(fromUtf8(strip_.counter));
    stripCounter_->setAccessibleName(fromUtf8(strip_.counterSpoken));
    for (const StripButton& b : strip_.buttons) {
        // A reference into the map, so that the button made below is stored under its id and found
        // again at the next refresh.
        QPushButton*& button = stripButtons_[b.id];
        if (button == nullptr) {
            button = newStripButton(stripFrame_, b.id);
            // The id is captured by value, since the next refresh replaces the description that
            // `b` belongs to.
            connect(button, &QPushButton::clicked, this, [this, id = b.id] { chooseStrip(id); });
            // A child added to a frame already visible stays hidden until it is shown itself.
            button->show();
        }
        button->setText(window_detail::shownAsWritten(b.words));
        button->setEnabled(b.enabled);
        button->setAccessibleName(fromUtf8(b.words));
        button->setAccessibleDescription(fromUtf8(b.spoken));
    }
    // Only now, as placeStrip reads the stored description and the buttons made above.
    placeStrip();
    // Sibling widgets made or raised since would otherwise lie over the strip.
    stripFrame_->raise();
}

// Sets places and fonts from the stored description without asking for a new one. Both depend on
// the factor, so a change of factor needs another call.
void MainWindow::placeStrip()
{
    if (stripFrame_ == nullptr) {
        return;
    }
    const QRect frame = boxAt(strip_.box);
    stripFrame_->setGeometry(frame);
    const QPoint inside = frame.topLeft();
    const QFont font = fonts_.font(fontAt(kWindowFont, factor()), true);
    const auto placeAt = [&](QWidget* widget, const Box& box) {
        // The description gives every box in the picture's coordinates, but a child is placed
        // relative to its frame: with the frame at (100, 40), a box at (110, 50) goes to (10, 10).
        widget->setGeometry(boxAt(box).translated(-inside));
        widget->setFont(font);
    };
    placeAt(stripText_, strip_.textBox);
    placeAt(stripCounter_, strip_.counterBox);
    for (const StripButton& b : strip_.buttons) {
        if (QPushButton* button = stripButtons_[b.id]) {
            placeAt(button, b.box);
        }
    }
}

// True means that the key is used up, and eventFilter stops there; false leaves it to the rules
// that follow.
bool MainWindow::chooseStripKey(const QKeyEvent& key)
{
    const QString name = keyName(key);
    if (name.isEmpty()) {
        return false;
    }
    const StripButton* button = stripButtonOfKey(strip_, name.toStdString());
    if (button == nullptr) {
        return false;
    }
    chooseStrip(button->id);
    return true;
}

// Clicks and keys both end here, so a button does the same either way.
void MainWindow::chooseStrip(const std::string& id)
{
    if (chooseStrip_) {
        chooseStrip_(id);
    }
    flushPicture();
}

} // namespace vodogled::qt
