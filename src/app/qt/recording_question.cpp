/*
 * Turns the user's answer about an unsaved recording into one bool: true lets the caller go on,
 * false stops it. mayDropRecording asks only when something would be lost, while
 * askBeforeRecordingEnds hands the same question to the window as a callback.
 */
#include "app/qt/recording_question.h"

#include "app/form1.h"
#include "app/qt/lesson_files.h"
#include "res/strings.h"
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/plain_text_boxes.h"
#include "toolkit/qt/scaled_style.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <utility>

namespace vodogled {

namespace {

QString words(std::string_view slovene)
{
    const std::string_view text = res::tr(slovene);
    // The view carries its own length, so the text needs no terminating zero.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

bool askToKeepRecording(QWidget& parent, script::LessonSession& lessons, QString& folder,
                        double factor)
{
    qt::useStyleAt(factor);
    QMessageBox box(QMessageBox::Question, parent.window()->windowTitle(),
                    words(res::kRecordingUnsavedQuestion), QMessageBox::NoButton, &parent);
    qt::showAsPlainText(box);
    QPushButton* const save =
        box.addButton(words(res::kRecordingUnsavedSave), QMessageBox::AcceptRole);
    QPushButton* const drop =
        box.addButton(words(res::kRecordingUnsavedDrop), QMessageBox::DestructiveRole);
    QPushButton* const cancel = box.addButton(QMessageBox::Cancel);
    box.setFont(qt::fontAtFactor(factor));
    box.setDefaultButton(save);
    // Escape or closing the box counts as Cancel, so leaving without a choice ends in false and
    // drops nothing.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) {
        return saveLessonWithDialog(parent, lessons, folder, factor);
    }
    if (box.clickedButton() == drop) {
        lessons.endRecording(false);
        return true;
    }
    return false;
}

bool mayDropRecording(QWidget& parent, script::LessonSession& lessons, QString& folder,
                      double factor)
{
    return !lessons.wouldLose() || askToKeepRecording(parent, lessons, folder, factor);
}

void askBeforeRecordingEnds(qt::MainWindow& window, TForm1& form, script::LessonSession& lessons,
                            std::shared_ptr<QString> folder)
{
    form.setEndGuard(&lessons);
    // window and lessons are captured by reference and must outlive the stored question. The
    // shared folder string stays alive with it, and the factor is read afresh at each asking.
    window.setEndQuestion([&window, &lessons, folder = std::move(folder)] {
        return askToKeepRecording(window, lessons, *folder, window.factor());
    });
}

} // namespace vodogled
