// The real window's child widgets, offscreen: what the controls look like to
// a person, as far as it is ours and not the style's.
#include "app/form1.h"
#include "app/picture_menu.h"
#include "app/qt/window_resources.h"
#include "qt/window_grab.h"
#include "res/language.h"
#include "res/picture_geometry.h"
#include "res/strings.h"
#include "script/actions.h"
#include "script/perform.h"
#include "support/every_language.h"
#include "toolkit/fit_factor.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/raster_surface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vodogled::qt {
namespace {

struct RealWindow {
    explicit RealWindow(int screenWidth)
        : picture(res::kPictureGeometry, 1280, 800, fonts), form(picture, screenWidth),
          window(form, picture, fonts, windowResources())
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

/// The hand-broken lines of the narrow panels on the right fit their text
/// area, and their scroll bars reach the last line.
void expectTheNarrowPanelsFit(TForm1& form, MainWindow& window)
{
    for (Memo* memo : {&form.Memo6, &form.Memo8}) {
        memo->show();
        auto* edit = qobject_cast<QPlainTextEdit*>(window.widgetOf(*memo));
        ASSERT_NE(edit, nullptr);
        QApplication::processEvents();
        const QFontMetrics metrics(edit->font());
        const int area =
            edit->viewport()->width() - 2 * static_cast<int>(edit->document()->documentMargin());
        for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
            EXPECT_LE(metrics.horizontalAdvance(block.text().trimmed()), area)
                << memo->name() << ": " << block.text().toStdString();
        }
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

TEST(WindowWidgets, TheNarrowPanelsTextsFitTheirTextAreaWithoutWrapping)
{
    test::inEveryLanguage([] {
        for (const int screen : {800, 1024}) {
            RealWindow w(screen);
            w.form.clickButton(w.form.Button12);
            expectTheNarrowPanelsFit(w.form, w.window);
        }
    });
}

/// Every caption a button shows, in the current language: its design's and
/// those the handlers give it.
std::vector<std::pair<Button*, std::string>> everyCaption(TForm1& f)
{
    std::vector<std::pair<Button*, std::string>> captions;
    for (Button* b : f.buttons()) {
        captions.emplace_back(b, b->caption());
    }
    for (const auto& [button, caption] :
         std::initializer_list<std::pair<Button*, std::string_view>>{
             {&f.Button2, res::kRaysOff},
             {&f.Button4, res::kSweepCeiling},
             {&f.Button5, res::kViewFromWater},
             {&f.Button6, res::kStepSparse},
             {&f.Button7, res::kStartAngle45},
             {&f.Button7, res::kStartAngle48},
             {&f.Button7, res::kStartAngle85}}) {
        captions.emplace_back(button, res::tr(caption));
    }
    for (res::Language language = 0; language < res::languageCount(); ++language) {
        captions.emplace_back(&f.LanguageButton, res::languageName(language));
    }
    return captions;
}

/// Every caption fits within its button's frame in the button's own font,
/// and every label ends within the design's width of 800.
void expectTheCaptionsFit(TForm1& form, MainWindow& window)
{
    for (const auto& [button, caption] : everyCaption(form)) {
        if (button == &form.Button11) {
            continue; // the design's 9 pixels for its "<", as it always was
        }
        auto* widget = qobject_cast<QPushButton*>(window.widgetOf(*button));
        ASSERT_NE(widget, nullptr) << button->name();
        const QFontMetrics metrics(widget->font());
        // The style's margin about the caption.
        const int frame = widget->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget);
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(caption)) + frame,
                  widget->width())
            << button->name() << ": " << caption;
    }
    for (const Label* label : form.labels()) {
        EXPECT_LE(label->left() + label->width(), 800) << label->name() << ": " << label->caption();
    }
}

TEST(WindowWidgets, PanelsAreReadOnlyAndUpDownsRepeatWithoutTakingTheFocus)
{
    RealWindow w(1024);
    for (Memo* memo : w.form.memos()) {
        // A panel's widget is made when the panel is first shown.
        EXPECT_EQ(w.window.widgetOf(*memo), nullptr);
        memo->show();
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

TEST(WindowWidgets, EachWidgetIsFoundByItsControlsName)
{
    RealWindow w(1024);
    std::vector<const Control*> controls(w.form.buttons().begin(), w.form.buttons().end());
    controls.insert(controls.end(), w.form.extraButtons().begin(), w.form.extraButtons().end());
    controls.insert(controls.end(), w.form.upDowns().begin(), w.form.upDowns().end());
    for (Memo* memo : w.form.memos()) {
        memo->show();
        controls.push_back(memo);
    }
    for (const Control* control : controls) {
        const QString name = QString::fromStdString(std::string(control->name()));
        EXPECT_EQ(w.window.findChild<QWidget*>(name), w.window.widgetOf(*control))
            << name.toStdString();
    }
}

TEST(WindowWidgets, AnAmpersandInACaptionIsShownAsWrittenAndMakesNoShortcut)
{
    // As the page and the picture show it: a catalogue's "&" is a letter.
    RealWindow w(1024);
    for (const std::string caption : {"Slika & dno", "&Začetek", "a && b &"}) {
        SCOPED_TRACE(caption);
        w.form.Button12.setCaption(caption);
        auto* button = qobject_cast<QPushButton*>(w.window.widgetOf(w.form.Button12));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty());
        EXPECT_EQ(button->text().replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString(),
                  caption);
    }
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
    // Start hid its own button: Qt would pass the focus on to Button1. It
    // rests on the picture, no control's widget, which the keys act on.
    EXPECT_EQ(qtFocus(), w.window.findChild<QWidget*>(QStringLiteral("picture")));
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

// Fitted to a large screen (the screens of qt/screens.json), the window
// draws its widgets, their fonts and the picture larger by the screen's
// factor, the picture at the factor times the screen's device pixel ratio.

QScreen* screenNamed(const char* name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String(name)) {
            return screen;
        }
    }
    ADD_FAILURE() << "no screen " << name << " (tests/qt/screens.json)";
    return QGuiApplication::primaryScreen();
}

/// Lets the window settle once `ready` holds.
template <typename Ready> void settleWhen(Ready ready)
{
    QElapsedTimer clock;
    clock.start();
    while (!ready() && clock.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QApplication::processEvents();
}

/// Maximised: its frame fills the work area.
bool maximisedOn(const MainWindow& window, const QScreen* screen)
{
    return window.screen() == screen && window.frameGeometry() == screen->availableGeometry();
}

/// The screen the program is given on a screen, as it starts.
int givenOn(const QScreen* screen)
{
    return givenScreenWidth(res::kDesignSize, screen->geometry().width(),
                            screen->availableGeometry().width());
}

/// The program as it starts, maximised on the screen, past Start: on a
/// screen at least 1024 wide, the design's own screen centred in it.
struct FittedWindow {
    explicit FittedWindow(QScreen* screen)
        : picture(res::kPictureGeometry, givenOn(screen), 800, fonts),
          form(picture, givenOn(screen)),
          window(form, picture, fonts, windowResources(), givenOn(screen) == res::kDesignSize.width)
    {
        window.setScreen(screen);
        window.showAtStart();
        form.create();
        window.flushPicture();
        settleWhen([&] { return maximisedOn(window, screen); });
        form.clickButton(form.Button12);
        window.flushPicture();
    }

    /// Maximised again on another screen, as a user drags it there.
    void moveTo(QScreen* screen)
    {
        window.showNormal();
        window.move(screen->geometry().topLeft() + QPoint(40, 40));
        window.showMaximized();
        settleWhen([&] { return maximisedOn(window, screen); });
    }

    FontBook fonts;
    RasterSurface picture;
    TForm1 form;
    MainWindow window;
};

/// A box of the design as the factor places it: each edge where the
/// picture's edge there lies (the factors are quarters, exact in a double).
QRect atFactor(const Control& c, double factor)
{
    const auto edge = [&](int v) { return static_cast<int>(std::floor(v * factor)); };
    return QRect(QPoint(edge(c.left()), edge(c.top())),
                 QPoint(edge(c.left() + c.width()) - 1, edge(c.top() + c.height()) - 1));
}

/// The widgets at the factor: their boxes, their fonts, and what a click at
/// a control's middle (or an up-down's arrow) reaches.
void expectWidgetsAt(FittedWindow& w, double factor)
{
    std::vector<Control*> controls;
    for (Button* b : w.form.buttons()) {
        controls.push_back(b);
    }
    for (UpDown* u : w.form.upDowns()) {
        controls.push_back(u);
    }
    for (Memo* m : w.form.memos()) {
        controls.push_back(m);
    }
    for (Control* control : controls) {
        SCOPED_TRACE(control->name());
        // A panel's widget is made when the panel is first shown.
        const bool shownHere = control->kind() == ControlKind::Memo && !control->visible();
        if (shownHere) {
            control->show();
        }
        QWidget* widget = w.window.widgetOf(*control);
        const QRect box = atFactor(*control, factor).translated(w.window.pictureOrigin());
        EXPECT_EQ(widget->geometry(), box);
        if (control->kind() == ControlKind::UpDown) {
            // Two arrows that share the box between them.
            const auto arrows = widget->findChildren<QToolButton*>();
            ASSERT_EQ(arrows.size(), 2);
            EXPECT_EQ(arrows[0]->geometry().united(arrows[1]->geometry()),
                      QRect(QPoint(0, 0), box.size()));
            EXPECT_FALSE(arrows[0]->geometry().intersects(arrows[1]->geometry()));
        } else {
            EXPECT_EQ(widget->font().pixelSize(),
                      std::lround(control->font().pixelHeight * factor));
        }
        // Button10 lies over Button8.
        if (shownHere) {
            control->hide();
        } else if (control->visible() && control != &w.form.Button8) {
            QWidget* hit = w.window.childAt(box.center());
            EXPECT_TRUE(hit == widget || widget->isAncestorOf(hit));
        }
    }
}

TEST(WindowFit, TheWidgetsTheirFontsAndThePictureAreDrawnAtTheScreensFactor)
{
    struct Case {
        const char* screen;
        double factor;
        PixelScale scale;
        QPoint origin;
    };
    // The work area less the frame (2 pixels each side offscreen): the
    // design's size at 800 × 800 and at 1280 × 1024, whose 1276 pixels miss
    // 1.25 by four, and there at the screen's ratio of 1.5.
    // A screen at least 1024 wide is given as the design's own, centred in
    // the client: (1916 − 1280) / 2 and (1076 − 1000) / 2 on the wide one,
    // (1276 − 1024) / 2 and (1020 − 800) / 2 at the dense one's factor of 1.
    const Case cases[] = {{"1-design", 1.0, {1, 1}, {0, 0}},
                          {"2-wide", 1.25, {5, 4}, {318, 38}},
                          {"3-dense", 1.0, {3, 2}, {126, 110}},
                          {"4-large", 1.75, {7, 4}, {382, 18}},
                          {"9-2.75", 2.75, {11, 4}, {510, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        FittedWindow w(screenNamed(c.screen));
        EXPECT_EQ(w.window.factor(), c.factor);
        EXPECT_EQ(w.picture.scale(), c.scale);
        EXPECT_EQ(w.window.pictureOrigin(), c.origin);
        EXPECT_EQ(w.form.Memo5.left(), c.origin.isNull() ? 600 : 800) << "the 1024 layout";
        w.form.clickButton(w.form.Button10); // the panels below the picture
        w.window.flushPicture();
        expectWidgetsAt(w, c.factor);
        expectTheNarrowPanelsFit(w.form, w.window);
    }
}

TEST(WindowFit, TheOverlayIsShownOverThePictureAtTheScreensFactor)
{
    // The layer's boxes are in picture pixels and the window's repaint in
    // its logical ones: at a factor they differ, and the readout's box, the
    // caustic and the rings are laid where the picture has them all the same,
    // whether the window copies what a step changed or paints itself again
    // whole, as when it is uncovered.
    for (const char* screen : {"2-wide", "3-dense", "9-2.75"}) {
        SCOPED_TRACE(screen);
        FittedWindow w(screenNamed(screen));
        for (const char* line : {"show sagittal on", "show caustic on", "show critical on",
                                 "show readout on", "click Button1", "key n 9"}) {
            script::perform(w.form, script::parseAction(script::splitWords(line)));
            w.window.flushPicture();
            QApplication::processEvents();
        }
        ASSERT_NE(w.picture.layer(), nullptr);
        const QImage shown = shownImage(w.picture);
        EXPECT_EQ(test::differingPixels(w.window, shown, w.window.pictureOrigin()), 0);
        EXPECT_EQ(test::differingPixels(w.window, shown, w.window.pictureOrigin(), true), 0);
    }
}

TEST(WindowFit, EveryCaptionFitsItsButtonAtEveryFactorInEveryLanguage)
{
    test::inEveryLanguage([] {
        for (const char* screen : {"1-design", "2-wide", "3-dense", "4-large", "9-2.75"}) {
            SCOPED_TRACE(screen);
            FittedWindow w(screenNamed(screen));
            expectTheCaptionsFit(w.form, w.window);
        }
    });
}

/// The heading panels' words lie within their box: no line wraps, and the
/// last line with words is shown whole.
void expectTheHeadingsFit(TForm1& form, MainWindow& window)
{
    for (Memo* memo : {&form.Memo1, &form.Memo3, &form.Memo5, &form.Memo7}) {
        memo->show();
        auto* edit = qobject_cast<QPlainTextEdit*>(window.widgetOf(*memo));
        ASSERT_NE(edit, nullptr);
        QApplication::processEvents();
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(edit->document()->documentLayout());
        ASSERT_NE(layout, nullptr);
        for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
            if (block.text().trimmed().isEmpty()) {
                continue;
            }
            layout->ensureBlockLayout(block);
            EXPECT_EQ(block.layout()->lineCount(), 1)
                << memo->name() << ": " << block.text().toStdString();
            EXPECT_LT(edit->cursorRect(QTextCursor(block)).bottom(), edit->viewport()->height())
                << memo->name() << ": " << block.text().toStdString();
        }
        memo->hide();
    }
}

/// Why a wrapped panel's line must not break before `at`, the first
/// character of the next line, or nothing where it may: inside a bracketed
/// caption, between a number and its unit or beside the sign of a formula it
/// must not, nor in Slovene after a one-letter preposition.
std::string whyNoBreakAt(const QString& text, qsizetype at, bool slovene)
{
    const QString before = text.left(at);
    const QString after = text.mid(at);
    if (before.count(u'[') > before.count(u']')) {
        return "inside a bracketed caption";
    }
    static const QRegularExpression numberEnds(QStringLiteral("\\d\\s*$"));
    static const QRegularExpression unitStarts(QStringLiteral("^(mm|cm|m|radians?|radiana)\\b"));
    if (numberEnds.match(before).hasMatch() && unitStarts.match(after).hasMatch()) {
        return "between a number and its unit";
    }
    static const QRegularExpression signEnds(QStringLiteral("[=+/\u00b7]\\s*$"));
    static const QRegularExpression signStarts(QStringLiteral("^[=+/\u00b7]"));
    if (signEnds.match(before).hasMatch() || signStarts.match(after).hasMatch()) {
        return "beside the sign of a formula";
    }
    static const QRegularExpression prepositionEnds(QStringLiteral("(^|\\s)[vzskVZSK]\\s*$"));
    if (slovene && prepositionEnds.match(before).hasMatch()) {
        return "after a one-letter preposition";
    }
    return {};
}

// The wide panels below the picture wrap their lines at the widget's width;
// the narrow ones on the right are broken by hand.
TEST(WindowFit, EveryPanelsLinesAreWholeAtEveryFactorInEveryLanguage)
{
    struct Case {
        const char* screen;
        double factor;
    };
    const Case cases[] = {{"1-design", 1.0}, {"3-dense", 1.0},  {"2-wide", 1.25},
                          {"5-1.5", 1.5},    {"4-large", 1.75}, {"6-2", 2.0},
                          {"7-2.25", 2.25},  {"8-2.5", 2.5},    {"9-2.75", 2.75}};
    test::inEveryLanguage([&] {
        const bool slovene = res::currentLanguage() == res::kSlovene;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.screen);
            FittedWindow w(screenNamed(c.screen));
            ASSERT_EQ(w.window.factor(), c.factor);
            expectTheHeadingsFit(w.form, w.window);
            expectTheNarrowPanelsFit(w.form, w.window);
            for (Memo* memo : {&w.form.Memo2, &w.form.Memo4}) {
                memo->show();
                auto* edit = qobject_cast<QPlainTextEdit*>(w.window.widgetOf(*memo));
                ASSERT_NE(edit, nullptr);
                QApplication::processEvents();
                auto* layout =
                    qobject_cast<QPlainTextDocumentLayout*>(edit->document()->documentLayout());
                ASSERT_NE(layout, nullptr);
                int breaks = 0;
                for (QTextBlock block = edit->document()->begin(); block.isValid();
                     block = block.next()) {
                    layout->ensureBlockLayout(block);
                    const QTextLayout* lines = block.layout();
                    for (int n = 1; n < lines->lineCount(); ++n) {
                        ++breaks;
                        const int at = lines->lineAt(n).textStart();
                        EXPECT_EQ(whyNoBreakAt(block.text(), at, slovene), "")
                            << memo->name() << ": " << block.text().left(at).right(30).toStdString()
                            << " | " << block.text().mid(at, 30).toStdString();
                    }
                }
                EXPECT_GT(breaks, 0) << memo->name() << " wraps its long lines";
                memo->hide();
            }
        }
    });
}

/// The program drawn at the design's size, then as the record draws it at
/// `scale`, with a picture of `size`.
QImage drawnAt(PixelScale scale, QSize size, int screenWidth,
               const std::function<void(TForm1&)>& actions)
{
    FontBook fonts;
    RasterSurface picture(res::kPictureGeometry, size.width(), size.height(), fonts);
    TForm1 form(picture, screenWidth);
    form.create();
    form.clickButton(form.Button12);
    actions(form);
    const std::unique_ptr<RasterPicture> copy = picture.copyAt(scale);
    return QImage(reinterpret_cast<const uchar*>(copy->pixels()), copy->deviceWidth(),
                  copy->deviceHeight(), qsizetype{copy->deviceWidth()} * 4, QImage::Format_RGB32)
        .copy();
}

/// The window's picture is the record drawn at its scale, and the screen
/// shows it.
void expectPictureOf(FittedWindow& w, const std::function<void(TForm1&)>& actions)
{
    QApplication::processEvents();
    EXPECT_EQ(w.picture.image(),
              drawnAt(w.picture.scale(), w.picture.size(), w.form.ScreenWidth(), actions));
    EXPECT_EQ(test::differingPixels(w.window, w.picture.image(), w.window.pictureOrigin()), 0);
}

/// The box of the pixels of a widget, as it paints itself, that `ink` picks.
template <typename Ink> QRect inkOf(QWidget& widget, Ink ink)
{
    const QImage image = widget.grab().toImage();
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (ink(image.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

/// The rows of the focus frame along a widget's top, in the highlight (a
/// blue far from the greys of a button), at the middle of its width.
int focusFrameRows(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    int rows = 0;
    while (rows < image.height()) {
        const QColor c = image.pixelColor(image.width() / 2, rows);
        if (c.blue() <= c.red() + 60) {
            break;
        }
        ++rows;
    }
    return rows;
}

TEST(WindowFit, TheArrowsAndTheFocusFramesAreDrawnAtTheFactor)
{
    // An up-down's arrow is the style's 8 × 4 pixels at the design's size
    // (its darkest 6 × 3), and the keyboard's focus a frame of the design's
    // 2 pixels, both at the factor.
    for (const auto& [screen, factor] : {std::pair{"1-design", 1.0}, std::pair{"2-wide", 1.25},
                                         std::pair{"4-large", 1.75}, std::pair{"9-2.75", 2.75}}) {
        SCOPED_TRACE(screen);
        FittedWindow w(screenNamed(screen));
        ASSERT_EQ(w.window.factor(), factor);
        w.window.activateWindow();
        for (QToolButton* arrow : w.window.widgetOf(w.form.UpDown2)->findChildren<QToolButton*>()) {
            const QRect ink = inkOf(*arrow, [](QRgb p) { return qGray(p) < 120; });
            EXPECT_GE(ink.width(), 6 * factor - 1) << ink.width() << " × " << ink.height();
            EXPECT_LE(ink.width(), 8 * factor + 1) << ink.width() << " × " << ink.height();
            EXPECT_GE(ink.height(), 3 * factor - 1) << ink.width() << " × " << ink.height();
            EXPECT_LE(ink.height(), 4 * factor + 1) << ink.width() << " × " << ink.height();
        }
        const int frame = std::max(2, static_cast<int>(std::lround(2 * factor)));
        w.form.tab(true);
        ASSERT_NE(w.form.focus(), nullptr);
        ASSERT_EQ(w.form.focus()->kind(), ControlKind::Button);
        EXPECT_EQ(focusFrameRows(*w.window.widgetOf(*w.form.focus())), frame);
        while (w.form.focus() != &w.form.UpDown2) {
            w.form.tab(true);
        }
        EXPECT_EQ(focusFrameRows(*w.window.widgetOf(w.form.UpDown2)), frame);
    }
}

/// The picture's menu as Shift+F10 opens it: its width, and whether its
/// first item is the active one.
std::pair<int, bool> menuByKeyboard(FittedWindow& w)
{
    w.window.setPictureMenu([](bool fit) { return pictureMenu({.fitToScreen = fit, .shown = {}}); },
                            [](std::string_view) {});
    w.window.activateWindow();
    QApplication::processEvents();
    std::pair<int, bool> seen{0, false};
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        seen = {menu->width(), menu->activeAction() == menu->actions().first()};
        menu->close();
    });
    poll.start(10);
    // A key reaches the focused widget first: the picture's stand-in, where
    // no control has the focus.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
    QWidget* target =
        QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w.window;
    QApplication::sendEvent(target, &key);
    return seen;
}

TEST(WindowFit, TheMenuIsLaidOutForItsFontAndTheKeyboardOpensItOnItsFirstItem)
{
    // The room about its words grows with them: at least the factor times
    // the menu at the design's size, where no item is cut short.
    FittedWindow design(screenNamed("1-design"));
    const auto [designWidth, firstActive] = menuByKeyboard(design);
    ASSERT_GT(designWidth, 0) << "no menu opened";
    EXPECT_TRUE(firstActive) << "Shift+F10 opened the menu with no item highlighted";
    for (const auto& [screen, factor] : {std::pair{"4-large", 1.75}, std::pair{"9-2.75", 2.75}}) {
        SCOPED_TRACE(screen);
        FittedWindow w(screenNamed(screen));
        const int width = menuByKeyboard(w).first;
        EXPECT_GE(width, factor * designWidth - 2) << "at 1: " << designWidth;
        EXPECT_LE(width, factor * designWidth * 1.1) << "at 1: " << designWidth;
    }
}

TEST(WindowFit, TheSmallBackButtonIsATargetOfAtLeast24Pixels)
{
    // "<" is 9 pixels wide in the design: a hit area clear of "Razlage"
    // beside it presses it, at every factor where it is smaller than 24.
    for (const char* screen : {"1-design", "2-wide", "9-2.75"}) {
        SCOPED_TRACE(screen);
        FittedWindow w(screenNamed(screen));
        w.form.clickButton(w.form.Button4);
        ASSERT_EQ(w.form.Scene.SketchNo, 2);
        const QRect back = w.window.widgetOf(w.form.Button11)->geometry();
        const QRect explain = w.window.widgetOf(w.form.Button10)->geometry();
        QRect target;
        for (int x = explain.right() + 1; x < back.right() + 40; ++x) {
            if (w.window.childAt(x, back.center().y()) != nullptr) {
                target |= QRect(x, back.center().y(), 1, 1);
            }
        }
        EXPECT_GE(target.width(), 24) << target.left() << " … " << target.right();
        EXPECT_GT(target.left(), explain.right());
        // A press at the target's edge is the button's click: the sketch
        // before.
        const QPoint beside(target.right(), back.center().y());
        QWidget* area = w.window.childAt(beside);
        ASSERT_NE(area, nullptr);
        const QPoint local = area->mapFrom(&w.window, beside);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(
                type, QPointF(local), area->mapToGlobal(QPointF(local)), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(area, &event);
        }
        EXPECT_EQ(w.form.Scene.SketchNo, 1) << "the click went nowhere";
    }
}

TEST(WindowFit, ThePictureFollowsTheSwitchAndTheDensityOfTheScreen)
{
    FittedWindow w(screenNamed("2-wide"));
    std::function<void(TForm1&)> actions = [](TForm1& form) {
        form.clickButton(form.Button1);
        for (int i = 0; i < 60; ++i) {
            form.keyPress(U'n');
        }
        form.clickButton(form.Button5);
        form.clickButton(form.Button4);
    };
    actions(w.form);
    w.window.flushPicture();
    expectPictureOf(w, actions);

    // "Dejanska velikost": the design's size, the same picture.
    w.window.setFitToScreen(false);
    EXPECT_FALSE(w.window.fitsToScreen());
    EXPECT_EQ(w.window.factor(), 1.0);
    EXPECT_EQ(w.picture.scale(), PixelScale{});
    expectWidgetsAt(w, 1.0);
    expectPictureOf(w, actions);
    // Drawing goes on at that size.
    const auto more = [&](TForm1& form) {
        actions(form);
        form.clickButton(form.Button1);
        for (int i = 0; i < 30; ++i) {
            form.keyPress(U'n');
        }
    };
    w.form.clickButton(w.form.Button1);
    for (int i = 0; i < 30; ++i) {
        w.form.keyPress(U'n');
    }
    w.window.flushPicture();
    expectPictureOf(w, more);

    w.window.setFitToScreen(true);
    EXPECT_EQ(w.window.factor(), 1.25);
    expectWidgetsAt(w, 1.25);
    expectPictureOf(w, more);

    // Another screen, of another density: the picture is drawn again at its
    // factor and ratio.
    w.moveTo(screenNamed("3-dense"));
    EXPECT_EQ(w.window.factor(), 1.0);
    EXPECT_EQ(w.picture.scale(), (PixelScale{3, 2}));
    expectPictureOf(w, more);
    w.moveTo(screenNamed("2-wide"));
    EXPECT_EQ(w.picture.scale(), (PixelScale{5, 4}));
    expectPictureOf(w, more);
}

} // namespace
} // namespace vodogled::qt
