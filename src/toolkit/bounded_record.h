#pragma once

#include "toolkit/canvas_op.h"
#include "toolkit/picture_record.h"

#include <cstddef>

namespace vodogled {

/// The picture's record as the picture is given its operations and labels,
/// with what it takes as its bound counts it (PictureRecord::kBoundBytes):
/// the picture draws it into a base once it is beyond the bound.
class BoundedRecord {
public:
    [[nodiscard]] const PictureRecord& record() const noexcept { return record_; }
    /// What the record takes, as its bound counts it.
    [[nodiscard]] size_t bytes() const noexcept { return bytes_; }

    /// Adds a canvas operation; true where the record is now beyond its
    /// bound.
    [[nodiscard]] bool note(const CanvasOp& op);
    void noteLabel(RecordEntry::Kind kind, PaintedLabel label);

    /// Empties the record to begin again at `start`, from the window
    /// colour; its room is kept for what follows.
    void restart(const CanvasState& start);
    /// Empties the record to begin again at `start`, from `base`.
    void restartFrom(PictureBase base, const CanvasState& start);
    /// The whole record, which is left empty.
    [[nodiscard]] PictureRecord take();

private:
    PictureRecord record_;
    size_t bytes_ = 0;
};

} // namespace vodogled
