#pragma once

#include "toolkit/menu.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/program_resources.h"
#include "toolkit/qt/raster_surface.h"
#include "toolkit/strip.h"
#include "toolkit/window.h"

#include <QAccessible>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QFrame;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScreen;
class QToolButton;

namespace vodogled::qt {

/// The factor at which the design fits the screen's work area, before the
/// window's frame is known: what the window starts at.
[[nodiscard]] double workAreaFactor(DesignSize design, const QScreen* screen);

/// The program's window on the screen. The picture lives in the surface's
/// image; painting only copies the damaged rectangles of it, so nothing
/// drawn is lost when the window is covered, minimised or resized. Buttons, up-downs
/// and memos are child widgets above the picture, kept in step with the
/// controls the handlers change.
///
/// Fitted to the screen, the whole window is drawn larger by one factor
/// (fitFactor of the screen's work area less the window's frame): the child
/// widgets and their fonts are placed and sized at it, and the picture is
/// drawn at the factor times the device pixel ratio, from its record
/// whenever either changes. The controls' records and the handlers stay in
/// the design's pixels.
class MainWindow final : public QWidget,
                         private WindowListener,
                         private QAccessible::ActivationObserver {
public:
    /// The picture is drawn again at the window's scale if it is not at it.
    /// The words and design are the program's, and outlive the window.
    /// `centred`: the picture is the design's own screen, centred in the
    /// window at the factor with the window colour around it; else it lies
    /// at the window's top left and grows with it.
    MainWindow(Window& window, RasterSurface& picture, FontBook& fonts,
               const ProgramResources& resources, bool centred = false);
    ~MainWindow() override;

    /// "Prilagodi zaslonu" (true, as the window starts) or "Dejanska
    /// velikost" (false: the design's own size); the picture stays.
    void setFitToScreen(bool fit);
    [[nodiscard]] bool fitsToScreen() const noexcept { return fit_; }
    /// The factor the window is drawn at now: 1 at the design's size.
    [[nodiscard]] double factor() const noexcept { return factor_.ratio(); }
    /// Where the picture's top left lies in the window, in logical pixels.
    [[nodiscard]] QPoint pictureOrigin() const noexcept { return origin_; }

    /// Shows the window maximised; where no window manager maximises it, it
    /// still covers the screen's available area.
    void showAtStart();

    /// Copies to the screen what the last handler drew.
    void flushPicture();

    /// The child widget that shows a button, up-down or memo; none for a
    /// label, which is painted into the picture.
    [[nodiscard]] QWidget* widgetOf(const Control& control) const;

    /// Names every widget for screen readers again, in the current
    /// language: after the language changes.
    void renameForScreenReaders();

    /// What painting has copied from the picture to the screen so far.
    [[nodiscard]] const CopyCount& copied() const noexcept { return copied_; }

    /// The name, without an extension, under which the picture's menu
    /// offers to save it: after the sketch it shows, which only the program
    /// knows.
    void setPictureName(std::function<std::string()> name) { pictureName_ = std::move(name); }
    /// The picture's menu as the program describes it whenever it opens
    /// (given whether the window fits the screen), and what choosing an item
    /// the window does not perform itself does, by its id. Until it is set
    /// the picture has no menu.
    void setPictureMenu(std::function<Menu(bool fitToScreen)> describe,
                        std::function<void(std::string_view id)> choose)
    {
        describeMenu_ = std::move(describe);
        chooseItem_ = std::move(choose);
    }
    /// Asked before the program ends (its "Konec", the window's close
    /// button, the desktop's session ending) while the window's end guard
    /// holds the end (Window::endWouldLose): true where it may end now, what
    /// was held kept or dropped; false to go on as before. Until it is set
    /// the program ends as told.
    void setEndQuestion(std::function<bool()> ask) { askEnd_ = std::move(ask); }

    /// The strip beside the controls (a lesson's), as the program describes
    /// it after every event, and what choosing one of its buttons does, by
    /// its id; its buttons' keys reach it wherever the focus is. Until it is
    /// set the window shows none.
    void setStrip(std::function<Strip()> describe, std::function<void(std::string_view id)> choose);
    /// Shows the strip as the program describes it now, where it changed:
    /// after every event the window hands on, and after the program's own.
    void refreshStrip();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// The picture's one menu, as the program describes it. A child widget
    /// keeps its own.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // WindowListener
    void controlChanged(Control& control, ControlChange change) override;
    void focusChanged(const Control* focus) override;
    void memoScrolled(const Memo& memo, NavigationKey key) override;
    [[nodiscard]] bool wantsAnnouncements() const noexcept override { return true; }
    void announced(const std::string& words) override;
    void terminated() override;
    void afreshOffered() override;
    void endOffered() override;
    /// Whether the program may end now: nothing held, or the end question
    /// answered so.
    bool mayEnd();

    /// The accessible name and description of a button, up-down or memo,
    /// from the program's words for it and its caption now.
    void nameForScreenReaders(const Control& control, QWidget* widget);

    /// Has a screen reader speak the words, wherever the focus is.
    void speak(const QString& words);
    /// Speaks the words that wait, once the window is active and painted.
    void speakWaiting();
    // QAccessible::ActivationObserver: Qt's link to the screen reader is
    // made or lost.
    void accessibilityActiveChanged(bool active) override;
    /// Tells a screen reader that began to follow the window only after it
    /// became active where the pupil is: the focus, and the words it missed.
    void tellLateScreenReader();
    /// The value an up-down's label shows.
    [[nodiscard]] QString valueShown(const UpDown& upDown) const;

    void createWidgets();
    QWidget* makeMemo(const Memo& memo);
    static QString memoText(const Memo& memo);
    [[nodiscard]] QWidget* widgetNamed(std::string_view name) const;
    QWidget* makeUpDown(UpDown& upDown);
    void place(const Control& control, QWidget* widget);
    /// The control's box in the window at the factor.
    [[nodiscard]] QRect boxOf(const Control& control) const;
    /// The control's box, and its font, at the factor.
    void setGeometryOf(const Control& control, QWidget* widget);
    /// A larger target under each button too small to be hit easily.
    void makeHitAreas(const std::vector<Button*>& buttons);
    /// The hit area of a small button, if it has one, where it is clear of
    /// the other controls, shown with the button.
    void placeHitArea(const Control& control);
    void setFontOf(const Control& control, QWidget* widget);

    /// Learns the screen's factor where the window's frame tells it.
    void measureScreen(bool screenChanged);
    /// Places the widgets and draws the picture at the factor and the
    /// device pixel ratio in force, where they are not at them already.
    void applyScale();
    /// The picture pixels that the window's size holds, at the factor.
    void growPicture();
    /// Centres the picture in the window at the factor; true where it moved.
    bool placePicture();
    /// Opens the picture's menu at a point of the window; opened from the
    /// keyboard, its first item is highlighted, so that Return chooses it.
    void openMenu(const QPoint& globalPos, bool fromKeyboard = false);

    /// The strip's widgets placed at the factor.
    void placeStrip();
    /// Chooses the strip's button that a key takes; false where none does.
    bool chooseStripKey(const QKeyEvent& key);
    void chooseStrip(const std::string& id);
    /// A box of the design at the factor, in the window.
    [[nodiscard]] QRect boxAt(const Box& box) const;

    Window& window_;
    RasterSurface& picture_;
    FontBook& fonts_;
    const ProgramResources& resources_;
    std::map<const Control*, QWidget*> widgets_;
    /// The larger targets of the buttons too small to be hit easily.
    std::map<const Control*, QWidget*> hitAreas_;
    /// The picture for screen readers: an image, which has their focus
    /// where no control has the keyboard's. It covers the window, takes no
    /// mouse and paints nothing.
    QWidget* pictureImage_ = nullptr;
    /// What the program has a screen reader speak, as a notification.
    QWidget* announcer_ = nullptr;
    /// Whether the window has been active, and its first frame painted: the
    /// first words wait for both, since no screen reader follows the window
    /// before, and a notification shown before the first frame delays it.
    bool activated_ = false;
    bool painted_ = false;
    QString waitingWords_;
    /// The last words spoken while Qt had no link to a screen reader yet,
    /// which no one heard.
    QString unheardWords_;
    CopyCount copied_;
    bool fit_ = true;
    /// The screen's factor, as far as it is known.
    double screenFactor_ = 1.0;
    /// The factor the widgets are placed at, and the scale of picture pixels
    /// to the window's logical ones.
    PixelScale factor_;
    bool watchingScreen_ = false;
    bool centred_ = false;
    QPoint origin_;
    std::function<std::string()> pictureName_;
    std::function<Menu(bool)> describeMenu_;
    std::function<void(std::string_view)> chooseItem_;
    std::function<bool()> askEnd_;
    /// The folder last saved in, for this run only.
    QString saveFolder_;
    std::function<Strip()> describeStrip_;
    std::function<void(std::string_view)> chooseStrip_;
    /// The strip as last shown, and its widgets once it is first shown.
    Strip strip_;
    QFrame* stripFrame_ = nullptr;
    QPlainTextEdit* stripText_ = nullptr;
    QLabel* stripCounter_ = nullptr;
    std::map<std::string, QPushButton*> stripButtons_;
};

} // namespace vodogled::qt
