// A lesson recorded and played again: in the runner (its `record` lines and
// `--lesson`) and in the real window, it gives the log and the pixels of the
// session that recorded it; and saving it goes through the program's file
// writer, whose failure is told and leaves the recording going on.

#include "app/qt/lesson_files.h"
#include "app/qt/window_resources.h"
#include "qt/lesson_window.h"
#include "qt/modal_steps.h"
#include "res/language.h"
#include "res/picture_geometry.h"
#include "script/lesson_player.h"
#include "script/lesson_recorder.h"
#include "script/lesson_session.h"
#include "script/perform.h"
#include "script/qt/qt_pictures.h"
#include "script/script_runner.h"
#include "script/scripted_program.h"
#include "support/temporary_folder.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/raster_surface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vodogled::script {
namespace {

std::vector<uint32_t> pixelsOf(const RasterPicture& p)
{
    const uint32_t* at = p.pixels();
    return {at, at + static_cast<size_t>(p.deviceWidth()) * static_cast<size_t>(p.deviceHeight())};
}

/// What a face shows: the picture's pixels, its overlay's, every control.
struct Shown {
    std::vector<uint32_t> pixels;
    std::vector<uint32_t> overlay;
    std::string controls;
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown shownOf(const TForm1& form, const RasterPicture& picture)
{
    Shown shown{pixelsOf(picture), {}, {}};
    if (const RasterPicture* layer = picture.layer()) {
        shown.overlay = pixelsOf(*layer);
    }
    const auto add = [&](const Control& c) {
        shown.controls += c.name() + (c.visible() ? " 1 " : " 0 ") + c.caption() + '\n';
    };
    for (const Control* c : form.labels()) {
        add(*c);
    }
    for (const Control* c : form.buttons()) {
        add(*c);
    }
    shown.controls += "focus " + (form.focus() != nullptr ? form.focus()->name() : "none");
    return shown;
}

/// A log's lines after the creation (from its first echoed action on, the
/// start not one),
/// without the echoes and notes: what the actions did, however their lines
/// were counted.
std::string done(const std::string& log)
{
    std::istringstream in(log);
    std::string kept;
    bool acting = false;
    for (std::string line; std::getline(in, line);) {
        const bool echo = line.starts_with("> ");
        acting = acting || (echo && line != "> start");
        if (acting && !echo && !line.starts_with("note ")) {
            kept += line + '\n';
        }
    }
    return kept;
}

/// The part of a runner's log between its line `from` and its line `to`.
std::string between(const std::string& log, const std::string& from, const std::string& to)
{
    const size_t start = log.find('\n' + from + '\n') + from.size() + 2;
    return log.substr(start, log.find('\n' + to + '\n', start) - start + 1);
}

/// The lesson a runner's log has after `record end`.
std::string loggedLesson(const std::string& log)
{
    std::istringstream in(log.substr(log.find("\n> record end\n")));
    std::string lesson;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("lesson ")) {
            lesson += line.substr(7) + '\n';
        }
    }
    return lesson;
}

/// What the recording starts anew from, and what is recorded.
constexpr const char* kBefore = "click Button12\nkey n 5\n";
constexpr const char* kRecorded[] = {
    "click Button12\nkey n 3\nclick Button2\nkey n\nkey n\nup UpDown2 3\nshow caustic on\n"
    "show readout on\nkey n\nclick Button5\nclick Button1\nkey n 4\n",
    "click Button12\ntab 2\nkey space\nkey n 30\nlang en\nclick Button10\ntab\nkey pagedown\n"
    "key n\nclick Button10\nclick Button4\nshow sagittal on\nlang sl\n",
};

TEST(RecordedLesson, PlaysAgainInTheRunnerWithTheRecordingsLogAndPixels)
{
    for (const char* recorded : kRecorded) {
        SCOPED_TRACE(recorded);
        // The runner records it in a plain script.
        std::ostringstream log;
        std::ostringstream errors;
        std::istringstream script(std::string(kBefore) + "record\n" + recorded + "record end\n");
        ASSERT_EQ(ScriptRunner(log, errors, qtPictures()).run(script), 0) << errors.str();
        const std::string lesson = loggedLesson(log.str());

        // And plays it as a lesson: what each action did is the same.
        std::ostringstream played;
        std::istringstream lessonFile(lesson);
        ASSERT_EQ(ScriptRunner(played, errors, qtPictures()).runLesson(lessonFile), 0)
            << errors.str() << lesson;
        EXPECT_EQ(done(played.str()), done(between(log.str(), "> record", "> record end")));

        // The same in memory, to see the pixels.
        std::ostringstream ignored;
        const std::unique_ptr<RunnerPicture> before = qtPictures().make(1024);
        ScriptedProgram recording(ignored, *before, 1024);
        recording.start();
        std::istringstream lines{std::string(kBefore)};
        for (std::string line; std::getline(lines, line);) {
            recording.perform(parseAction(splitWords(line)));
        }
        recording.restart();
        std::string text;
        {
            const LessonRecorder recorder(recording.form());
            std::istringstream actions(recorded);
            for (std::string line; std::getline(actions, line);) {
                recording.perform(parseAction(splitWords(line)));
            }
            text = recorder.text();
        }
        EXPECT_EQ(text, lesson);
        const std::unique_ptr<RunnerPicture> after = qtPictures().make(1024);
        ScriptedProgram again(ignored, *after, 1024);
        again.start();
        LessonPlayer player(
            again.form(), parseLesson(text),
            {[&] { again.restart(); }, [&](const Action& a) { again.perform(a); }, {}});
        player.start(true);
        while (!player.atLast()) {
            player.next();
        }
        EXPECT_TRUE(
            shownOf(again.form(), dynamic_cast<const RasterPicture&>(after->surface())) ==
            shownOf(recording.form(), dynamic_cast<const RasterPicture&>(before->surface())));
        res::setCurrentLanguage(res::kSlovene);
    }
}

TEST(RecordedLesson, TheRunnersRecordingIsRefusedWhereItCannotBe)
{
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"record end\n", "line 1: record end: no lesson is being recorded\n"},
        {"record now\n", "line 1: record: no argument, or `end`\n"},
        {"record\nforce click Button1\n",
         "line 2: force: a lesson recorded holds only what the pupil can do\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream log;
        std::ostringstream errors;
        std::istringstream script(c.script);
        EXPECT_EQ(ScriptRunner(log, errors, qtPictures()).run(script), 2) << c.script;
        EXPECT_EQ(errors.str(), c.error);
    }
    // A lesson holds no recording: it writes nothing.
    std::ostringstream log;
    std::ostringstream errors;
    std::istringstream lesson("click Button12\nrecord\nrecord end\n");
    EXPECT_EQ(ScriptRunner(log, errors, qtPictures()).runLesson(lesson), 2);
    EXPECT_EQ(errors.str(), "line 2: unknown action: record\n");
}

using Window = LessonWindow;

TEST(RecordedLesson, RecordedInTheWindowPlaysAgainThereAsItWasDrawn)
{
    Window w;
    w.click(w.form.Button12);
    w.key(Qt::Key_N, QStringLiteral("n"));
    w.lessons.startRecording();
    ASSERT_TRUE(w.lessons.strip().shown);
    // The language button of the title screen, the design's buttons and
    // arrows, keys, Tab and a choice of the menu's "Pokaži".
    w.click(w.form.LanguageButton);
    w.click(w.form.Button12);
    for (int n = 0; n < 4; ++n) {
        w.key(Qt::Key_N, QStringLiteral("n"));
    }
    w.arrow(w.form.UpDown2, "up");
    w.arrow(w.form.UpDown2, "up");
    // A space clicks the button focused by its click.
    w.click(w.form.Button2);
    w.key(Qt::Key_Space, QStringLiteral(" "));
    w.key(Qt::Key_Backtab);
    w.key(Qt::Key_Up);
    perform(w.form, parseAction(splitWords("show caustic on")));
    w.key(Qt::Key_N, QStringLiteral("n"));
    ASSERT_FALSE(w.form.terminated());
    const Shown recorded = shownOf(w.form, w.picture);
    const std::string lesson = w.lessons.recordedLesson();
    EXPECT_NE(lesson.find("\nlang en\n# Start\nclick Button12\n"), std::string::npos) << lesson;
    EXPECT_NE(lesson.find("\nkey n 4\n# vertical shift P/T\nup UpDown2 2\n"), std::string::npos)
        << lesson;

    w.lessons.endRecording(false);
    w.lessons.open(lesson, false);
    ASSERT_TRUE(w.lessons.playing());
    while (!w.lessons.player()->atLast()) {
        ASSERT_TRUE(w.lessons.choose("next"));
    }
    QApplication::processEvents();
    EXPECT_TRUE(shownOf(w.form, w.picture) == recorded) << lesson;
}

TEST(RecordedLesson, SavingWritesTheLessonWholeOrTellsWhyAndGoesOnRecording)
{
    const test::TemporaryFolder folder;
    Window w;
    w.lessons.startRecording();
    w.click(w.form.Button12);
    const QString missing =
        QString::fromStdString((folder.path() / "none" / "a.vodogled").string());
    QString told;
    qt::test::inTurn([&] { EXPECT_FALSE(saveRecordedLesson(w.window, w.lessons, missing, 1.0)); },
                     {[&](QWidget& dialog) {
                         told = qobject_cast<QMessageBox*>(&dialog)->text();
                         dialog.close();
                     }});
    EXPECT_EQ(told.toStdString(), "Lekcije ni bilo mogoče shraniti v »" + missing.toStdString() +
                                      "«: mapa ne obstaja.");
    ASSERT_TRUE(w.lessons.recording());

    const std::string lesson = w.lessons.recordedLesson();
    const std::string file = (folder.path() / "a.vodogled").string();
    EXPECT_TRUE(saveRecordedLesson(w.window, w.lessons, QString::fromStdString(file), 1.0));
    EXPECT_FALSE(w.lessons.recording());
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), lesson);
}

} // namespace
} // namespace vodogled::script
