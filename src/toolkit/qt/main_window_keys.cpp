// The main window's keys, which follow the program's window rather than
// Qt, and the picture's menu.
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/main_window_detail.h"
#include "toolkit/qt/picture_actions.h"
#include "toolkit/qt/scaled_style.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace vodogled::qt {

namespace {

/// The arrow or page key that a key without text is, if any.
std::optional<NavigationKey> navigationOf(const QKeyEvent& key)
{
    static constexpr std::pair<int, NavigationKey> kNavigation[] = {
        {Qt::Key_Up, NavigationKey::Up},         {Qt::Key_Down, NavigationKey::Down},
        {Qt::Key_Left, NavigationKey::Left},     {Qt::Key_Right, NavigationKey::Right},
        {Qt::Key_PageUp, NavigationKey::PageUp}, {Qt::Key_PageDown, NavigationKey::PageDown}};
    for (const auto& [qtKey, navigation] : kNavigation) {
        if (key.key() == qtKey) {
            return navigation;
        }
    }
    return std::nullopt;
}

/// Tab forward (true) or Shift+Tab back (false), if the key is either.
std::optional<bool> tabForward(const QKeyEvent& key)
{
    const bool shift = (key.modifiers() & Qt::ShiftModifier) != 0;
    if (key.key() == Qt::Key_Backtab || (key.key() == Qt::Key_Tab && shift)) {
        return false;
    }
    if (key.key() == Qt::Key_Tab) {
        return true;
    }
    return std::nullopt;
}

/// The keyboard's way to the picture's menu: the menu key or Shift+F10.
bool opensMenu(const QKeyEvent& key)
{
    const bool shift = (key.modifiers() & Qt::ShiftModifier) != 0;
    return key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && shift);
}

/// Whether the event is a key press that the window's own rules take: one
/// in the active window, seen first.
bool windowKey(const QObject* watched, const QEvent& event, QWidget& window)
{
    // An open menu takes its own keys: Enter chooses, Escape closes.
    if (event.type() != QEvent::KeyPress || !window.isActiveWindow() ||
        QApplication::activePopupWidget() != nullptr) {
        return false;
    }
    // A key event passes the filter once for every object it is sent to, the
    // focused widget first and then its parents while none takes it: only
    // the first counts.
    const QWidget* first =
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
    return watched == first;
}

} // namespace

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!windowKey(watched, *event, *this)) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The focus follows the window's own rules, not Qt's: Tab and Shift+Tab
    // go to it, and so does every character, which the window passes on to
    // the focused control itself (a space clicks a focused button).
    if (const std::optional<bool> forward = tabForward(*key)) {
        window_.tab(*forward);
        return true;
    }
    // F2, which neither the desktop nor a browser takes, has the picture's
    // words spoken whole, wherever the focus is.
    if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) {
        window_.announcePicture();
        return true;
    }
    // The strip's own keys, wherever the focus is.
    if (chooseStripKey(*key)) {
        return true;
    }
    // The keyboard's way to the picture's menu, wherever the focus is: it
    // opens over the middle of the picture area.
    if (opensMenu(*key)) {
        const Box& area = picture_.geometry().area;
        const QPoint middle(factor_.toDevice((area.left + area.right) / 2),
                            factor_.toDevice((area.top + area.bottom) / 2));
        openMenu(mapToGlobal(origin_ + middle), true);
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty()) {
        // The arrow and page keys go to the focused up-down or panel
        // through the window, as its clicks do.
        const std::optional<NavigationKey> navigation = navigationOf(*key);
        if (navigation && window_.focus() != nullptr) {
            window_.navigationKey(*navigation);
            flushPicture();
            return true;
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
            QMenu* inner = menu.addMenu(window_detail::shownAsWritten(item.words));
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
        QAction* action = menu.addAction(window_detail::shownAsWritten(item.words));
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

void MainWindow::openMenu(const QPoint& globalPos, bool fromKeyboard)
{
    if (!describeMenu_) {
        return;
    }
    // Laid out for the style and font at the window's factor.
    useStyleAt(factor());
    QMenu menu(this);
    std::map<const QAction*, std::string> ids;
    addItems(menu, describeMenu_(fitsToScreen()), ids);
    if (fromKeyboard && !menu.actions().isEmpty()) {
        // Once it is shown: a menu forgets its active item as it opens.
        QAction* first = menu.actions().first();
        QTimer::singleShot(0, &menu, [&menu, first] { menu.setActiveAction(first); });
    }
    const QAction* chosen = menu.exec(globalPos);
    const auto it = ids.find(chosen);
    if (it == ids.end()) {
        return;
    }
    const std::string& id = it->second;
    const QString name = QString::fromStdString(pictureName_ ? pictureName_() : "vodogled");
    if (id == face_item::kSave || id == face_item::kSaveCropped) {
        saveWithDialog(*this, picture_, fonts_, resources_.saveWords(), name, saveFolder_, factor(),
                       id == face_item::kSaveCropped);
    } else if (id == face_item::kCopy) {
        copyToClipboard(picture_);
    } else if (id == face_item::kPrint) {
        printWithDialog(*this, picture_, fonts_, resources_.saveWords(), name, factor());
    } else if (id == face_item::kDescribe) {
        window_.announcePicture();
    } else if (id == face_item::kFitToScreen || id == face_item::kActualSize) {
        setFitToScreen(id == face_item::kFitToScreen);
    } else if (chooseItem_) {
        chooseItem_(id);
        flushPicture();
    }
}

} // namespace vodogled::qt
