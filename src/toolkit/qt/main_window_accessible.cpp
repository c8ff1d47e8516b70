// The window's roles to assistive technology: what the picture's stand-in,
// an up-down's box and the announcer are, beyond plain client areas.
#include "toolkit/qt/main_window_detail.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vodogled::qt::window_detail {

namespace {

/// A spin box to assistive technology: its value is the up-down's position
/// from its minimum to its maximum, and its text the value in use, which
/// trails the position by one click. A screen reader is told a change of it
/// by the program's announcement, once; the box sends no event of its own.
class UpDownAccessible final : public QAccessibleWidget,
                               public QAccessibleValueInterface,
                               public QAccessibleTextInterface {
public:
    explicit UpDownAccessible(UpDownBox* box)
        : QAccessibleWidget(box, QAccessible::SpinBox), box_(box)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleValueInterface: the arrows set it, not assistive technology.
    [[nodiscard]] QVariant currentValue() const override { return box_->upDown().position(); }
    void setCurrentValue(const QVariant& /*value*/) override {}
    [[nodiscard]] QVariant maximumValue() const override { return box_->upDown().max(); }
    [[nodiscard]] QVariant minimumValue() const override { return box_->upDown().min(); }
    [[nodiscard]] QVariant minimumStepSize() const override { return 1; }

    // QAccessibleTextInterface: the value in use, read-only.
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    [[nodiscard]] int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    [[nodiscard]] int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    [[nodiscard]] QString text(int startOffset, int endOffset) const override
    {
        return box_->valueText().mid(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? box_->valueText() : QAccessibleWidget::text(t);
    }
    [[nodiscard]] int characterCount() const override
    {
        return static_cast<int>(box_->valueText().size());
    }
    [[nodiscard]] QRect characterRect(int /*offset*/) const override { return {}; }
    [[nodiscard]] int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    [[nodiscard]] QString attributes(int /*offset*/, int* startOffset,
                                     int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    UpDownBox* box_;
};

} // namespace

QAccessibleInterface* roleOfOurOwn(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || className != QLatin1String("QWidget")) {
        return nullptr;
    }
    if (object->objectName() == QLatin1String(kPictureObject)) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    if (object->objectName() == QLatin1String(kAnnouncerObject)) {
        return new QAccessibleWidget(widget, QAccessible::Notification);
    }
    if (auto* box = dynamic_cast<UpDownBox*>(widget)) {
        return new UpDownAccessible(box);
    }
    return nullptr;
}

} // namespace vodogled::qt::window_detail
