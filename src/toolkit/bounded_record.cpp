/*
 * Collects operations and labels in one ordered list of entries and keeps a running count of their
 * size, which each restart and take sets back to 0.
 */
#include "toolkit/bounded_record.h"

#include <utility>

namespace vodogled {

bool BoundedRecord::note(const CanvasOp& op)
{
    record_.entries.push_back({RecordEntry::Kind::Draw, op, 0});
    bytes_ += sizeof(RecordEntry) + (op.text.size() > 15 ? op.text.size() : 0);
    // Exactly at the bound is still within it.
    return bytes_ > PictureRecord::kBoundBytes;
}

void BoundedRecord::noteLabel(RecordEntry::Kind kind, PaintedLabel label)
{
    // The label goes in first, so its index is the new size less one: 0 for the first.
    record_.labels.push_back(std::move(label));
    record_.entries.push_back({kind, {}, static_cast<uint32_t>(record_.labels.size() - 1)});
    bytes_ += sizeof(RecordEntry) + sizeof(PaintedLabel) + record_.labels.back().caption.size();
}

void BoundedRecord::restart(const CanvasState& start)
{
    record_.entries.clear();
    record_.labels.clear();
    record_.hasBase = false;
    record_.base = PictureBase{};
    record_.start = start;
    bytes_ = 0;
}

void BoundedRecord::restartFrom(PictureBase base, const CanvasState& start)
{
    PictureRecord record;
    record.start = start;
    record.hasBase = true;
    record.base = std::move(base);
    record_ = std::move(record);
    // The base itself is not counted.
    bytes_ = 0;
}

PictureRecord BoundedRecord::take()
{
    PictureRecord record = std::move(record_);
    // A moved-from record has no promised contents, so a fresh one replaces it.
    record_ = PictureRecord{};
    bytes_ = 0;
    return record;
}

} // namespace vodogled
