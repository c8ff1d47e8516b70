// Qt's own dialogs as the picture's menu opens them: in Slovene, with Qt's
// font at the window's factor, the save dialog first in the Pictures folder;
// a print to a file checked and written as a save is.
#include "app/picture_menu.h"
#include "app/qt/window_resources.h"
#include "qt/modal_steps.h"
#include "res/language.h"
#include "res/picture_geometry.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/picture_actions.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/raster_surface.h"
#include "toolkit/qt/translations.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vodogled::qt {
namespace {

/// Runs `look` on the modal dialog that `open` shows, then closes it.
void whileOpen(const std::function<void()>& open, const std::function<void(QWidget&)>& look)
{
    // open() does not return while its dialog is up, so the look has to run from inside the
    // dialog's own event loop. The timer does that: every 20 ms it asks for the active modal
    // widget, and the first one found is looked at and closed.
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // After the first dialog later ticks do nothing, so `open` must show only one: a second
        // would find nobody to close it.
        if (dialog == nullptr || seen) {
            return;
        }
        // Set before the look, so that a tick arriving while the look runs events does not start
        // it again.
        seen = true;
        look(*dialog);
        // Ends the dialog's loop and lets open() return. A failed ASSERT in `look` leaves only
        // that function, so the dialog is closed then too and the test does not hang.
        dialog->close();
    });
    poll.start(20);
    open();
    EXPECT_TRUE(seen) << "no dialog opened";
}

// Takes the texts from the button boxes alone and drops the mnemonic mark, so "&Shrani" is
// compared as "Shrani".
QStringList buttonTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>()) {
        for (const QAbstractButton* button : box->buttons()) {
            texts << button->text().remove(QLatin1Char('&'));
        }
    }
    return texts;
}

TEST(Dialogs, TheSaveDialogSpeaksSloveneAtTheFactorAndOpensInThePicturesFolder)
{
    if (!installTranslations(*qApp)) {
        GTEST_SKIP() << "Qt's Slovene translations (qt6-translations-l10n) are not installed";
    }
    QTemporaryDir home;
    // "Slike" is not yet a Pictures folder for firstSaveFolder, which still answers with the home
    // folder below. It serves later as the place of the last save.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Slike")));
    // Qt reads the home folder and the user's folder settings through these variables. Both point
    // into the temporary folder, so the result does not depend on the account that runs the test.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    // Without a Pictures folder, the home folder.
    EXPECT_EQ(firstSaveFolder(), QDir::homePath());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Pictures")));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_EQ(firstSaveFolder(), pictures);

    FontBook fonts;
    RasterSurface picture(res::kPictureGeometry, 1024, 800, fonts);
    QWidget parent;
    QString folder;
    const SaveWords words = windowResources().saveWords();
    // The application's own size, the base of the factor: at 10 points, 1.75 asks the dialog for
    // 17.5.
    const double fontSize = QApplication::font().pointSizeF();
    whileOpen(
        [&] { saveWithDialog(parent, picture, fonts, words, QStringLiteral("x"), folder, 1.75); },
        [&](QWidget& dialog) {
            const auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->directory().absolutePath(), pictures);
            const QStringList texts = buttonTexts(dialog);
            EXPECT_TRUE(texts.contains(QStringLiteral("Shrani")))
                << texts.join(QStringLiteral(", ")).toStdString();
            EXPECT_TRUE(texts.contains(QStringLiteral("Prekliči")))
                << texts.join(QStringLiteral(", ")).toStdString();
            EXPECT_DOUBLE_EQ(dialog.font().pointSizeF(), fontSize * 1.75);
        });
    // `folder` is handed to saveWithDialog, which may change it. Closing the dialog is not a save,
    // so it must still be empty.
    EXPECT_TRUE(folder.isEmpty()) << "nothing was saved";

    // Then where the last picture was saved.
    folder = home.filePath(QStringLiteral("Slike"));
    whileOpen([&] { saveWithDialog(parent, picture, fonts, words, QStringLiteral("x"), folder); },
              [&](QWidget& dialog) {
                  EXPECT_EQ(qobject_cast<QFileDialog*>(&dialog)->directory().absolutePath(),
                            folder);
              });
}

/// Every word the dialog shows has the room it needs: each label, button,
/// line and list box as wide and high as its words, a tool button's icon at
/// the factor.
void expectTheWordsFit(QWidget& dialog, double factor)
{
    // Measures the text in the widget's own font without mnemonic marks, adds `extra` for an icon,
    // and compares the sum with the room. Words of 120 pixels with a 16-pixel icon need 136. The
    // height must hold at least one line of the font.
    const auto fits = [](const QWidget& widget, const QString& text, int room, int extra = 0) {
        const QFontMetrics metrics(widget.font());
        EXPECT_LE(metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + extra, room)
            << widget.metaObject()->className() << " " << text.toStdString();
        EXPECT_GE(widget.height(), metrics.height())
            << widget.metaObject()->className() << " " << text.toStdString();
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty()) {
            fits(*label, label->text(), label->contentsRect().width());
        }
    }
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->isVisible()) {
            // The room is the button's whole width, borders included, so this is a lower bound: it
            // catches words wider than the button, not words that touch its frame.
            fits(*button, button->text(), button->width(),
                 button->icon().isNull() ? 0 : button->iconSize().width());
        }
    }
    for (QLineEdit* line : dialog.findChildren<QLineEdit*>()) {
        // Only line edits that are the dialog's direct children are measured. One inside a combo
        // box has the combo as its parent, and its text is measured with the combo below.
        if (line->isVisible() && !line->text().isEmpty() && line->parent() == &dialog) {
            // The style tells which part of the line is left for text once its frame is taken off;
            // the widget's full width would be too generous.
            QStyleOptionFrame option;
            option.initFrom(line);
            fits(*line, line->text(),
                 line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line).width());
        }
    }
    for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
        if (combo->isVisible()) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            // The edit field leaves out the arrow and the frame, so a text that runs under the
            // arrow counts as cut off.
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            const QIcon icon = combo->itemIcon(combo->currentIndex());
            fits(*combo, combo->currentText(), field.width(),
                 icon.isNull() ? 0 : combo->iconSize().width());
        }
    }
    for (const QToolButton* tool : dialog.findChildren<QToolButton*>()) {
        if (tool->isVisible() && !tool->icon().isNull()) {
            // 16 pixels at factor 1, and so 28 at 1.75 and 44 at 2.75.
            EXPECT_GE(tool->iconSize().width(), std::lround(16 * factor)) << "a tool button's icon";
            EXPECT_GE(tool->width(), tool->iconSize().width());
        }
    }
}

TEST(Dialogs, TheSaveDialogIsLaidOutForItsFontAtEveryFactor)
{
    // On a screen of 3840 × 2160 at 100 %, where the window's factor is
    // 2.75, and at 1.75: Qt's own dialog at the design's size, larger by the
    // factor, every word of it whole.
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Pictures")));
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    // The screen is found by its name among those the platform was set up with; the ASSERT below
    // stops the test where that setup is absent.
    QScreen* screen = nullptr;
    for (QScreen* s : QGuiApplication::screens()) {
        if (s->name() == QLatin1String("9-2.75")) {
            screen = s;
        }
    }
    ASSERT_NE(screen, nullptr) << "no screen 9-2.75 (tests/qt/screens.json)";
    QWidget parent;
    // The parent is placed on the large screen and shown before any dialog opens, so that the
    // dialog has a parent there and can be checked against that screen's area.
    parent.setScreen(screen);
    parent.setGeometry(screen->availableGeometry());
    parent.show();
    FontBook fonts;
    RasterSurface picture(res::kPictureGeometry, 1024, 800, fonts);
    const SaveWords words = windowResources().saveWords();
    // Filled in the round at factor 1, which must therefore come first in the list: the later
    // rounds measure themselves against it.
    QSize design;
    for (const double factor : {1.0, 1.75, 2.75}) {
        SCOPED_TRACE(factor);
        // New for each factor, so every round opens in the same first folder and the sizes stay
        // comparable.
        QString folder;
        whileOpen(
            [&] {
                saveWithDialog(parent, picture, fonts, words, QStringLiteral("vodogled-skica-1"),
                               folder, factor);
            },
            [&](QWidget& dialog) {
                const QSize size = dialog.size();
                if (factor == 1.0) {
                    design = size;
                } else {
                    // Within a tenth or so: its words at the factor's font do
                    // not grow quite as its pixels do.
                    for (const auto& [at, one] : {std::pair{size.width(), design.width()},
                                                  std::pair{size.height(), design.height()}}) {
                        // For a width of 600 at factor 1, the dialog at 1.75 may be from 945 to
                        // 1207.5 pixels wide, around the exact 1050.
                        EXPECT_GE(at, 0.9 * factor * one) << "at 1: " << one;
                        EXPECT_LE(at, 1.15 * factor * one) << "at 1: " << one;
                    }
                }
                // Checked at each factor: the enlarged dialog must still lie wholly within the
                // screen's available area.
                EXPECT_TRUE(screen->availableGeometry().contains(dialog.geometry()));
                expectTheWordsFit(dialog, factor);
            });
    }
}

TEST(Dialogs, ThePrintDialogSpeaksSloveneAndOffersLandscape)
{
    if (!installTranslations(*qApp)) {
        GTEST_SKIP() << "Qt's Slovene translations (qt6-translations-l10n) are not installed";
    }
    FontBook fonts;
    RasterSurface picture(res::kPictureGeometry, 1024, 800, fonts);
    QWidget parent;
    const SaveWords words = windowResources().saveWords();
    whileOpen([&] { printWithDialog(parent, picture, fonts, words, QStringLiteral("x"), 1.25); },
              [&](QWidget& dialog) {
                  // The cast gives null for anything but Qt's own print dialog, and the ASSERT
                  // then leaves the look before the printer is read.
                  auto* print = qobject_cast<QPrintDialog*>(&dialog);
                  ASSERT_NE(print, nullptr);
                  // Read from the printer the dialog works on, before anything is chosen:
                  // landscape has to be the setting it opens with.
                  EXPECT_EQ(print->printer()->pageLayout().orientation(), QPageLayout::Landscape);
                  const QStringList texts = buttonTexts(dialog);
                  EXPECT_TRUE(texts.contains(QStringLiteral("Prekliči")))
                      << texts.join(QStringLiteral(", ")).toStdString();
              });
}

using test::inTurn;
using test::later;
using test::ModalStep;

/// Chooses "Print to File (PDF)", the printers' last entry, names the file
/// and clicks "Natisni".
ModalStep printTo(const QString& file)
{
    // The file name is captured by value, because the step runs long after printTo has returned.
    return [file](QWidget& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        printers->setCurrentIndex(printers->count() - 1);
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(field, nullptr);
        // Shows that the choice above took effect: the field for the file name must be open for
        // typing before a name is put in.
        ASSERT_TRUE(field->isEnabled());
        field->setText(file);
        QPushButton* print = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // The click is handed to `later` and not made here, because it can open a message box that
        // waits for an answer. This step has to be over before the next one can give it.
        later([print] { print->click(); });
    };
}

/// Expects a message box of this text and clicks its button of this text
/// (its only one where none is named).
ModalStep answer(const QString& text, const std::string& button = {})
{
    return [text, button](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr) << "no message box: " << text.toStdString();
        EXPECT_EQ(box->text().toStdString(), text.toStdString());
        for (QAbstractButton* b : box->buttons()) {
            // With no button named the first one matches at once, which suits a box that has a
            // single button.
            if (button.empty() || b->text() == QString::fromStdString(button)) {
                later([b] { b->click(); });
                return;
            }
        }
        ADD_FAILURE() << "no button " << button;
        // Without a matching button the box is closed all the same; otherwise the print call would
        // wait on it and the failure would never be reported.
        dialog.close();
    };
}

// The last step after a refusal: the print dialog is still open then, and the call returns only
// when it is closed.
const ModalStep kClose = [](QWidget& dialog) { dialog.close(); };

bool isPdf(const QByteArray& bytes)
{
    // Looks at both ends, as a file cut short would keep its beginning and lose the closing mark.
    // White space after the mark is allowed. Empty bytes give false, which also covers a file that
    // could not be opened.
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

TEST(Dialogs, APrintToAFileIsCheckedAndWrittenAsASaveIs)
{
    // A pipe would hold the window in open() until a reader came: then the
    // alarm ends the test.
    ::alarm(120);
    QTemporaryDir dir;
    // The relative name "new.pdf" is resolved against this folder, so the last case writes here
    // too.
    qputenv("HOME", dir.path().toUtf8());
    const QString pipe = dir.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString old = dir.filePath(QStringLiteral("old.pdf"));
    const QByteArray oldBytes = "the old file";
    {
        // The block closes the file, and so flushes it, before the first print looks at it.
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(oldBytes);
    }
    // The folder "none" is never made, so only the write itself can find that it is missing.
    const QString missing = dir.filePath(QStringLiteral("none/x.pdf"));
    const SaveWords words = windowResources().saveWords();
    // Both values go into one call of arg, which fills the places in a single pass. Chained calls
    // would also replace a "%2" that came in with the file name.
    const auto notWritten = [](const QString& file, const char* reason) {
        return QStringLiteral("Slike ni bilo mogoče shraniti v »%1«: %2.")
            .arg(file, QString::fromUtf8(reason));
    };
    const QString question = QStringLiteral("Datoteka »old.pdf« že obstaja. Jo želite zamenjati?");
    // One row is one call of printWithDialog. Its steps answer the modal dialogs in the order they
    // appear: for the existing file, the print dialog, the question (keep), the print dialog
    // again, and the question (replace).
    struct Case {
        const char* what;
        std::vector<ModalStep> steps;
        /// The file the print writes (none to read back: the pipe), and
        /// whether it is then a PDF.
        QString written;
        bool pdf;
    };
    // The order of the rows matters: the folder's row compares old.pdf with its first bytes, so it
    // must stay before the row that replaces that file.
    const Case cases[] = {
        // Refused before anything is opened; the dialog stays.
        {"a named pipe",
         {printTo(pipe), answer(notWritten(pipe, "to ni navadna datoteka")), kClose},
         {},
         false},
        {"a folder",
         {printTo(dir.path()), answer(notWritten(dir.path(), "to ni navadna datoteka")), kClose},
         old,
         false},
        // Kept, then replaced.
        {"a file that exists",
         {printTo(old), answer(question, words.keep), printTo(old),
          answer(question, words.replace)},
         old,
         true},
        // The dialog closes; the write fails.
        {"a folder that does not exist",
         {printTo(missing), answer(notWritten(missing, "mapa ne obstaja"))},
         missing,
         false},
        // In the home folder, as Qt's dialog reads it.
        {"a relative name",
         {printTo(QStringLiteral("new.pdf"))},
         dir.filePath(QStringLiteral("new.pdf")),
         true},
    };
    FontBook fonts;
    RasterSurface picture(res::kPictureGeometry, 1024, 800, fonts);
    QWidget parent;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inTurn([&] { printWithDialog(parent, picture, fonts, words, QStringLiteral("x")); },
               c.steps);
        if (c.written.isEmpty()) {
            continue;
        }
        QFile written(c.written);
        // A file that cannot be opened counts as empty and so as no PDF, which is what the row
        // with the missing folder expects.
        const QByteArray bytes =
            written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
        EXPECT_EQ(isPdf(bytes), c.pdf);
        // Being no PDF is not enough for old.pdf: after a refused print its bytes must be exactly
        // those written at the start.
        if (!c.pdf && c.written == old) {
            EXPECT_EQ(bytes, oldBytes) << "the old file changed";
        }
    }
    struct stat info {};
    // The pipe must still be a pipe. A save that put a finished file in its place would leave a
    // regular file under the same name.
    EXPECT_EQ(::stat(QFile::encodeName(pipe).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // Nothing left beside the files: no temporary file, no file of Qt's check.
    EXPECT_EQ(QDir(dir.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("new.pdf"), QStringLiteral("old.pdf"),
                           QStringLiteral("pipe.pdf")}));
    ::alarm(0);
}

TEST(Dialogs, TheMenuAndTheSavesMessageSpeakTheLanguageOfTheMoment)
{
    // Asked for when shown: the same resources speak English once it is
    // chosen, as the window's menu does after "Jezik / Language".
    struct BackInSlovene {
        // A destructor, so that Slovene comes back however the test is left. The current language
        // is shared by the whole process, and other tests here expect Slovene words.
        ~BackInSlovene() { res::setCurrentLanguage(res::kSlovene); }
    } const backInSlovene;
    // Taken once, before any language is chosen. Both rounds use this same object, so the words
    // must be looked up at each call and not kept from the first.
    const ProgramResources& resources = windowResources();
    // Built by hand, so no save is tried: the path "/x/y.png" below is only text for the message.
    const SaveFailure missing{.write = {.kind = WriteFailure::Kind::MissingFolder, .error = 0},
                              .notEncoded = false};
    struct Case {
        const char* code;
        const char* save;
        QString message;
    };
    const Case cases[] = {
        {"en", "Save picture…",
         QStringLiteral("The picture could not be saved to “/x/y.png”: the folder does not "
                        "exist.")},
        {"sl", "Shrani sliko …",
         QStringLiteral("Slike ni bilo mogoče shraniti v »/x/y.png«: mapa ne obstaja.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const res::Language language = *res::languageOfCode(c.code);
        res::setCurrentLanguage(language);
        // Built anew after the language is set, as the words belong to the menu at the moment it
        // is made.
        const Menu menu = pictureMenu({});
        EXPECT_EQ(findMenuItem(menu, face_item::kSave)->words, c.save);
        std::vector<std::string> languages;
        for (const MenuItem& item : findMenuItem(menu, "language")->items) {
            languages.push_back(item.words);
            // Exactly the item of the current language is checked: in the round of "en", "lang.en"
            // is and "lang.sl" is not.
            EXPECT_EQ(item.checked, item.id == std::string("lang.") + c.code);
        }
        // The same list in both rounds: each language stands under its own name and is not
        // translated, and the order does not change.
        EXPECT_EQ(languages, (std::vector<std::string>{"Slovensko", "English"}));
        EXPECT_EQ(
            saveFailureMessage(QStringLiteral("/x/y.png"), missing, resources.saveWords().failure),
            c.message);
    }
}

} // namespace
} // namespace vodogled::qt
