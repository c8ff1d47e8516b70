#include "toolkit/qt/main_window.h"

#include "res/form_design.h"
#include "res/strings.h"
#include "toolkit/qt/colours.h"
#include "toolkit/qt/picture_actions.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace vodogled::qt {

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// The design's auto-repeat of a held arrow: a first pause, then steady clicks.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 60;

} // namespace

MainWindow::MainWindow(Window& window, RasterSurface& picture, FontBook& fonts)
    : window_(window), picture_(picture), fonts_(fonts)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qcolour(clBtnFace));
    setPalette(pal);
    setFont(fonts_.font(kWindowFont, true));
    createWidgets();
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

void MainWindow::createWidgets()
{
    for (Button* button : window_.buttons()) {
        auto* widget = new QPushButton(fromUtf8(button->caption()), this);
        widget->setFont(fonts_.font(button->font(), true));
        widget->setAutoDefault(false);
        // The window decides where the focus is (focusChanged); Qt gives it
        // to no widget of its own accord.
        widget->setFocusPolicy(Qt::NoFocus);
        connect(widget, &QPushButton::clicked, this, [this, button] {
            window_.clickButton(*button);
            flushPicture();
        });
        place(*button, widget);
    }
    for (UpDown* upDown : window_.upDowns()) {
        place(*upDown, makeUpDown(*upDown));
    }
    for (Memo* memo : window_.memos()) {
        auto* widget = new QPlainTextEdit(this);
        widget->setReadOnly(true);
        widget->setFocusPolicy(Qt::NoFocus);
        widget->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        widget->setVerticalScrollBarPolicy(memo->scrollBars() == ScrollBars::Vertical
                                               ? Qt::ScrollBarAlwaysOn
                                               : Qt::ScrollBarAlwaysOff);
        widget->setFont(fonts_.font(memo->font(), true));
        QPalette pal = widget->palette();
        pal.setColor(QPalette::Base, qcolour(memo->colour()));
        pal.setColor(QPalette::Text, qcolour(memo->font().colour));
        widget->setPalette(pal);
        // The texts are laid out only when their panel is first shown, so
        // that they cost nothing at start.
        place(*memo, widget);
    }

    QWidget* previous = nullptr;
    for (const std::string_view name : res::kTabOrder) {
        QWidget* widget = widgetNamed(name);
        if (widget != nullptr && previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget != nullptr ? widget : previous;
    }
    for (const std::string_view name : res::kRaised) {
        if (QWidget* widget = widgetNamed(name)) {
            widget->raise();
        }
    }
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
    auto* box = new QWidget(this);
    const bool vertical = upDown.orientation() == Orientation::Vertical;
    const auto makeArrow = [&](Arrow arrow, Qt::ArrowType type) {
        auto* button = new QToolButton(box);
        button->setArrowType(type);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(kRepeatDelayMs);
        button->setAutoRepeatInterval(kRepeatIntervalMs);
        // Each repetition of a held arrow is a click of its own.
        connect(button, &QToolButton::clicked, this, [this, &upDown, arrow] {
            window_.clickArrow(upDown, arrow);
            flushPicture();
        });
        return button;
    };
    QToolButton* up = makeArrow(Arrow::Up, vertical ? Qt::UpArrow : Qt::RightArrow);
    QToolButton* down = makeArrow(Arrow::Down, vertical ? Qt::DownArrow : Qt::LeftArrow);
    const int w = upDown.width();
    const int h = upDown.height();
    if (vertical) {
        up->setGeometry(0, 0, w, h / 2);
        down->setGeometry(0, h / 2, w, h - h / 2);
    } else {
        down->setGeometry(0, 0, w / 2, h);
        up->setGeometry(w / 2, 0, w - w / 2, h);
    }
    return box;
}

void MainWindow::place(const Control& control, QWidget* widget)
{
    if (control.kind() == ControlKind::Memo && control.visible()) {
        loadText(static_cast<const Memo&>(control), widget);
    }
    widget->setGeometry(control.left(), control.top(), control.width(), control.height());
    widget->setVisible(control.visible());
    widgets_[&control] = widget;
}

void MainWindow::controlChanged(Control& control, ControlChange change)
{
    const auto it = widgets_.find(&control);
    if (it == widgets_.end()) {
        return; // a label: painted into the picture
    }
    QWidget* widget = it->second;
    switch (change) {
    case ControlChange::Visible:
        if (control.kind() == ControlKind::Memo && control.visible()) {
            loadText(static_cast<const Memo&>(control), widget);
        }
        widget->setVisible(control.visible());
        break;
    case ControlChange::Caption:
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setText(fromUtf8(control.caption()));
        }
        break;
    case ControlChange::Left:
    case ControlChange::Height:
        widget->setGeometry(control.left(), control.top(), control.width(), control.height());
        break;
    }
}

void MainWindow::focusChanged(const Control* focus)
{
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

void MainWindow::terminated()
{
    // The event loop ends once the current event has been handled.
    QCoreApplication::quit();
}

void MainWindow::loadText(const Memo& memo, QWidget* widget)
{
    auto* edit = static_cast<QPlainTextEdit*>(widget);
    if (!edit->document()->isEmpty() || memo.lines().empty()) {
        return;
    }
    QStringList lines;
    for (const std::string& line : memo.lines()) {
        lines << fromUtf8(line);
    }
    edit->setPlainText(lines.join(QLatin1Char('\n')));
}

QWidget* MainWindow::widgetOf(const Control& control) const
{
    const auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second;
}

void MainWindow::flushPicture()
{
    // Only the small rectangles that changed are repainted: the box that
    // holds a step's slanting lines is most of the picture.
    const QRegion damage = picture_.takeDamage();
    if (damage.isEmpty()) {
        return;
    }
    if (picture_.scale().whole()) {
        update(damage);
        return;
    }
    // At a fractional ratio Qt rounds each rectangle's edges to device pixels
    // its own way, which may leave out a device pixel of the picture's own
    // rounding: one picture pixel more each side keeps it in the repaint.
    QRegion grown;
    for (const QRect& r : damage) {
        grown += r.adjusted(-1, -1, 1, 1);
    }
    update(grown);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !isActiveWindow()) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key event passes the filter once for every object it is sent to, the
    // focused widget first and then its parents while none takes it: only
    // the first counts.
    QWidget* first = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : this;
    if (watched != first) {
        return QWidget::eventFilter(watched, event);
    }
    // The focus follows the window's own rules, not Qt's: Tab and Shift+Tab
    // go to it, and so does every character, which the window passes on to
    // the focused control itself (a space clicks a focused button).
    const bool shift = (key->modifiers() & Qt::ShiftModifier) != 0;
    const bool backtab = key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && shift);
    if (backtab || key->key() == Qt::Key_Tab) {
        window_.tab(!backtab);
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty()) {
        return QWidget::eventFilter(watched, event); // arrows and pages still scroll a panel
    }
    // Enter, Backspace and Escape produce characters too; Delete produces
    // none.
    for (const char32_t ch : text.toUcs4()) {
        if (ch != 0x7F) {
            window_.keyPress(ch);
        }
    }
    flushPicture();
    return true;
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // A button or an up-down has no menu of its own and passes the event on;
    // the picture's menu is for the picture only.
    if (childAt(event->pos()) != nullptr) {
        event->ignore();
        return;
    }
    const auto text = [](std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };
    QMenu menu(this);
    QAction* save = menu.addAction(text(res::kMenuSave));
    QAction* copy = menu.addAction(text(res::kMenuCopy));
    QAction* print = menu.addAction(text(res::kMenuPrint));
    menu.addSeparator();
    auto* sizes = new QActionGroup(&menu);
    QAction* fit = sizes->addAction(text(res::kMenuFitToScreen));
    QAction* actual = sizes->addAction(text(res::kMenuActualSize));
    for (QAction* size : {fit, actual}) {
        size->setCheckable(true);
        menu.addAction(size);
    }
    (fitsToScreen() ? fit : actual)->setChecked(true);

    const QAction* chosen = menu.exec(event->globalPos());
    const QString name = QString::fromStdString(pictureName_ ? pictureName_() : "vodogled");
    if (chosen == save) {
        saveWithDialog(*this, picture_, fonts_, name, saveFolder_);
    } else if (chosen == copy) {
        copyToClipboard(picture_);
    } else if (chosen == print) {
        printWithDialog(*this, picture_, fonts_, name);
    } else if (chosen == fit || chosen == actual) {
        setFitToScreen(chosen == fit);
    }
    event->accept();
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    // The region's rectangles, each copied one to one from the picture: the
    // whole picture drawn under a clip of many rectangles is blended pixel
    // by pixel, ten times slower than copying them.
    QPainter painter(this);
    const QRegion& region = event->region();
    copied_ += copyPicture(painter, picture_.image(), picture_.scale(), region);
    const QRegion beyond = region.subtracted(QRect(QPoint(0, 0), picture_.size()));
    for (const QRect& r : beyond) {
        painter.fillRect(r, qcolour(clBtnFace));
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    picture_.growTo(width(), height());
    QWidget::resizeEvent(event);
}

void MainWindow::showAtStart()
{
    const res::WindowBounds normal = res::kNormalBounds;
    setGeometry(normal.left, normal.top, normal.width, normal.height);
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
