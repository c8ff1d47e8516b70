/*
 * Packs canvas operations and label events into small entries and turns them back into canvas
 * calls. For each operation, note updates state_ and hands add an entry; a rectangle over the
 * whole area first goes through restart, then becomes the first entry of the new record. replay
 * puts start_ back and walks the entries in order, so start_ has to be the state just before the
 * first of them.
 */
#include "toolkit/drawing_record.h"

#include "toolkit/picture_geometry.h"

#include <algorithm>

namespace vodogled {

// Runs before note follows and adds the rectangle, so start_ is the state that rectangle is drawn
// in. It also ends an overflow: from here on entries are kept again.
void DrawingRecord::restart()
{
    start_ = state_;
    cleared_ = true;
    overflowed_ = false;
    entries_.clear();
    texts_.clear();
    labels_.clear();
    operations_ = 0;
}

void DrawingRecord::add(const Entry& entry)
{
    // After an overflow entries are refused until restart, while note goes on following state_, so
    // that the next record begins with the right pen, brush and position.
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
    // As the picture takes it: a rectangle over the whole picture area
    // starts the picture afresh, and the record with it.
    if (op.kind == CanvasOp::Kind::Rectangle &&
        startsNewPicture(boxBounds(op.x1, op.y1, op.x2, op.y2), area_)) {
        restart();
    }
    follow(state_, op);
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
    case CanvasOp::Kind::PenStyle:
        entry.a = static_cast<int32_t>(op.style);
        break;
    case CanvasOp::Kind::Text: {
        const auto known = std::find(texts_.begin(), texts_.end(), op.text);
        entry.a = op.x1;
        entry.b = op.y1;
        // For a new text this is the size of texts_, the index push_back is about to give it: with
        // two texts held, the third gets 2.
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
    // Labels are matched by address and kept as bare pointers, so a label must live as long as a
    // replay can reach its entry.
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

CanvasOp DrawingRecord::operation(const Entry& e,
                                  const std::function<std::string(std::string_view)>& words) const
{
    switch (e.op) {
    case CanvasOp::Kind::Pen:
    case CanvasOp::Kind::Brush:
        return CanvasOp::setting(e.op, e.colour);
    case CanvasOp::Kind::Font:
        return CanvasOp::font(e.a);
    case CanvasOp::Kind::PenStyle:
        return CanvasOp::penStyle(static_cast<PenStyle>(e.a));
    case CanvasOp::Kind::MoveTo:
    case CanvasOp::Kind::LineTo:
        return CanvasOp::point(e.op, e.a, e.b);
    case CanvasOp::Kind::Text:
        return CanvasOp::point(e.op, e.a, e.b, words(texts_[static_cast<size_t>(e.c)]));
    case CanvasOp::Kind::Rectangle:
    case CanvasOp::Kind::Ellipse:
        break;
    }
    return CanvasOp::box(e.op, e.a, e.b, e.c, e.d);
}

void DrawingRecord::replay(Canvas& canvas, const std::function<void(const Label&, bool)>& label,
                           Colour face,
                           const std::function<std::string(std::string_view)>& words) const
{
    if (!cleared_) {
        canvas.setPen(face);
        canvas.setBrush(face);
        canvas.rectangle(area_.left, area_.top, area_.right, area_.bottom);
    }
    // Set after the rectangle above, which left the canvas's pen and brush in the face colour.
    canvas.setPen(start_.pen);
    canvas.setBrush(start_.brush);
    canvas.setFontSize(start_.fontPoints);
    if (start_.penStyle != PenStyle::Solid) {
        // The program's pen is solid between its strokes; one left dashed
        // is set again.
        canvas.setPenStyle(start_.penStyle);
    }
    canvas.moveTo(start_.penX, start_.penY);
    // Neither canvas nor label may add to this record during the loop: a growing entries_ would
    // invalidate the iterator.
    for (const Entry& e : entries_) {
        if (e.kind == Entry::Kind::Op) {
            apply(operation(e, words), canvas);
        } else {
            label(*labels_[static_cast<size_t>(e.a)], e.kind == Entry::Kind::Painted);
        }
    }
}

} // namespace vodogled
