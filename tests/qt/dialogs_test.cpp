// Qt's own dialogs as the picture's menu opens them: in Slovene, with Qt's
// font at the window's factor, the save dialog first in the Pictures folder.
#include "app/picture_menu.h"
#include "app/qt/window_resources.h"
#include "res/language.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/picture_actions.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/raster_surface.h"
#include "toolkit/qt/translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vodogled::qt {
namespace {

/// Runs `look` on the modal dialog that `open` shows, then closes it.
void whileOpen(const std::function<void()>& open, const std::function<void(QWidget&)>& look)
{
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || seen) {
            return;
        }
        seen = true;
        look(*dialog);
        dialog->close();
    });
    poll.start(20);
    open();
    EXPECT_TRUE(seen) << "no dialog opened";
}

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
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Slike")));
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    // Without a Pictures folder, the home folder.
    EXPECT_EQ(firstSaveFolder(), QDir::homePath());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Pictures")));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    ASSERT_EQ(firstSaveFolder(), pictures);

    FontBook fonts;
    RasterSurface picture(1024, 800, fonts);
    QWidget parent;
    QString folder;
    const SaveWords words = windowResources().saveWords();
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
    EXPECT_TRUE(folder.isEmpty()) << "nothing was saved";

    // Then where the last picture was saved.
    folder = home.filePath(QStringLiteral("Slike"));
    whileOpen([&] { saveWithDialog(parent, picture, fonts, words, QStringLiteral("x"), folder); },
              [&](QWidget& dialog) {
                  EXPECT_EQ(qobject_cast<QFileDialog*>(&dialog)->directory().absolutePath(),
                            folder);
              });
}

TEST(Dialogs, ThePrintDialogSpeaksSloveneAndOffersLandscape)
{
    if (!installTranslations(*qApp)) {
        GTEST_SKIP() << "Qt's Slovene translations (qt6-translations-l10n) are not installed";
    }
    FontBook fonts;
    RasterSurface picture(1024, 800, fonts);
    QWidget parent;
    whileOpen([&] { printWithDialog(parent, picture, fonts, QStringLiteral("x"), 1.25); },
              [&](QWidget& dialog) {
                  auto* print = qobject_cast<QPrintDialog*>(&dialog);
                  ASSERT_NE(print, nullptr);
                  EXPECT_EQ(print->printer()->pageLayout().orientation(), QPageLayout::Landscape);
                  const QStringList texts = buttonTexts(dialog);
                  EXPECT_TRUE(texts.contains(QStringLiteral("Prekliči")))
                      << texts.join(QStringLiteral(", ")).toStdString();
              });
}

TEST(Dialogs, TheMenuAndTheSavesMessageSpeakTheLanguageOfTheMoment)
{
    // Asked for when shown: the same resources speak English once it is
    // chosen, as the window's menu does after "Jezik / Language".
    struct BackInSlovene {
        ~BackInSlovene() { res::setCurrentLanguage(res::kSlovene); }
    } const backInSlovene;
    const ProgramResources& resources = windowResources();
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
        const Menu menu = pictureMenu({});
        EXPECT_EQ(findMenuItem(menu, face_item::kSave)->words, c.save);
        std::vector<std::string> languages;
        for (const MenuItem& item : findMenuItem(menu, "language")->items) {
            languages.push_back(item.words);
            EXPECT_EQ(item.checked, item.id == std::string("lang.") + c.code);
        }
        EXPECT_EQ(languages, (std::vector<std::string>{"Slovensko", "English"}));
        EXPECT_EQ(
            saveFailureMessage(QStringLiteral("/x/y.png"), missing, resources.saveWords().failure),
            c.message);
    }
}

} // namespace
} // namespace vodogled::qt
