// The real window as a screen reader sees it, offscreen: every shown control
// named from the words' table with its role, the picture an image that has
// the focus where no control has it, a notification that tells what each
// action did, and the keyboard reaching an up-down and its value.
#include "app/form1.h"
#include "app/qt/window_resources.h"
#include "res/accessible_words.h"
#include "res/language.h"
#include "res/picture_geometry.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/raster_surface.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vodogled::qt {
namespace {

// Puts the main window over a raster picture and reads back, through QAccessible, what a screen
// reader would be given. Each test builds its own ShownWindow, acts through clickButton, key
// events or a language change, and compares roles, names and the notification with the form's
// state and the words' tables. The constructor shows the window before it calls the form's create,
// then runs the event loop until the window is active, because the focus checks need an active
// window. Widgets are reached from the form's controls by widgetOf; the picture and the
// notification have no such control here and are found by role.
struct ShownWindow {
    ShownWindow()
        : picture(res::kPictureGeometry, 1024, 800, fonts), form(picture, 1024),
          window(form, picture, fonts, windowResources())
    {
        window.resize(1024, 768);
        window.show();
        form.create();
        window.activateWindow();
        QElapsedTimer clock;
        clock.start();
        // Runs events for at least 200 ms, and for up to 5 s while the window is still not active.
        // After 5 s the test goes on regardless, so a platform that never activates the window
        // ends in failed checks and not in a hang.
        while (clock.elapsed() < 200 || (!window.isActiveWindow() && clock.elapsed() < 5000)) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    void key(Qt::Key key, const QString& text = {})
    {
        // With no focused widget the press goes to the window itself, which is how a key arrives
        // while the picture has the focus.
        QWidget* target =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
        // Only a press is sent, without a release. sendEvent delivers it before returning;
        // processEvents then runs what the handlers posted, so a caller can check the result at
        // once.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &event);
        QApplication::processEvents();
    }

    // Looks only at the direct children of the window's accessible object and returns the first of
    // that role, or null where there is none. A picture or notification nested deeper would not be
    // found.
    [[nodiscard]] QAccessibleInterface* childWithRole(QAccessible::Role role)
    {
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
        for (int i = 0; i < root->childCount(); ++i) {
            if (root->child(i)->role() == role) {
                return root->child(i);
            }
        }
        return nullptr;
    }
    [[nodiscard]] QAccessibleInterface* picture_() { return childWithRole(QAccessible::Graphic); }
    /// What the notification last told, where it is shown.
    [[nodiscard]] QString announced()
    {
        // A missing or hidden notification gives an empty string, so a test that expects words
        // fails in its comparison and does not dereference null.
        QAccessibleInterface* note = childWithRole(QAccessible::Notification);
        return note != nullptr && !note->state().invisible ? note->text(QAccessible::Name)
                                                           : QString();
    }

    // The order of these members is the order of construction: the picture takes the fonts, the
    // form takes the picture, and the window takes all three. They are destroyed in reverse, so
    // the window goes before the objects it was given.
    FontBook fonts;
    RasterSurface picture;
    TForm1 form;
    MainWindow window;
};

// fromStdString reads UTF-8, so letters such as č and š in the tables compare correctly.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

TEST(AccessibleWidgets, EveryShownControlHasItsNameAndRole)
{
    ShownWindow w;
    w.form.clickButton(w.form.Button12);
    w.form.clickButton(w.form.Button10);
    QApplication::processEvents();
    // Counts the controls really checked. The loops skip what is hidden, so without the total at
    // the end they would also pass with nothing shown.
    int named = 0;
    for (const Button* button : w.form.buttons()) {
        if (!button->visible()) {
            continue;
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.window.widgetOf(*button));
        // An ASSERT, because the next line dereferences the interface.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Button) << button->name();
        const res::AccessibleWords words = res::accessibleWords(button->name(), button->caption());
        EXPECT_EQ(a->text(QAccessible::Name), q(words.name));
        EXPECT_EQ(a->text(QAccessible::Description), q(words.description));
        ++named;
    }
    for (const UpDown* upDown : w.form.upDowns()) {
        if (!upDown->visible()) {
            continue;
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.window.widgetOf(*upDown));
        EXPECT_EQ(a->role(), QAccessible::SpinBox) << upDown->name();
        EXPECT_EQ(a->text(QAccessible::Name), q(res::accessibleWords(upDown->name()).name));
        const res::ArrowNames arrows = res::arrowNames(upDown->name());
        // The two arrows are tool buttons found by their object names. Each must be a button with
        // a name of its own, but they do not add to the count, which takes an up-down as one
        // control.
        for (const char* which : {"up", "down"}) {
            auto* arrow =
                w.window.widgetOf(*upDown)->findChild<QToolButton*>(QString::fromUtf8(which));
            QAccessibleInterface* b = QAccessible::queryAccessibleInterface(arrow);
            EXPECT_EQ(b->role(), QAccessible::Button);
            EXPECT_EQ(b->text(QAccessible::Name),
                      q(std::string(which) == "up" ? arrows.up : arrows.down));
        }
        ++named;
    }
    for (const Memo* memo : w.form.memos()) {
        if (memo->visible()) {
            QAccessibleInterface* a =
                QAccessible::queryAccessibleInterface(w.window.widgetOf(*memo));
            EXPECT_EQ(a->text(QAccessible::Name), q(res::accessibleWords(memo->name()).name));
            ++named;
        }
    }
    // Nine buttons, four up-downs and the two panels of sketch 1.
    EXPECT_EQ(named, 15);
}

TEST(AccessibleWidgets, ThePictureHasTheFocusAndEveryActionIsAnnounced)
{
    ShownWindow w;
    QAccessibleInterface* picture = w.picture_();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->text(QAccessible::Name), q(std::string(res::kPictureName)));
    // No control has the focus: the picture has it, and the title is told.
    EXPECT_TRUE(picture->state().focused);
    // The first check shows that the window passes on the form's announcement unchanged, the
    // second that this text is the title's.
    EXPECT_EQ(w.announced(), q(w.form.announcement()));
    EXPECT_TRUE(w.announced().startsWith(QStringLiteral("Naslovna stran")));
    w.form.clickButton(w.form.Button12);
    EXPECT_TRUE(picture->state().focused);
    EXPECT_TRUE(w.announced().startsWith(QStringLiteral("Skica 1: ")));
    w.form.clickButton(w.form.Button1);
    w.key(Qt::Key_N, QStringLiteral("n"));
    EXPECT_TRUE(w.announced().startsWith(QStringLiteral("Par 1: slika ")));
    // From the clicked "Slika točke P" over the top row's buttons to an
    // up-down, raised by the arrow key: the second click changes the value
    // in use, which its label, the spin box's text, shows.
    for (int i = 0; i < 7; ++i) {
        w.key(Qt::Key_Tab);
    }
    // Guards the seven Tabs above: with another tab order the arrow keys below would go to a
    // different control.
    ASSERT_EQ(w.form.focus(), &w.form.UpDown2);
    EXPECT_TRUE(w.window.widgetOf(w.form.UpDown2)
                    ->findChild<QWidget*>(QStringLiteral("focus"))
                    ->isVisible());
    QAccessibleInterface* spin =
        QAccessible::queryAccessibleInterface(w.window.widgetOf(w.form.UpDown2));
    ASSERT_NE(spin->valueInterface(), nullptr);
    ASSERT_NE(spin->textInterface(), nullptr);
    w.key(Qt::Key_Up);
    w.key(Qt::Key_Up);
    EXPECT_EQ(w.form.Scene.VertShift, 151);
    EXPECT_EQ(w.announced(), QStringLiteral("navpični premik P/T 151"));
    // The value interface is held to the up-down's own position and range, while the text is held
    // to 151, the value in use. The test does not ask that the two be the same number.
    EXPECT_EQ(spin->valueInterface()->currentValue().toInt(), w.form.UpDown2.position());
    EXPECT_EQ(spin->valueInterface()->minimumValue().toInt(), w.form.UpDown2.min());
    EXPECT_EQ(spin->valueInterface()->maximumValue().toInt(), w.form.UpDown2.max());
    EXPECT_EQ(spin->textInterface()->text(0, spin->textInterface()->characterCount()),
              QStringLiteral("151"));
    // F2 tells the picture whole, wherever the focus is.
    w.key(Qt::Key_F2);
    EXPECT_EQ(w.announced(), q(w.form.pictureDescription()));
    EXPECT_EQ(w.form.focus(), &w.form.UpDown2);
}

TEST(AccessibleWidgets, AreNamedAgainInTheLanguageChosen)
{
    ShownWindow w;
    w.form.clickButton(w.form.Button12);
    // Asks for the name at each call, so the same widget gives its name in the language of the
    // moment.
    const auto nameOf = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    // Taken once, before the loop: the widgets have to outlive a change of language, which renames
    // them in place.
    QWidget* upDown4 = w.window.widgetOf(w.form.UpDown4);
    QWidget* button11 = w.window.widgetOf(w.form.Button11);
    // The window starts in Slovene, so the first round shows a change to English and the second
    // the way back.
    for (const char* code : {"en", "sl"}) {
        w.form.runHandler([&] { w.form.setLanguage(*res::languageOfCode(code)); });
        // Called after the language is set and before any name is read, since the checks below
        // expect the names of the new language.
        w.window.renameForScreenReaders();
        QApplication::processEvents();
        const bool english = std::string(code) == "en";
        EXPECT_EQ(w.picture_()->text(QAccessible::Name),
                  english ? QStringLiteral("Picture") : QStringLiteral("Slika"));
        EXPECT_EQ(nameOf(upDown4), english ? QStringLiteral("distance surface - P")
                                           : QStringLiteral("razdalja gladina - P"));
        EXPECT_EQ(nameOf(upDown4->findChild<QToolButton*>(QStringLiteral("up"))),
                  english ? QStringLiteral("Increase the distance surface - P")
                          : QStringLiteral("Povečaj razdaljo gladina - P"));
        EXPECT_EQ(nameOf(button11),
                  english ? QStringLiteral("previous sketch") : QStringLiteral("prejšnja skica"));
        // The screen is told again in the language chosen.
        EXPECT_TRUE(w.announced().startsWith(english ? QStringLiteral("Sketch 1: ")
                                                     : QStringLiteral("Skica 1: ")));
    }
}

} // namespace
} // namespace vodogled::qt
