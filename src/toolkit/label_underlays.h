#pragma once

#include "toolkit/banded_pixels.h"
#include "toolkit/picture_record.h"

#include <optional>
#include <vector>

namespace vodogled {

class Label;

/// The drawing under each label painted on the picture, kept device pixel
/// for device pixel beside it, so that taking the label off gives that
/// drawing back rather than a hole. The picture draws every later operation
/// that reaches a label's box on its underlay too.
class LabelUnderlays {
public:
    using Underlay = PictureBase::Underlay;

    /// The underlays, oldest first.
    [[nodiscard]] std::vector<Underlay>& all() noexcept { return underlays_; }
    [[nodiscard]] const std::vector<Underlay>& all() const noexcept { return underlays_; }

    /// A new underlay for a label about to be painted, holding what lies
    /// under its box now.
    Underlay& keep(const PaintedLabel& label, BandedPixels& pixels);

    /// What taking a label off gave back.
    struct TakenOff {
        Box box;
        /// Its box and caption's cell together.
        Bounds extent;
        /// Whether the pixels given back are the window colour alone: the
        /// label lay on plain window colour, its text within its box, over
        /// no other label.
        bool clean = false;
    };
    /// Writes back what lay under `label` and forgets its underlay; nothing
    /// for a label not on the picture.
    std::optional<TakenOff> takeOff(const Label& label, BandedPixels& pixels);

    /// Keeps the device pixels under the label's box (0 beyond the picture),
    /// or with `copy` false only sizes the buffer, for a box that a drawing
    /// about to follow covers whole.
    static void capture(Underlay& under, BandedPixels& pixels, bool copy);
    /// Whether an underlay is the window colour alone, all of it on the
    /// picture.
    [[nodiscard]] static bool isPlain(const Underlay& under, const BandedPixels& pixels);
    /// A view of an underlay's pixels, in picture coordinates.
    [[nodiscard]] static PixelView viewOf(Underlay& under, PixelScale scale) noexcept;

private:
    std::vector<Underlay> underlays_;
};

} // namespace vodogled
