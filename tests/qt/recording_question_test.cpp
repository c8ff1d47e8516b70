// The question before a recording is lost, in the real window: "Konec",
// the close button and a lesson opened while a recording holds an action
// ask whether to save it; with nothing recorded the program ends at once.

#include "app/qt/lesson_files.h"
#include "app/qt/recording_question.h"
#include "qt/lesson_window.h"
#include "qt/modal_steps.h"
#include "support/temporary_folder.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vodogled::script {
namespace {

using qt::test::inTurn;
using qt::test::later;
using qt::test::ModalStep;

/// The window as the program makes it, asking before a recording is lost.
struct AskingWindow : LessonWindow {
    AskingWindow() { askBeforeRecordingEnds(window, form, lessons, folder); }
    std::shared_ptr<QString> folder = std::make_shared<QString>();
};

/// Lets the window handle what is queued (the question comes once the
/// click that asked has been handled).
void settle()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 100) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

/// Expects the question and clicks its answer: "Shrani", "Zavrzi", or
/// none for Cancel.
ModalStep answer(const char* button)
{
    return [button](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString(), "Zapisana lekcija še ni shranjena. Jo shranim?");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        QAbstractButton* chosen = box->button(QMessageBox::Cancel);
        for (QAbstractButton* b : box->buttons()) {
            if (button != nullptr && b->text() == QString::fromUtf8(button)) {
                chosen = b;
            }
        }
        ASSERT_NE(chosen, nullptr) << button;
        later([chosen] { chosen->click(); });
    };
}

/// Names the file in the lesson's save dialog and saves it; a null one
/// cancels the dialog.
ModalStep saveAs(const std::string* file)
{
    return [file](QWidget& dialog) {
        ASSERT_NE(qobject_cast<QFileDialog*>(&dialog), nullptr);
        QDialog* const files = qobject_cast<QDialog*>(&dialog);
        if (file == nullptr) {
            later([files] { files->reject(); });
            return;
        }
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(*file));
        later([files] { files->accept(); });
    };
}

std::string contents(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RecordingQuestion, KonecEndsAtOnceWhereNothingIsRecorded)
{
    // Not recording, and recording with nothing done yet.
    for (const bool recording : {false, true}) {
        AskingWindow w;
        if (recording) {
            w.lessons.startRecording();
        }
        bool asked = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                asked = true;
                dialog->close();
            }
        });
        watch.start(20);
        w.click(w.form.Button3);
        EXPECT_TRUE(w.form.terminated()) << recording;
        settle();
        EXPECT_FALSE(asked) << recording;
    }
}

TEST(RecordingQuestion, KonecTheCloseButtonAndALessonAskAndDoAsAnswered)
{
    const test::TemporaryFolder folder;
    const std::string saved = (folder.path() / "a.vodogled").string();
    const std::string lessonFile = (folder.path() / "b.vodogled").string();
    std::ofstream(lessonFile) << "click Button12\nstep\nkey n\n";
    enum class End { Konec, Close, Lesson };
    struct Case {
        End end;
        std::vector<ModalStep> steps;
        bool ended;     // the program ended (Konec, closed) or the lesson opened
        bool recording; // the recording goes on
    };
    const Case cases[] = {
        {End::Konec, {answer(nullptr)}, false, true},
        {End::Konec, {answer("Zavrzi")}, true, false},
        {End::Konec, {answer("Shrani"), saveAs(nullptr)}, false, true},
        {End::Konec, {answer("Shrani"), saveAs(&saved)}, true, false},
        {End::Close, {answer(nullptr)}, false, true},
        {End::Close, {answer("Zavrzi")}, true, false},
        {End::Lesson, {answer(nullptr)}, false, true},
        {End::Lesson, {answer("Zavrzi")}, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        AskingWindow w;
        w.lessons.startRecording();
        w.click(w.form.Button12);
        w.key(Qt::Key_N, QStringLiteral("n"));
        const std::string recorded = w.lessons.recordedLesson();
        bool ended = false;
        inTurn(
            [&] {
                switch (c.end) {
                case End::Konec:
                    w.click(w.form.Button3);
                    settle();
                    ended = w.form.terminated();
                    break;
                case End::Close:
                    ended = w.window.close();
                    break;
                case End::Lesson:
                    openLessonFile(
                        w.window, w.lessons, QString::fromStdString(lessonFile), false, 1.0,
                        [&] { return mayDropRecording(w.window, w.lessons, *w.folder, 1.0); });
                    ended = w.lessons.playing();
                    break;
                }
            },
            c.steps);
        EXPECT_EQ(ended, c.ended);
        EXPECT_EQ(w.lessons.recording(), c.recording);
        EXPECT_EQ(w.window.isVisible(), c.end != End::Close || !c.ended);
        if (c.recording) {
            // The "Konec" that asked is none of the lesson.
            EXPECT_EQ(w.lessons.recordedLesson(), recorded);
            EXPECT_FALSE(w.form.terminated());
        }
        if (c.steps.size() == 2 && c.ended) {
            EXPECT_EQ(contents(saved), recorded);
        }
    }
}

} // namespace
} // namespace vodogled::script
