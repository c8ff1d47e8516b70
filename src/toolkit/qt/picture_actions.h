#pragma once

#include "toolkit/qt/fonts.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/program_resources.h"
#include "toolkit/raster_picture.h"

#include <QFont>
#include <QString>

class QPrinter;
class QWidget;

namespace vodogled::qt {

/// "Shrani sliko …": Qt's own file dialog (never the platform's) in the
/// words given, with the types PNG at 1×, 2× (the default) and 4× and SVG,
/// offering `name` and the extension of the type; then the save. A file that
/// cannot be written gives the one message the program shows, and nothing
/// else changes.
/// `folder` is where the dialog opens (the user's Pictures folder while it
/// is empty), and becomes the one last saved in. The dialog and its
/// message take the style and font at `factor` (useStyleAt), and the dialog
/// opens at Qt's own size for it made larger by the factor.
/// With `cropped`, "Shrani obrezano": the same of only the area drawn on
/// (croppedArea).
void saveWithDialog(QWidget& parent, const RasterPicture& picture, FontBook& fonts,
                    const SaveWords& words, const QString& name, QString& folder,
                    double factor = 1.0, bool cropped = false);

/// Qt's file dialog writes its history, its last folder and its layout to
/// ~/.config/QtProject.conf whenever it closes, and the program writes no
/// file it is not asked for: called before any file dialog opens, it keeps
/// them in memory for the run (the save dialog's history is the program's).
void keepDialogSettingsInMemory();

/// Where the save dialog first opens: the user's Pictures folder, or the
/// home folder where there is none.
[[nodiscard]] QString firstSaveFolder();

/// "Kopiraj sliko": the saved area at 2× to the clipboard.
void copyToClipboard(const RasterPicture& picture);

/// "Natisni …": Qt's print dialog (landscape unless the user chooses
/// otherwise), then the saved area fitted to the page as shapes at the
/// printer's resolution. A print to a file is checked as a save is, in the
/// same words (the question before a file is replaced, the message where
/// the name is no file), never opened before it is written, and a failed
/// write gives the save's message.
void printWithDialog(QWidget& parent, const RasterPicture& picture, FontBook& fonts,
                     const SaveWords& words, const QString& name, double factor = 1.0);

/// Prints the saved area on the printer, fitted to its page, on white (the
/// window colour is the paper's), in grey where the printer is set so. A
/// print to a file (PDF) is made in memory and written by writeWhole, as a
/// save is: whole, or the old file stays as it was; the reason where it is
/// not, none on a printer.
[[nodiscard]] SaveFailure printPicture(QPrinter& printer, const RasterPicture& picture,
                                       FontBook& fonts);

/// The question before a file is replaced, in the words given, the name
/// shown as plain text whatever it holds: true when the user chose to
/// replace it.
[[nodiscard]] bool askToReplace(QWidget& parent, const SaveWords& words, const QString& file,
                                const QFont& font);

/// The message of a save or a print to a file that failed, as plain text.
void tellNotWritten(QWidget& parent, const SaveWords& words, const QString& file,
                    const SaveFailure& failure, const QFont& font);

} // namespace vodogled::qt
