#pragma once

#include <QFont>
#include <QProxyStyle>

namespace vodogled::qt {

/// The platform's style at the window's factor: Qt cannot change its own
/// scale while it runs, so the style's sizes (margins, icons, indicators,
/// scroll bars) are made larger by the factor here, and the arrows it
/// draws are drawn at it, so that a menu or a dialog at a factor's fonts is
/// laid out as it would be on a screen of that density. The keyboard's
/// focus on a button is a frame at least 2 pixels wide, scaled with the
/// design, so that it can be seen on a projector.
class ScaledStyle final : public QProxyStyle {
public:
    /// `base` becomes the style's own.
    ScaledStyle(QStyle* base, double factor);

    [[nodiscard]] double factor() const noexcept { return factor_; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    void drawArrow(PrimitiveElement element, const QStyleOption& option, QPainter& painter) const;

    double factor_;
};

/// The width of the keyboard's focus frame at the factor: the design's 2
/// pixels, scaled.
[[nodiscard]] int focusFrameWidth(double factor);

/// The focus frame just inside a box's edge, `width` pixels wide.
void paintFocusFrame(QPainter& painter, const QRect& box, const QBrush& colour, int width);

/// The application's style and font at the factor from here on: every
/// menu and dialog made after it is laid out for them. Nothing changes where
/// they are at the factor already.
void useStyleAt(double factor);

/// Gives a dialog made at the factor's style and font the size Qt would
/// give it at the design's size, made larger by the factor (within its
/// screen's work area): Qt sizes some of it, the list views among them, in
/// pixels of its own that no style or font scales.
void sizeAtFactor(QWidget& dialog, double factor);

/// The application's own font, as it was before any factor, at the factor.
[[nodiscard]] QFont fontAtFactor(double factor);

} // namespace vodogled::qt
