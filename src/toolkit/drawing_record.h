#pragma once

#include "toolkit/canvas.h"
#include "toolkit/canvas_op.h"
#include "toolkit/damage.h"
#include "toolkit/picture_record.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vodogled {

class Label;

/// What a program drew on its picture since the picture was last started
/// afresh, in order: every canvas operation and every label painted or
/// taken off, kept compactly and within a bound, so that the program can
/// draw it all again through its canvas, the words changed (the picture's
/// words in another language). The picture's own record cannot serve: it
/// is the face's, and a face without pixels keeps none.
class DrawingRecord {
public:
    /// Entries kept at most; beyond them the record is dropped, and says so.
    static constexpr size_t kBound = size_t{1} << 16;

    /// Empty, on a picture in the window colour that no rectangle has
    /// started; a rectangle that covers `area`, the picture area, starts it
    /// afresh.
    explicit DrawingRecord(const Box& area) : area_(area) {}

    /// Keeps the operation, beginning again where it is a rectangle that
    /// starts the picture afresh.
    void note(const CanvasOp& op);
    void notePainted(const Label& label);
    void noteErased(const Label& label);

    /// The oldest part was dropped past the bound: the record can no longer
    /// draw the picture again.
    [[nodiscard]] bool overflowed() const noexcept { return overflowed_; }
    [[nodiscard]] size_t size() const noexcept { return entries_.size(); }
    /// Whether it holds a canvas operation: a record of labels alone is
    /// the window's to paint again.
    [[nodiscard]] bool draws() const noexcept { return operations_ > 0; }

    /// Draws everything again: where no rectangle started the record, first
    /// one over the picture area in `face` (which starts the picture
    /// afresh), then the canvas's state at the start, every operation with
    /// its text through `words`, and every label painted or taken off again
    /// through `label` (true where it is painted), in its caption of now.
    void replay(Canvas& canvas, const std::function<void(const Label&, bool)>& label, Colour face,
                const std::function<std::string(std::string_view)>& words) const;

private:
    /// Twenty bytes: a text's words are an index into texts_ (in `c`), a
    /// label's entry an index into labels_ (in `a`).
    struct Entry {
        enum class Kind : uint8_t { Op, Painted, Erased };
        Kind kind = Kind::Op;
        CanvasOp::Kind op = CanvasOp::Kind::Pen;
        Colour colour = clBlack;
        int32_t a = 0;
        int32_t b = 0;
        int32_t c = 0;
        int32_t d = 0;
    };
    /// Begins again, empty, in the canvas's state of now: at a rectangle
    /// that starts the picture afresh.
    void restart();
    void addLabel(Entry::Kind kind, const Label& label);
    void add(const Entry& entry);
    /// The operation an entry keeps, its text through `words`.
    [[nodiscard]] CanvasOp
    operation(const Entry& entry, const std::function<std::string(std::string_view)>& words) const;

    Box area_;
    /// The canvas's pen, brush, font and position as what was kept left
    /// them, and as they were where the record began.
    CanvasState state_;
    CanvasState start_;
    bool cleared_ = false;
    bool overflowed_ = false;
    std::vector<Entry> entries_;
    size_t operations_ = 0;
    /// The texts drawn and the labels painted, each once: a lesson writes
    /// the same few words and labels.
    std::vector<std::string> texts_;
    std::vector<const Label*> labels_;
};

} // namespace vodogled
