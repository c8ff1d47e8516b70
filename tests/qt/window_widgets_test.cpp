// The real window's child widgets, offscreen: what the controls look like to
// a person, as far as it is ours and not the style's.
#include "app/form1.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/raster_surface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vodogled::qt {
namespace {

struct RealWindow {
    explicit RealWindow(int screenWidth)
        : picture(1280, 800, fonts), form(picture, screenWidth), window(form, picture, fonts)
    {
        window.resize(1280, 800);
        window.show();
        form.create();
        QApplication::processEvents();
    }
    FontBook fonts;
    RasterSurface picture;
    TForm1 form;
    MainWindow window;
};

TEST(WindowWidgets, TheNarrowPanelsTextsFitTheirTextAreaWithoutWrapping)
{
    for (const int screen : {800, 1024}) {
        RealWindow w(screen);
        w.form.clickButton(w.form.Button12);
        for (Memo* memo : {&w.form.Memo6, &w.form.Memo8}) {
            memo->show();
            auto* edit = qobject_cast<QPlainTextEdit*>(w.window.widgetOf(*memo));
            ASSERT_NE(edit, nullptr);
            QApplication::processEvents();
            const QFontMetrics metrics(edit->font());
            const int area = edit->viewport()->width() -
                             2 * static_cast<int>(edit->document()->documentMargin());
            for (QTextBlock block = edit->document()->begin(); block.isValid();
                 block = block.next()) {
                EXPECT_LE(metrics.horizontalAdvance(block.text().trimmed()), area)
                    << memo->name() << ": " << block.text().toStdString();
            }
            // The scroll bar reaches the last line.
            QScrollBar* bar = edit->verticalScrollBar();
            EXPECT_GT(bar->maximum(), 0) << memo->name();
            bar->setValue(bar->maximum());
            QApplication::processEvents();
            const QTextBlock last = edit->document()->lastBlock();
            const QPoint bottom(4, edit->viewport()->height() - 4);
            EXPECT_EQ(edit->cursorForPosition(bottom).block().blockNumber(), last.blockNumber())
                << memo->name();
            memo->hide();
        }
    }
}

TEST(WindowWidgets, PanelsAreReadOnlyAndUpDownsRepeatWithoutTakingTheFocus)
{
    RealWindow w(1024);
    for (const Memo* memo : w.form.memos()) {
        auto* edit = qobject_cast<QPlainTextEdit*>(w.window.widgetOf(*memo));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_EQ(edit->verticalScrollBarPolicy(), memo->scrollBars() == ScrollBars::Vertical
                                                       ? Qt::ScrollBarAlwaysOn
                                                       : Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(edit->geometry(),
                  QRect(memo->left(), memo->top(), memo->width(), memo->height()));
    }
    for (const UpDown* upDown : w.form.upDowns()) {
        const auto arrows = w.window.widgetOf(*upDown)->findChildren<QToolButton*>();
        ASSERT_EQ(arrows.size(), 2);
        for (const QToolButton* arrow : arrows) {
            EXPECT_TRUE(arrow->autoRepeat());
            EXPECT_EQ(arrow->focusPolicy(), Qt::NoFocus);
        }
    }
    // Button10 covers Button8.
    QWidget* button8 = w.window.widgetOf(w.form.Button8);
    QWidget* button10 = w.window.widgetOf(w.form.Button10);
    EXPECT_TRUE(button10->geometry().contains(button8->geometry()));
    const auto children = w.window.children();
    EXPECT_GT(children.indexOf(button10), children.indexOf(button8));
}

TEST(WindowWidgets, AnArrowClickedOnTheScreenRaisesTheChangingEventBeforeItMoves)
{
    RealWindow w(1024);
    w.form.clickButton(w.form.Button12);
    const auto arrows = w.window.widgetOf(w.form.UpDown2)->findChildren<QToolButton*>();
    QToolButton* up = arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1];
    up->click();
    EXPECT_EQ(w.form.Label8.caption(), "150");
    up->click();
    EXPECT_EQ(w.form.Label8.caption(), "151");
    EXPECT_EQ(w.form.UpDown2.position(), 152);
}

TEST(WindowWidgets, QtsFocusIsTheWindowsAndQtMovesItNowhereOfItsOwn)
{
    RealWindow w(1024);
    w.window.activateWindow();
    const auto qtFocus = [&] { return w.window.focusWidget(); };
    w.form.clickButton(w.form.Button12);
    // Start hid its own button: Qt would pass the focus on to Button1.
    EXPECT_EQ(qtFocus(), nullptr);
    w.form.clickButton(w.form.Button6);
    EXPECT_EQ(qtFocus(), w.window.widgetOf(w.form.Button6));
    w.form.clickButton(w.form.Button10);
    w.form.tab(true);
    EXPECT_EQ(qtFocus(), w.window.widgetOf(w.form.Memo1));
    w.form.clickButton(w.form.Button10);
    w.form.tab(false);
    EXPECT_EQ(qtFocus(), w.window.widgetOf(w.form.Button7));
    for (const Button* button : w.form.buttons()) {
        EXPECT_EQ(w.window.widgetOf(*button)->focusPolicy(), Qt::NoFocus) << button->name();
    }
}

} // namespace
} // namespace vodogled::qt
