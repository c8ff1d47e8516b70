#include "toolkit/qt/main_window.h"

#include "toolkit/arrow_repeat.h"
#include "toolkit/fit_factor.h"
#include "toolkit/floor_div.h"
#include "toolkit/picture_area.h"
#include "toolkit/picture_size.h"
#include "toolkit/qt/colours.h"
#include "toolkit/qt/picture_actions.h"

#include <QAccessible>
#include <QAccessibleWidget>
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
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

namespace vodogled::qt {

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

/// A font of the design at the factor, to the nearest pixel: Qt's widgets
/// take whole pixel sizes.
FontSpec fontAt(FontSpec font, double factor)
{
    font.pixelHeight = static_cast<int>(std::lround(font.pixelHeight * factor));
    return font;
}

/// The logical pixels that hold device pixels from..to−1 at the ratio.
std::pair<int, int> logicalSpan(int from, int to, PixelScale ratio)
{
    const auto down = [&](int64_t v) { return floorDiv<int64_t>(v * ratio.den, ratio.num); };
    return {static_cast<int>(down(from)), static_cast<int>(-down(-int64_t{to}))};
}

/// The window's names for the picture's stand-in and an up-down's box
/// among its children.
constexpr const char* kPictureObject = "picture";
constexpr const char* kUpDownObject = "updown";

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
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

} // namespace

double workAreaFactor(const QScreen* screen)
{
    if (screen == nullptr) {
        return 1.0;
    }
    const QRect area = screen->availableGeometry();
    return fitFactor(area.width(), area.height());
}

MainWindow::MainWindow(Window& window, RasterSurface& picture, FontBook& fonts,
                       const ProgramResources& resources, bool centred)
    : window_(window), picture_(picture), fonts_(fonts), resources_(resources),
      screenFactor_(workAreaFactor(screen())), factor_(PixelScale::of(screenFactor_)),
      centred_(centred)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qcolour(clBtnFace));
    setPalette(pal);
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

void MainWindow::createWidgets()
{
    std::vector<Button*> buttons = window_.buttons();
    buttons.insert(buttons.end(), window_.extraButtons().begin(), window_.extraButtons().end());
    for (Button* button : buttons) {
        auto* widget = new QPushButton(fromUtf8(button->caption()), this);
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
    auto* box = new QWidget(this);
    box->setProperty(kUpDownObject, true);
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

void MainWindow::setGeometryOf(const Control& control, QWidget* widget)
{
    // Each edge where the picture's edge at that place lies, so that a
    // widget covers the same picture pixels at every factor.
    const int left = factor_.toDevice(control.left());
    const int top = factor_.toDevice(control.top());
    const int w = factor_.toDevice(control.left() + control.width()) - left;
    const int h = factor_.toDevice(control.top() + control.height()) - top;
    widget->setGeometry(origin_.x() + left, origin_.y() + top, w, h);
    if (control.kind() != ControlKind::UpDown) {
        return;
    }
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
        break;
    case ControlChange::Caption:
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setText(fromUtf8(control.caption()));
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

void MainWindow::flushPicture()
{
    // Only the small rectangles that changed are repainted: the box that
    // holds a step's slanting lines is most of the picture.
    const QRegion damage = picture_.takeDamage();
    if (damage.isEmpty()) {
        return;
    }
    const PixelScale scale = picture_.scale();
    const PixelScale ratio = PixelScale::of(devicePixelRatioF());
    if (factor_ == PixelScale{} && ratio.whole()) {
        update(damage.translated(origin_));
        return;
    }
    // The device pixels of each rectangle, and the logical pixels that hold
    // them. At a fractional ratio Qt rounds each rectangle's edges to device
    // pixels its own way, which may leave out a device pixel of the
    // picture's own rounding: one pixel more each side keeps it in the
    // repaint.
    const int grow = ratio.whole() ? 0 : 1;
    QRegion logical;
    for (const QRect& r : damage) {
        const auto [left, right] =
            logicalSpan(scale.toDevice(r.left()), scale.toDevice(r.left() + r.width()), ratio);
        const auto [top, bottom] =
            logicalSpan(scale.toDevice(r.top()), scale.toDevice(r.top() + r.height()), ratio);
        logical += QRect(left - grow, top - grow, right - left + 2 * grow, bottom - top + 2 * grow);
    }
    update(logical.translated(origin_));
}

void MainWindow::setFitToScreen(bool fit)
{
    fit_ = fit;
    applyScale();
}

void MainWindow::measureScreen(bool screenChanged)
{
    const QScreen* s = screen();
    if (s == nullptr) {
        return;
    }
    // Maximised, the window's frame fills the work area, and the client is
    // the work area less the frame: the factor is known. Before the window
    // manager has maximised it, or once the user has made it smaller, the
    // frame may not be the maximised one's: only another screen changes the
    // factor then.
    const QRect area = s->availableGeometry();
    if (frameGeometry().size() == area.size() || screenChanged) {
        const QSize frame = frameGeometry().size() - size();
        screenFactor_ = fitFactor(area.width() - frame.width(), area.height() - frame.height());
    }
}

void MainWindow::applyScale()
{
    const PixelScale factor = PixelScale::of(fit_ ? screenFactor_ : 1.0);
    bool refitted = !(factor == factor_);
    if (refitted) {
        factor_ = factor;
        setFont(fonts_.font(fontAt(kWindowFont, factor_.ratio()), true));
    }
    refitted = placePicture() || refitted;
    if (refitted) {
        for (const auto& [control, widget] : widgets_) {
            setGeometryOf(*control, widget);
            setFontOf(*control, widget);
        }
    }
    growPicture();
    const PixelScale scale = PixelScale::of(factor_.ratio() * devicePixelRatioF());
    const bool redrawn = !(scale == picture_.scale());
    if (redrawn) {
        // Drawn again from its record: as crisp as if drawn at this scale.
        picture_.setScale(scale);
    }
    if (refitted || redrawn) {
        picture_.takeDamage();
        update();
    }
}

bool MainWindow::placePicture()
{
    if (!centred_) {
        return false;
    }
    // On a whole number of device pixels, so that the picture's pixels are
    // copied one to one at a fractional device pixel ratio too.
    const int step = PixelScale::of(devicePixelRatioF()).den;
    const auto start = [step](int area, int design) {
        const int at = centredStart(area, design);
        return at - at % step;
    };
    const QPoint origin(start(width(), factor_.toDevice(kDesignWidth)),
                        start(height(), factor_.toDevice(kPictureHeight)));
    const bool moved = origin != origin_;
    origin_ = origin;
    return moved;
}

void MainWindow::growPicture()
{
    // The design's own screen keeps its size; the window colour lies around
    // it.
    if (centred_) {
        return;
    }
    // A picture pixel is `factor` logical pixels; one cut by the window's
    // edge is kept whole.
    const auto design = [&](int logical) {
        return static_cast<int>((int64_t{logical} * factor_.den + factor_.num - 1) / factor_.num);
    };
    picture_.growTo(design(width()), design(height()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // An open menu takes its own keys: Enter chooses, Escape closes.
    if (event->type() != QEvent::KeyPress || !isActiveWindow() ||
        QApplication::activePopupWidget() != nullptr) {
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
    // The keyboard's way to the picture's menu, wherever the focus is: it
    // opens over the middle of the picture area.
    if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && shift)) {
        const QPoint middle(factor_.toDevice((kPictureArea.left + kPictureArea.right) / 2),
                            factor_.toDevice((kPictureArea.top + kPictureArea.bottom) / 2));
        openMenu(mapToGlobal(origin_ + middle));
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty()) {
        // The arrow and page keys go to the focused up-down or panel
        // through the window, as its clicks do.
        static constexpr std::pair<int, NavigationKey> kNavigation[] = {
            {Qt::Key_Up, NavigationKey::Up},         {Qt::Key_Down, NavigationKey::Down},
            {Qt::Key_Left, NavigationKey::Left},     {Qt::Key_Right, NavigationKey::Right},
            {Qt::Key_PageUp, NavigationKey::PageUp}, {Qt::Key_PageDown, NavigationKey::PageDown}};
        for (const auto& [qtKey, navigation] : kNavigation) {
            if (key->key() == qtKey && window_.focus() != nullptr) {
                window_.navigationKey(navigation);
                flushPicture();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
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
    openMenu(event->globalPos());
    event->accept();
}

namespace {

/// Adds the described items to a Qt menu, each action's id beside it; a run
/// of neighbouring radio items is one exclusive group.
void addItems(QMenu& menu, const Menu& items, std::map<const QAction*, std::string>& ids)
{
    QActionGroup* group = nullptr;
    for (const MenuItem& item : items) {
        if (item.kind != MenuItem::Kind::Radio) {
            group = nullptr;
        }
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            menu.addSeparator();
            continue;
        case MenuItem::Kind::Submenu: {
            QMenu* inner = menu.addMenu(fromUtf8(item.words));
            inner->setEnabled(item.enabled);
            addItems(*inner, item.items, ids);
            continue;
        }
        case MenuItem::Kind::Radio:
            if (group == nullptr) {
                group = new QActionGroup(&menu);
            }
            break;
        case MenuItem::Kind::Action:
        case MenuItem::Kind::Check:
            break;
        }
        QAction* action = menu.addAction(fromUtf8(item.words));
        if (group != nullptr) {
            group->addAction(action);
        }
        action->setCheckable(item.kind != MenuItem::Kind::Action);
        action->setChecked(item.checked);
        action->setEnabled(item.enabled);
        ids[action] = item.id;
    }
}

} // namespace

void MainWindow::openMenu(const QPoint& globalPos)
{
    if (!describeMenu_) {
        return;
    }
    QMenu menu(this);
    std::map<const QAction*, std::string> ids;
    addItems(menu, describeMenu_(fitsToScreen()), ids);
    menu.setFont(dialogFont(factor()));
    const QAction* chosen = menu.exec(globalPos);
    const auto it = ids.find(chosen);
    if (it == ids.end()) {
        return;
    }
    const std::string& id = it->second;
    const QString name = QString::fromStdString(pictureName_ ? pictureName_() : "vodogled");
    if (id == face_item::kSave) {
        saveWithDialog(*this, picture_, fonts_, resources_.saveWords(), name, saveFolder_,
                       factor());
    } else if (id == face_item::kCopy) {
        copyToClipboard(picture_);
    } else if (id == face_item::kPrint) {
        printWithDialog(*this, picture_, fonts_, resources_.saveWords(), name, factor());
    } else if (id == face_item::kFitToScreen || id == face_item::kActualSize) {
        setFitToScreen(id == face_item::kFitToScreen);
    } else if (chooseItem_) {
        chooseItem_(id);
        flushPicture();
    }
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
