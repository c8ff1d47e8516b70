#pragma once

#include "toolkit/qt/fonts.h"
#include "toolkit/qt/raster_surface.h"
#include "toolkit/window.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QAbstractButton;
class QPlainTextEdit;
class QPushButton;

namespace vodogled::qt {

/// The program's window on the screen. The picture lives in the surface's
/// image; painting only copies the damaged rectangles of it, so nothing
/// drawn is lost when the window is covered, minimised or resized. Buttons, up-downs
/// and memos are child widgets above the picture, kept in step with the
/// controls the handlers change.
class MainWindow final : public QWidget, private WindowListener {
public:
    MainWindow(Window& window, RasterSurface& picture, FontBook& fonts);
    ~MainWindow() override;

    /// Shows the window maximised; where no window manager maximises it, it
    /// still covers the screen's available area.
    void showAtStart();

    /// Copies to the screen what the last handler drew.
    void flushPicture();

    /// The child widget that shows a button, up-down or memo; none for a
    /// label, which is painted into the picture.
    [[nodiscard]] QWidget* widgetOf(const Control& control) const;

    /// What painting has copied from the picture to the screen so far.
    [[nodiscard]] const CopyCount& copied() const noexcept { return copied_; }

    /// The name, without an extension, under which the picture's menu
    /// offers to save it: after the sketch it shows, which only the program
    /// knows.
    void setPictureName(std::function<std::string()> name) { pictureName_ = std::move(name); }

    /// The size switch of the picture's menu: "Prilagodi zaslonu" (the
    /// default) or "Dejanska velikost". Until the window is drawn at a
    /// factor of its own, the switch keeps only the choice.
    void setFitToScreen(bool fit) { fitToScreen_ = fit; }
    [[nodiscard]] bool fitsToScreen() const noexcept { return fitToScreen_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The picture's one menu: save, copy, print and the size switch. A
    /// child widget keeps its own.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // WindowListener
    void controlChanged(Control& control, ControlChange change) override;
    void focusChanged(const Control* focus) override;
    void terminated() override;

    void createWidgets();
    [[nodiscard]] QWidget* widgetNamed(std::string_view name) const;
    QWidget* makeUpDown(UpDown& upDown);
    void place(const Control& control, QWidget* widget);
    static void loadText(const Memo& memo, QWidget* widget);

    Window& window_;
    RasterSurface& picture_;
    FontBook& fonts_;
    std::map<const Control*, QWidget*> widgets_;
    CopyCount copied_;
    std::function<std::string()> pictureName_;
    bool fitToScreen_ = true;
    /// The folder last saved in, for this run only.
    QString saveFolder_;
};

} // namespace vodogled::qt
