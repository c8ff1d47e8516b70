#pragma once

// What the real window shows on its screen, against its picture.

#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <cstdio>

namespace vodogled::test {

/// The device pixels where the window, as its screen shows it, differs from
/// `picture` (whose device pixels are the window's) with its top left at
/// `origin` (logical pixels) and the window colour around it, outside the
/// child widgets that cover it. `repainted`: the window painted again whole
/// instead, as when it is uncovered.
[[nodiscard]] inline int differingPixels(QWidget& window, const QImage& picture, QPoint origin = {},
                                         bool repainted = false)
{
    const double ratio = window.devicePixelRatioF();
    QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    if (repainted || shown.width() < window.width() * ratio) {
        // The offscreen platform grabs at a fractional ratio in logical
        // pixels only: the window painted again into device pixels stands in.
        shown = window.grab().toImage();
    }
    shown = shown.convertToFormat(QImage::Format_RGB32);
    QRegion covered;
    for (const QObject* child : window.children()) {
        // The picture's stand-in for assistive technology lies over all of
        // it and paints nothing.
        if (const auto* w = qobject_cast<const QWidget*>(child);
            w && w->isVisible() && w->objectName() != QLatin1String("picture")) {
            // In device pixels, with the one a fractional ratio shares.
            const QRect g = w->geometry();
            covered += QRect(QPoint(static_cast<int>(g.left() * ratio) - 1,
                                    static_cast<int>(g.top() * ratio) - 1),
                             QPoint(static_cast<int>((g.right() + 1) * ratio) + 1,
                                    static_cast<int>((g.bottom() + 1) * ratio) + 1));
        }
    }
    const int ox = static_cast<int>(origin.x() * ratio);
    const int oy = static_cast<int>(origin.y() * ratio);
    constexpr QRgb kWindowColour = 0xFFD4D0C8;
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint at(x - ox, y - oy);
            const QRgb expected = picture.rect().contains(at) ? picture.pixel(at) : kWindowColour;
            if (!covered.contains(QPoint(x, y)) && shown.pixel(x, y) != expected) {
                ++differing;
            }
        }
    }
    return differing;
}

} // namespace vodogled::test
