/*
 * Carries lessons between files and the lesson session, both ways, and finds the one named on the
 * command line. The two dialog functions settle a path, remember its folder and pass the path to
 * openLessonFile or saveRecordedLesson, which do the reading and writing. In both directions the
 * session changes last: a lesson is parsed whole before it is opened, and a recording ends after
 * its file is written. Failures are told in message boxes over the parent, at the given factor.
 */
#include "app/qt/lesson_files.h"

#include "app/qt/recording_question.h"
#include "app/qt/window_resources.h"
#include "res/strings.h"
#include "script/lesson.h"
#include "toolkit/qt/picture_actions.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/plain_text_boxes.h"
#include "toolkit/qt/scaled_style.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>
#include <fstream>
#include <string>

namespace vodogled {

namespace {

QString words(std::string_view slovene)
{
    const std::string_view text = res::tr(slovene);
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void tellNotOpened(QWidget& parent, const QString& path, const QString& why, double factor)
{
    qt::useStyleAt(factor);
    QString message = words(res::kLessonNotOpened);
    // The path is put in before the reason is appended, so a "%1" within the reason stays as it
    // is.
    message.replace(QStringLiteral("%1"), QDir::toNativeSeparators(path));
    QMessageBox box(QMessageBox::Warning, words(res::kLessonNotOpenedTitle),
                    message + QStringLiteral("\n\n") + why, QMessageBox::Ok, &parent);
    // The path and the reason may hold text that looks like markup, which a message box would
    // otherwise render by its automatic format.
    qt::showAsPlainText(box);
    box.exec();
}

/// The picture's save words, with the lesson's title and message.
qt::SaveWords lessonSaveWords()
{
    // Whatever is not replaced here stays as for pictures, and askToReplace is handed these words
    // too.
    qt::SaveWords saving = windowResources().saveWords();
    saving.title = res::tr(res::kSaveLessonTitle);
    saving.failure.message = res::tr(res::kLessonSaveFailed);
    return saving;
}

/// Qt's file dialog, asking in the program's words before a file is
/// replaced.
class LessonSaveDialog final : public QFileDialog {
public:
    LessonSaveDialog(QWidget& parent, const qt::SaveWords& saving)
        : QFileDialog(&parent, words(saving.title)), saving_(saving)
    {
        // Qt's own dialog is used so that accept() below can ask while the dialog is still open.
        // Qt's confirmation is turned off, or replacing a file would be asked about twice.
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        // A folder's name opens the folder, as Qt's own accept does.
        if (files.size() == 1 && QFileInfo(files.first()).exists() &&
            !QFileInfo(files.first()).isDir() &&
            !qt::askToReplace(*this, saving_, files.first(), font())) {
            // Returning without the base accept() keeps the dialog open for another name.
            return;
        }
        QFileDialog::accept();
    }

private:
    // Only a reference: the words must outlive the dialog, so a temporary must not be passed.
    const qt::SaveWords& saving_;
};

} // namespace

QString lessonArgument(const QStringList& arguments)
{
    // Starts at 1, past the program's name. In "vodogled --lang en ura.vodogled" the code at 2 is
    // skipped and the name at 3 returned; "--lang=en" is passed over as a single option.
    for (qsizetype n = 1; n < arguments.size(); ++n) {
        const QString& a = arguments[n];
        if (a == QLatin1String("--lang")) {
            ++n;
        } else if (!a.startsWith(QLatin1Char('-'))) {
            return a;
        }
    }
    return {};
}

void openLessonFile(QWidget& parent, script::LessonSession& lessons, const QString& path,
                    bool fresh, double factor, const std::function<bool()>& mayDrop)
{
    const QFileInfo info(path);
    // Checked before opening, because on some systems a folder opens as a stream and fails only
    // when read.
    if (info.isDir()) {
        tellNotOpened(parent, path, QStringLiteral("a folder, not a lesson"), factor);
        return;
    }
    std::ifstream file(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!file) {
        tellNotOpened(parent, path, QStringLiteral("the file cannot be opened"), factor);
        return;
    }
    try {
        std::string text = script::readLessonText(file);
        // Read whole before a recording is given up for it.
        (void)script::parseLesson(text);
        // Asked after parsing, so nobody is troubled over a recording for a lesson that cannot be
        // played.
        if (mayDrop && !mayDrop()) {
            return;
        }
        // Inside the try, so a LessonError from the session is told as well. The text is moved
        // away and must not be used afterwards.
        lessons.open(std::move(text), fresh);
    } catch (const script::LessonError& e) {
        tellNotOpened(parent, path, QString::fromUtf8(e.what()), factor);
    }
}

void openLessonWithDialog(QWidget& parent, script::LessonSession& lessons, QString& folder,
                          double factor)
{
    // Called before the dialog exists, since QFileDialog takes up its stored settings while it is
    // constructed.
    qt::keepDialogSettingsInMemory();
    qt::useStyleAt(factor);
    QFileDialog dialog(&parent, words(res::kOpenLessonTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(words(res::kLessonFileType));
    dialog.setDirectory(folder.isEmpty() ? QDir::homePath() : folder);
    qt::sizeAtFactor(dialog, factor);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().first();
    // Noted before the file is read, so the next dialog starts here even if the lesson proves
    // unreadable or the recording is kept.
    folder = QFileInfo(path).absolutePath();
    // Capturing by reference is enough: openLessonFile calls this before it returns and does not
    // store it.
    openLessonFile(parent, lessons, path, false, factor,
                   [&] { return mayDropRecording(parent, lessons, folder, factor); });
}

bool saveRecordedLesson(QWidget& parent, script::LessonSession& lessons, const QString& path,
                        double factor)
{
    // Without a recording nothing is written, so an existing file at the path is untouched; no
    // message is shown.
    if (!lessons.recording()) {
        return false;
    }
    const WriteFailure failure =
        qt::writeWhole(path, QByteArray::fromStdString(lessons.recordedLesson()));
    if (failure) {
        qt::useStyleAt(factor);
        qt::tellNotWritten(parent, lessonSaveWords(), path, {.write = failure},
                           qt::fontAtFactor(factor));
        return false;
    }
    // Reached only after a successful write. A failure returns above with the recording still
    // running, so saving can be tried again elsewhere.
    lessons.endRecording(true);
    return true;
}

bool saveLessonWithDialog(QWidget& parent, script::LessonSession& lessons, QString& folder,
                          double factor)
{
    qt::keepDialogSettingsInMemory();
    qt::useStyleAt(factor);
    const qt::SaveWords saving = lessonSaveWords();
    LessonSaveDialog dialog(parent, saving);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(words(res::kLessonFileType));
    // Added to a name typed without a suffix: "ura" becomes "ura.vodogled".
    dialog.setDefaultSuffix(QStringLiteral("vodogled"));
    dialog.setDirectory(folder.isEmpty() ? QDir::homePath() : folder);
    dialog.selectFile(words(res::kLessonFileName) + QStringLiteral(".vodogled"));
    qt::sizeAtFactor(dialog, factor);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QString path = dialog.selectedFiles().first();
    folder = QFileInfo(path).absolutePath();
    // False therefore covers both a cancelled dialog and a failed write; the folder is remembered
    // in the second case only.
    return saveRecordedLesson(parent, lessons, path, factor);
}

} // namespace vodogled
