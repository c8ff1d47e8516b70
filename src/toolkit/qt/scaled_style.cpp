#include "toolkit/qt/scaled_style.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace vodogled::qt {

namespace {

/// The size of a design length at the factor, to the nearest pixel.
int scaled(int length, double factor)
{
    return static_cast<int>(std::lround(length * factor));
}

bool isArrow(QStyle::PrimitiveElement element)
{
    switch (element) {
    case QStyle::PE_IndicatorArrowUp:
    case QStyle::PE_IndicatorArrowDown:
    case QStyle::PE_IndicatorArrowLeft:
    case QStyle::PE_IndicatorArrowRight:
        return true;
    default:
        return false;
    }
}

/// The kinds of widget whose style adds room of its own around their words;
/// an item of a view or a header is sized by the view.
bool growsAroundContents(QStyle::ContentsType type)
{
    switch (type) {
    case QStyle::CT_MenuItem:
    case QStyle::CT_MenuBarItem:
    case QStyle::CT_PushButton:
        return true;
    default:
        return false;
    }
}

/// The platform's own style and font, as Qt chose them before the first
/// factor.
struct Unscaled {
    QString style;
    QFont font;
};

const Unscaled& unscaled()
{
    static const Unscaled own{QApplication::style()->name(), QApplication::font()};
    return own;
}

} // namespace

ScaledStyle::ScaledStyle(QStyle* base, double factor) : QProxyStyle(base), factor_(factor) {}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const
{
    const int length = QProxyStyle::pixelMetric(metric, option, widget);
    // A metric of 0 or below is no length ("none", "as the layout says").
    // A button's margin stays: the window's buttons keep the design's
    // boxes, which its captions were made to fit, and a dialog's button
    // has the room about its caption scaled instead (sizeFromContents).
    if (length <= 0 || metric == PM_ButtonMargin) {
        return length;
    }
    return std::max(1, scaled(length, factor_));
}

void ScaledStyle::drawArrow(PrimitiveElement element, const QStyleOption& option,
                            QPainter& painter) const
{
    // The style's own arrow at the design's size (8 pixels wide and 4 high
    // where its box holds that, in the words' colour a little faded),
    // drawn as a shape at the factor rather than a small picture enlarged.
    const QRectF box(option.rect);
    const double side = std::min({8.0, box.width() / factor_, box.height() / factor_});
    const double across = side * factor_ / 2;
    const double along = side * factor_ / 4;
    const QPointF c = box.center();
    QPolygonF arrow;
    switch (element) {
    case PE_IndicatorArrowUp:
        arrow << QPointF(c.x() - across, c.y() + along) << QPointF(c.x() + across, c.y() + along)
              << QPointF(c.x(), c.y() - along);
        break;
    case PE_IndicatorArrowLeft:
        arrow << QPointF(c.x() + along, c.y() - across) << QPointF(c.x() + along, c.y() + across)
              << QPointF(c.x() - along, c.y());
        break;
    case PE_IndicatorArrowRight:
        arrow << QPointF(c.x() - along, c.y() - across) << QPointF(c.x() - along, c.y() + across)
              << QPointF(c.x() + along, c.y());
        break;
    default:
        arrow << QPointF(c.x() - across, c.y() - along) << QPointF(c.x() + across, c.y() - along)
              << QPointF(c.x(), c.y() + along);
        break;
    }
    QColor colour = option.palette.buttonText().color();
    colour.setAlpha(160);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(arrow);
    painter.restore();
}

QSize ScaledStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                    const QSize& contents, const QWidget* widget) const
{
    // The room the style leaves around the contents (a button's margins, a
    // menu item's check column and borders), made larger by the factor: the
    // contents themselves are at the factor's font already.
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    if (!growsAroundContents(type)) {
        return size;
    }
    const auto grown = [this](int around, int inside) {
        return around > inside ? inside + scaled(around - inside, factor_) : around;
    };
    return {grown(size.width(), contents.width()), grown(size.height(), contents.height())};
}

QIcon ScaledStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                const QWidget* widget) const
{
    QIcon own = QProxyStyle::standardIcon(icon, option, widget);
    if (factor_ == 1.0 || own.isNull()) {
        return own;
    }
    // Each of its sizes beside the same made larger by the factor, so that
    // an icon at the factor's size is not left at the largest it has.
    QIcon larger;
    for (const QSize& size : own.availableSizes()) {
        const QPixmap pixmap = own.pixmap(size);
        larger.addPixmap(pixmap);
        larger.addPixmap(pixmap.scaled(scaled(size.width(), factor_),
                                       scaled(size.height(), factor_), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation));
    }
    return larger;
}

void ScaledStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    if (factor_ == 1.0) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // A combo box's arrow and a scroll bar's are drawn by the style itself
    // at its own size: the control without them, then each arrow at the
    // factor where it lies (a scroll bar's on a button of its own).
    if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        combo != nullptr && control == CC_ComboBox &&
        (combo->subControls & SC_ComboBoxArrow) != 0) {
        QStyleOptionComboBox without(*combo);
        without.subControls &= ~SC_ComboBoxArrow;
        QProxyStyle::drawComplexControl(control, &without, painter, widget);
        QStyleOption arrow(*option);
        arrow.rect = subControlRect(control, option, SC_ComboBoxArrow, widget);
        drawArrow(PE_IndicatorArrowDown, arrow, *painter);
        return;
    }
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    const SubControls lines = SC_ScrollBarAddLine | SC_ScrollBarSubLine;
    if (bar == nullptr || control != CC_ScrollBar || (bar->subControls & lines) == 0) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionSlider without(*bar);
    without.subControls &= ~lines;
    QProxyStyle::drawComplexControl(control, &without, painter, widget);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    for (const auto& [line, element] :
         {std::pair{SC_ScrollBarSubLine, horizontal ? PE_IndicatorArrowLeft : PE_IndicatorArrowUp},
          std::pair{SC_ScrollBarAddLine,
                    horizontal ? PE_IndicatorArrowRight : PE_IndicatorArrowDown}}) {
        if ((bar->subControls & line) == 0) {
            continue;
        }
        QStyleOption button(*option);
        button.rect = subControlRect(control, option, line, widget);
        if ((bar->activeSubControls & line) == 0) {
            button.state &= ~State_Sunken;
        }
        button.state |= State_Raised;
        QProxyStyle::drawPrimitive(PE_PanelButtonBevel, &button, painter, widget);
        drawArrow(element, button, *painter);
    }
}

void ScaledStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const
{
    if (isArrow(element) && factor_ != 1.0) {
        drawArrow(element, *option, *painter);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelButtonCommand && (option->state & State_HasFocus) != 0 &&
        (option->state & State_KeyboardFocusChange) != 0) {
        paintFocusFrame(*painter, option->rect, option->palette.highlight(),
                        focusFrameWidth(factor_));
    }
}

int focusFrameWidth(double factor)
{
    return std::max(2, scaled(2, factor));
}

void paintFocusFrame(QPainter& painter, const QRect& box, const QBrush& colour, int width)
{
    painter.fillRect(QRect(box.left(), box.top(), box.width(), width), colour);
    painter.fillRect(QRect(box.left(), box.bottom() - width + 1, box.width(), width), colour);
    painter.fillRect(QRect(box.left(), box.top(), width, box.height()), colour);
    painter.fillRect(QRect(box.right() - width + 1, box.top(), width, box.height()), colour);
}

QFont fontAtFactor(double factor)
{
    QFont font = unscaled().font;
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * factor);
    } else if (font.pixelSize() > 0) {
        font.setPixelSize(scaled(font.pixelSize(), factor));
    }
    return font;
}

void sizeAtFactor(QWidget& dialog, double factor)
{
    if (factor == 1.0) {
        return;
    }
    const QSize atFactor = dialog.sizeHint();
    // Its size at the design's own: every widget of it in the platform's
    // style and font for a moment.
    const std::unique_ptr<QStyle> own(QStyleFactory::create(unscaled().style));
    QList<QWidget*> widgets = dialog.findChildren<QWidget*>();
    widgets.prepend(&dialog);
    for (QWidget* widget : widgets) {
        widget->setStyle(own.get());
    }
    dialog.setFont(unscaled().font);
    const QSize design = dialog.sizeHint();
    for (QWidget* widget : widgets) {
        widget->setStyle(nullptr);
    }
    dialog.setFont(QFont());
    QSize size =
        atFactor.expandedTo(QSize(scaled(design.width(), factor), scaled(design.height(), factor)));
    // On the screen of the window it belongs to, where it opens.
    const QWidget* over =
        dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : &dialog;
    if (const QScreen* screen = over->screen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    dialog.resize(size);
}

void useStyleAt(double factor)
{
    const QString baseName = unscaled().style;
    if (const auto* now = dynamic_cast<const ScaledStyle*>(QApplication::style());
        now != nullptr && now->factor() == factor) {
        return;
    }
    QApplication::setFont(fontAtFactor(factor));
    QStyle* base = QStyleFactory::create(baseName);
    if (base == nullptr) {
        base = QStyleFactory::create(QStringLiteral("Fusion"));
    }
    // The application deletes the style it had.
    QApplication::setStyle(new ScaledStyle(base, factor));
}

} // namespace vodogled::qt
