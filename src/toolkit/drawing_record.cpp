#include "toolkit/drawing_record.h"

#include <algorithm>

namespace vodogled {

void DrawingRecord::restart(const CanvasState& start, bool cleared)
{
    start_ = start;
    cleared_ = cleared;
    overflowed_ = false;
    entries_.clear();
    texts_.clear();
    labels_.clear();
    operations_ = 0;
}

void DrawingRecord::add(const Entry& entry)
{
    if (overflowed_) {
        return;
    }
    if (entries_.size() >= kBound) {
        // The oldest part cannot be drawn again without what followed it:
        // all of it goes.
        overflowed_ = true;
        entries_.clear();
        entries_.shrink_to_fit();
        texts_.clear();
        labels_.clear();
        operations_ = 0;
        return;
    }
    entries_.push_back(entry);
    operations_ += entry.kind == Entry::Kind::Op ? 1 : 0;
}

void DrawingRecord::note(const CanvasOp& op)
{
    Entry entry;
    entry.op = op.kind;
    switch (op.kind) {
    case CanvasOp::Kind::Pen:
    case CanvasOp::Kind::Brush:
        entry.colour = op.colour;
        break;
    case CanvasOp::Kind::Font:
        entry.a = op.points;
        break;
    case CanvasOp::Kind::Text: {
        const auto known = std::find(texts_.begin(), texts_.end(), op.text);
        entry.a = op.x1;
        entry.b = op.y1;
        entry.c = static_cast<int32_t>(known - texts_.begin());
        if (known == texts_.end() && !overflowed_) {
            texts_.push_back(op.text);
        }
        break;
    }
    default:
        entry.a = op.x1;
        entry.b = op.y1;
        entry.c = op.x2;
        entry.d = op.y2;
        break;
    }
    add(entry);
}

void DrawingRecord::addLabel(Entry::Kind kind, const Label& label)
{
    const auto known = std::find(labels_.begin(), labels_.end(), &label);
    Entry entry;
    entry.kind = kind;
    entry.a = static_cast<int32_t>(known - labels_.begin());
    if (known == labels_.end() && !overflowed_) {
        labels_.push_back(&label);
    }
    add(entry);
}

void DrawingRecord::notePainted(const Label& label)
{
    addLabel(Entry::Kind::Painted, label);
}

void DrawingRecord::noteErased(const Label& label)
{
    addLabel(Entry::Kind::Erased, label);
}

void DrawingRecord::replay(Canvas& canvas, const std::function<void(const Label&, bool)>& label,
                           const Box& area, Colour face,
                           const std::function<std::string(std::string_view)>& words) const
{
    if (!cleared_) {
        canvas.setPen(face);
        canvas.setBrush(face);
        canvas.rectangle(area.left, area.top, area.right, area.bottom);
    }
    canvas.setPen(start_.pen);
    canvas.setBrush(start_.brush);
    canvas.setFontSize(start_.fontPoints);
    canvas.moveTo(start_.penX, start_.penY);
    for (const Entry& e : entries_) {
        if (e.kind != Entry::Kind::Op) {
            label(*labels_[static_cast<size_t>(e.a)], e.kind == Entry::Kind::Painted);
            continue;
        }
        switch (e.op) {
        case CanvasOp::Kind::Pen:
            canvas.setPen(e.colour);
            break;
        case CanvasOp::Kind::Brush:
            canvas.setBrush(e.colour);
            break;
        case CanvasOp::Kind::Font:
            canvas.setFontSize(e.a);
            break;
        case CanvasOp::Kind::Rectangle:
            canvas.rectangle(e.a, e.b, e.c, e.d);
            break;
        case CanvasOp::Kind::Ellipse:
            canvas.ellipse(e.a, e.b, e.c, e.d);
            break;
        case CanvasOp::Kind::MoveTo:
            canvas.moveTo(e.a, e.b);
            break;
        case CanvasOp::Kind::LineTo:
            canvas.lineTo(e.a, e.b);
            break;
        case CanvasOp::Kind::Text:
            canvas.textOut(e.a, e.b, words(texts_[static_cast<size_t>(e.c)]));
            break;
        }
    }
}

} // namespace vodogled
