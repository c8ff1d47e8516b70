#pragma once

#include "script/lesson_session.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace vodogled {

/// The lesson file named on the command line: the first argument that is no
/// option nor the code of `--lang`; empty for none.
[[nodiscard]] QString lessonArgument(const QStringList& arguments);

/// Reads a lesson file and plays it from its first step: on the program as
/// it has just started (`fresh`), else made anew. A lesson that cannot be
/// read (the file, its size, a line the runner's words do not hold) is told
/// in a message box over `parent`, and nothing of it is played.
void openLessonFile(QWidget& parent, script::LessonSession& lessons, const QString& path,
                    bool fresh, double factor);

/// "Odpri lekcijo …": the file dialog in the folder last used, then the
/// lesson chosen played as openLessonFile plays it.
void openLessonWithDialog(QWidget& parent, script::LessonSession& lessons, QString& folder,
                          double factor);

} // namespace vodogled
