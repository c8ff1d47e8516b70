#pragma once

#include "script/lesson_session.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vodogled {

/// The lesson file named on the command line: the first argument that is no
/// option nor the code of `--lang`; empty for none.
[[nodiscard]] QString lessonArgument(const QStringList& arguments);

/// Reads a lesson file and plays it from its first step: on the program as
/// it has just started (`fresh`), else made anew. A lesson that cannot be
/// read (the file, its size, a line the runner's words do not hold) is told
/// in a message box over `parent`, and nothing of it is played. Once it is
/// read, `mayDrop` (where given) is asked before it takes the place of a
/// recording that would be lost: false leaves everything as it was.
void openLessonFile(QWidget& parent, script::LessonSession& lessons, const QString& path,
                    bool fresh, double factor, const std::function<bool()>& mayDrop = {});

/// "Odpri lekcijo …": the file dialog in the folder last used, then the
/// lesson chosen played as openLessonFile plays it, once a recording that
/// it would lose is saved or dropped (mayDropRecording).
void openLessonWithDialog(QWidget& parent, script::LessonSession& lessons, QString& folder,
                          double factor);

/// Writes the lesson being recorded as the file `path`, whole or the old
/// file left as it was (writeWhole), and ends the recording. A file that
/// cannot be written is told in the message of a failed save, in the
/// lesson's words and the name as plain text, over `parent`, and the
/// recording goes on. True where it was written.
bool saveRecordedLesson(QWidget& parent, script::LessonSession& lessons, const QString& path,
                        double factor);

/// "Shrani lekcijo …": Qt's own file dialog in the folder last used (the
/// home folder at first), offering "lekcija.vodogled" and asking in the
/// program's words before a file is replaced; then saveRecordedLesson.
/// True where the lesson was written.
bool saveLessonWithDialog(QWidget& parent, script::LessonSession& lessons, QString& folder,
                          double factor);

} // namespace vodogled
