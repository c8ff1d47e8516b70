#include "app/qt/program.h"

#include "app/form1.h"
#include "app/picture_menu.h"
#include "app/picture_name.h"
#include "app/qt/lesson_files.h"
#include "app/qt/recording_question.h"
#include "app/qt/window_resources.h"
#include "res/language.h"
#include "res/picture_geometry.h"
#include "res/strings.h"
#include "script/lesson_session.h"
#include "script/perform.h"
#include "script/program_menu.h"
#include "toolkit/fit_factor.h"
#include "toolkit/picture_size.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/plain_text_boxes.h"
#include "toolkit/qt/raster_surface.h"
#include "toolkit/qt/translations.h"

#include <QApplication>
#include <QScreen>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace vodogled {

namespace {

/// The language of `--lang CODE` (or `--lang=CODE`) among the arguments,
/// Slovene without one, whatever the system's language; none for a code the
/// program does not have.
std::optional<res::Language> startingLanguage(const QStringList& arguments)
{
    for (qsizetype n = 1; n < arguments.size(); ++n) {
        QString code;
        if (arguments[n] == QLatin1String("--lang") && n + 1 < arguments.size()) {
            code = arguments[n + 1];
        } else if (arguments[n].startsWith(QLatin1String("--lang="))) {
            code = arguments[n].mid(7);
        } else if (arguments[n] == QLatin1String("--lang")) {
            return std::nullopt;
        } else {
            continue;
        }
        return res::languageOfCode(code.toStdString());
    }
    return res::kSlovene;
}

/// The language of --lang, in force with Qt's own translations; false, with
/// the codes it takes on standard error, for a code the program lacks.
bool startInLanguage(QApplication& app)
{
    const std::optional<res::Language> language = startingLanguage(app.arguments());
    if (!language) {
        std::string codes;
        for (res::Language n = 0; n < res::languageCount(); ++n) {
            codes += (n > 0 ? ", " : "") + std::string(res::languageCode(n));
        }
        std::fprintf(stderr, "vodogled: --lang takes one of %s\n", codes.c_str());
        return false;
    }
    res::setCurrentLanguage(*language);
    qt::installWindowFont();
    qt::showMessageBoxesAsPlainText(app);
    qt::installTranslations(app);
    qt::translationsFollow(*language == res::kSlovene);
    return true;
}

/// How the design meets the screen it starts on.
struct ScreenFit {
    int given = 0;       // the screen's width as the program is told it
    bool centred = true; // the design's own screen, centred at the factor
    double factor = 1;   // the design's pixels to the screen's logical ones
    double ratio = 1;    // the screen's device pixels to its logical ones
    PictureSize size;    // the picture, in the design's pixels
};

ScreenFit fitToScreen(const QScreen* screen)
{
    // The width of the screen is the one outside fact the program uses.
    const DesignSize design = res::kDesignSize;
    const QRect screenArea =
        screen != nullptr ? screen->geometry() : QRect(0, 0, design.width, design.height);
    ScreenFit fit;
    // Fitted, as the window starts, a screen at least the design's width is
    // given as the design's own: the frame is not known yet, so the work
    // area stands for the window's client.
    const int workWidth = screen != nullptr ? screen->availableGeometry().width() : design.width;
    fit.given = givenScreenWidth(design, screenArea.width(), workWidth);
    fit.centred = fit.given == design.width;
    // The image grows with the window beyond the screen if need be. On a
    // high-density screen the layout keeps its logical pixels and the picture
    // is drawn at the screen's own resolution; on a large screen the window
    // is drawn larger by the factor at which the design fits it, and the
    // picture holds that many fewer of the design's pixels.
    fit.ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    fit.factor = qt::workAreaFactor(design, screen);
    const PictureGeometry& geometry = res::kPictureGeometry;
    fit.size =
        fit.centred
            ? pictureSize(geometry, design.width)
            : pictureSize(geometry, static_cast<int>(std::ceil(screenArea.width() / fit.factor)),
                          static_cast<int>(std::ceil(screenArea.height() / fit.factor)));
    return fit;
}

/// The window's title, its picture's menu and name, and the language's
/// changes, which the window follows.
void connectWindow(qt::MainWindow& window, TForm1& form, script::LessonSession& lessons)
{
    window.setWindowTitle(
        QString::fromUtf8(res::kWindowCaption.data(), res::kWindowCaption.size()));
    window.setPictureName([&form] { return pictureFileName(form.Scene, ""); });
    // The folder of lessons, opened and saved, for this run only.
    const auto folder = std::make_shared<QString>();
    askBeforeRecordingEnds(window, form, lessons, folder);
    window.setPictureMenu(
        [&form, &lessons](bool fitToScreen) {
            return script::programMenu({.fitToScreen = fitToScreen,
                                        .shown = form.shown(),
                                        .lessonLink = false,
                                        .recording = lessons.recording(),
                                        .asksBeforeDroppingRecording = true,
                                        .explanationShown = form.explanationShown()});
        },
        [&window, &form, &lessons, folder](std::string_view id) {
            if (const std::optional<std::string_view> lesson = script::menuLesson(id)) {
                if (!mayDropRecording(window, lessons, *folder, window.factor())) {
                    return;
                }
                // A shipped lesson is tested to read: one that did not would
                // only be left unplayed.
                try {
                    lessons.open(std::string(*lesson), false);
                } catch (const script::LessonError&) {
                }
            } else if (id == lesson_menu_item::kOpen) {
                openLessonWithDialog(window, lessons, *folder, window.factor());
            } else if (id == lesson_menu_item::kRecord) {
                lessons.startRecording();
            } else if (id == lesson_menu_item::kSaveRecorded) {
                saveLessonWithDialog(window, lessons, *folder, window.factor());
            } else if (const std::string line = menuItemLine(id, {.shown = form.shown()});
                       !line.empty()) {
                script::perform(form, script::parseAction(script::splitWords(line)));
            }
        });
    window.setStrip([&lessons] { return lessons.strip(); },
                    [&lessons](std::string_view id) { lessons.choose(id); });
    form.languageChanged = [&window](res::Language now) {
        qt::translationsFollow(now == res::kSlovene);
        window.renameForScreenReaders();
    };
}

} // namespace

int runProgram(QApplication& app, const std::function<void(QWidget&)>& shown)
{
    if (!startInLanguage(app)) {
        return 2;
    }
    const ScreenFit fit = fitToScreen(QGuiApplication::primaryScreen());
    qt::FontBook fonts;
    qt::RasterSurface picture(res::kPictureGeometry, fit.size.width, fit.size.height, fonts,
                              fit.factor * fit.ratio);
    // The layout is read once, here: the size switch later changes only the
    // factor and the picture's place.
    TForm1 form(picture, fit.given);
    qt::MainWindow window(form, picture, fonts, windowResources(), fit.centred);
    // A lesson plays on the program as the window's own clicks and keys do.
    script::LessonSession lessons(
        form, {[&form] { form.restart(); },
               [&form](const script::Action& action) { script::perform(form, action); },
               {}});
    connectWindow(window, form, lessons);

    // The window is shown before the creation handler runs, which changes the
    // controls before any input is taken.
    window.showAtStart();
    form.create();
    // `vodogled LESSON.vodogled`: the lesson from the program as it starts.
    if (const QString lesson = lessonArgument(app.arguments()); !lesson.isEmpty()) {
        openLessonFile(window, lessons, lesson, true, window.factor());
    }
    window.flushPicture();
    if (shown) {
        shown(window);
    }
    if (form.terminated()) {
        return 0;
    }
    return app.exec();
}

} // namespace vodogled
