/*
 * Passes drawing on to a raster surface and notes it as primitives on the way. Canvas and overlay
 * operations come in through the callbacks of the two taps, labels through the two overrides at
 * the end. They all append to one step, in the order they were issued, and `take` hands that step
 * over and starts another.
 */
#include "recording_surface.h"

#include "toolkit/controls.h"

#include <utility>

namespace vodogled::bench {

Primitive primitiveOf(const CanvasOp& op)
{
    switch (op.kind) {
    case CanvasOp::Kind::Pen:
        return {Primitive::Pen, op.colour, 0, 0, 0, {}, {}};
    case CanvasOp::Kind::Brush:
        return {Primitive::Brush, op.colour, 0, 0, 0, {}, {}};
    case CanvasOp::Kind::Font:
        return {Primitive::FontSize, op.points, 0, 0, 0, {}, {}};
    case CanvasOp::Kind::Rectangle:
        return {Primitive::Rectangle, op.x1, op.y1, op.x2, op.y2, {}, {}};
    case CanvasOp::Kind::Ellipse:
        return {Primitive::Ellipse, op.x1, op.y1, op.x2, op.y2, {}, {}};
    case CanvasOp::Kind::MoveTo:
        return {Primitive::MoveTo, op.x1, op.y1, 0, 0, {}, {}};
    case CanvasOp::Kind::LineTo:
        return {Primitive::LineTo, op.x1, op.y1, 0, 0, {}, {}};
    case CanvasOp::Kind::Text:
        return {Primitive::Text, op.x1, op.y1, 0, 0, op.text, {}};
    case CanvasOp::Kind::PenStyle:
        // A dashed pen is noted as 1, every other style as 0.
        return {Primitive::PenStyle, op.style == PenStyle::Dash ? 1 : 0, 0, 0, 0, {}, {}};
    }
    return {};
}

// Both callbacks hold `this`, so the surface must stay at one address while its taps are in use,
// and `target` must outlive it.
RecordingSurface::RecordingSurface(qt::RasterSurface& target)
    : target_(target),
      tap_(target, [this](const CanvasOp& op) { step_.push_back(primitiveOf(op)); }),
      overlayTap_(
          target.overlay(), [this](const CanvasOp& op) { step_.push_back(primitiveOf(op)); },
          [this] {
              step_.push_back({Primitive::ClearOverlay, 0, 0, 0, 0, {}, {}});
          })
{
}

// The boxes of painted labels are kept across steps: a label painted in one step can be taken off
// in a later one.
Step RecordingSurface::take()
{
    Step step;
    // The swap leaves `step_` empty for the next primitives and copies nothing.
    step.swap(step_);
    return step;
}

void RecordingSurface::paintLabel(const Label& label)
{
    const Box box{label.left(), label.top(), label.width(), label.height()};
    // A label painted again replaces its earlier box, so the erase uses the latest one.
    painted_[&label] = box;
    step_.push_back({Primitive::PaintLabel, box.left, box.top, box.width, box.height,
                     label.caption(), label.font()});
    target_.paintLabel(label);
}

void RecordingSurface::erasePaintedLabel(const Label& label)
{
    // For a label with no box on record no primitive is noted, though the target is still told to
    // erase it. Dropping the entry after an erase keeps a second erase out of the step as well.
    const auto it = painted_.find(&label);
    if (it != painted_.end()) {
        const Box box = it->second;
        step_.push_back({Primitive::EraseLabel, box.left, box.top, box.width, box.height, {}, {}});
        painted_.erase(it);
    }
    target_.erasePaintedLabel(label);
}

} // namespace vodogled::bench
