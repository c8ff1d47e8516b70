#pragma once

#include "script/lesson_session.h"

#include <QString>
#include <memory>

class QWidget;

namespace vodogled {

class TForm1;

namespace qt {
class MainWindow;
}

/// The question before a recording that holds an action is lost (the
/// program ends, another lesson opens), in the language shown, as plain
/// text: "Shrani" opens the lesson's save dialog (saveLessonWithDialog),
/// "Zavrzi" drops the recording, Cancel keeps it going. True where nothing
/// is held any more (saved, or dropped); false for Cancel and for a save
/// cancelled or failed, the recording going on.
bool askToKeepRecording(QWidget& parent, script::LessonSession& lessons, QString& folder,
                        double factor);

/// Whether a lesson may take the place of the recording: nothing would be
/// lost, or askToKeepRecording said so.
bool mayDropRecording(QWidget& parent, script::LessonSession& lessons, QString& folder,
                      double factor);

/// The window asks askToKeepRecording before the program ends while the
/// recording holds an action ("Konec", the close button, the session's
/// end): the lessons become the program's end guard.
void askBeforeRecordingEnds(qt::MainWindow& window, TForm1& form, script::LessonSession& lessons,
                            std::shared_ptr<QString> folder);

} // namespace vodogled
