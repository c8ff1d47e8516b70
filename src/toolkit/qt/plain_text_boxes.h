#pragma once

class QApplication;
class QMessageBox;

namespace vodogled::qt {

/// A message box's text shown as it stands: a name, a path or a
/// catalogue's words in it are never read as rich text (a tag would be
/// drawn, a `<img src=…>` loaded).
void showAsPlainText(QMessageBox& box);

/// Every message box of the application shows its text as plain text,
/// Qt's own too (the file dialog's and the print dialog's, which put a
/// file's name into theirs), from before it is first laid out.
void showMessageBoxesAsPlainText(QApplication& app);

} // namespace vodogled::qt
