#include "recording_surface.h"

#include "toolkit/controls.h"

#include <utility>

namespace vodogled::bench {

Step RecordingSurface::take()
{
    Step step;
    step.swap(step_);
    return step;
}

void RecordingSurface::paintLabel(const Label& label)
{
    const Box box{label.left(), label.top(), label.width(), label.height()};
    painted_[&label] = box;
    step_.push_back({Primitive::PaintLabel, box.left, box.top, box.width, box.height,
                     label.caption(), label.font()});
    target_.paintLabel(label);
}

void RecordingSurface::erasePaintedLabel(const Label& label)
{
    const auto it = painted_.find(&label);
    if (it != painted_.end()) {
        const Box box = it->second;
        step_.push_back({Primitive::EraseLabel, box.left, box.top, box.width, box.height, {}, {}});
        painted_.erase(it);
    }
    target_.erasePaintedLabel(label);
}

void RecordingSurface::setPen(Colour c)
{
    step_.push_back({Primitive::Pen, c, 0, 0, 0, {}, {}});
    target_.setPen(c);
}

void RecordingSurface::setBrush(Colour c)
{
    step_.push_back({Primitive::Brush, c, 0, 0, 0, {}, {}});
    target_.setBrush(c);
}

void RecordingSurface::setFontSize(int points)
{
    step_.push_back({Primitive::FontSize, points, 0, 0, 0, {}, {}});
    target_.setFontSize(points);
}

void RecordingSurface::rectangle(int x1, int y1, int x2, int y2)
{
    step_.push_back({Primitive::Rectangle, x1, y1, x2, y2, {}, {}});
    target_.rectangle(x1, y1, x2, y2);
}

void RecordingSurface::ellipse(int x1, int y1, int x2, int y2)
{
    step_.push_back({Primitive::Ellipse, x1, y1, x2, y2, {}, {}});
    target_.ellipse(x1, y1, x2, y2);
}

void RecordingSurface::moveTo(int x, int y)
{
    step_.push_back({Primitive::MoveTo, x, y, 0, 0, {}, {}});
    target_.moveTo(x, y);
}

void RecordingSurface::lineTo(int x, int y)
{
    step_.push_back({Primitive::LineTo, x, y, 0, 0, {}, {}});
    target_.lineTo(x, y);
}

void RecordingSurface::textOut(int x, int y, std::string_view text)
{
    step_.push_back({Primitive::Text, x, y, 0, 0, std::string(text), {}});
    target_.textOut(x, y, text);
}

} // namespace vodogled::bench
