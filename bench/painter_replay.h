#pragma once

#include "primitives.h"
#include "toolkit/qt/fonts.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class QFont;

namespace vodogled::bench {

/// The limit of a drawing step: the primitives the program issued, sent
/// straight to QPainter with none of the program's work. Colours, fonts,
/// text cells, strings and the pen state each step starts from are all made
/// ready beforehand, so a replay is QPainter calls and nothing else.
class PainterReplay {
public:
    PainterReplay(const std::vector<Step>& steps, qt::FontBook& fonts);

    /// Draws step `index` on `image` with one painter, as a handler that
    /// drew with QPainter would.
    void replay(size_t index, QImage& image) const;

    [[nodiscard]] size_t size() const noexcept { return steps_.size(); }

private:
    struct Op {
        enum Kind : uint8_t { Pen, Brush, Rect, Ellipse, Line, Text, Restore } kind = Pen;
        // The pen or brush; the background of text.
        QColor colour;
        QRect rect;
        QPoint from;
        QPoint to;
        // Text: its string, font and ink, and the pen in force after it.
        QString text;
        const QFont* font = nullptr;
        QColor ink;
        QColor pen;
        const QImage* pixels = nullptr;
    };

    std::vector<std::vector<Op>> steps_;
    std::vector<std::unique_ptr<QImage>> underlays_;
};

/// What the window does with a handler's damage: copies that part of the
/// picture into its own window-sized image. The damage is in picture
/// pixels; both images carry the screen's device pixel ratio.
void copyDamage(QImage& window, const QImage& picture, const QRect& damage);

} // namespace vodogled::bench
