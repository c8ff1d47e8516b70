#include "toolkit/qt/plain_text_boxes.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>

namespace vodogled::qt {

namespace {

/// Turns each message box to plain text when it is polished: after its
/// words are set and before it is first shown or laid out, which is when a
/// rich text's images would be loaded.
class PlainTextBoxes final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                showAsPlainText(*box);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void showAsPlainText(QMessageBox& box)
{
    if (box.textFormat() != Qt::PlainText) {
        box.setTextFormat(Qt::PlainText);
    }
}

void showMessageBoxesAsPlainText(QApplication& app)
{
    // One filter, owned by the application, however often this is called.
    const QString name = QStringLiteral("plain text boxes");
    if (app.findChild<QObject*>(name, Qt::FindDirectChildrenOnly) == nullptr) {
        auto* filter = new PlainTextBoxes(&app);
        filter->setObjectName(name);
        app.installEventFilter(filter);
    }
}

} // namespace vodogled::qt
