#pragma once

#include "primitives.h"
#include "toolkit/canvas_tap.h"
#include "toolkit/overlay.h"
#include "toolkit/qt/raster_surface.h"
#include "toolkit/surface.h"

#include <map>

namespace vodogled::bench {

/// A canvas operation as the primitive the limit replays.
[[nodiscard]] Primitive primitiveOf(const CanvasOp& op);

/// The program's backing image with every primitive noted on its way, so
/// that a run can be replayed later without the program.
class RecordingSurface final : public Surface {
public:
    explicit RecordingSurface(qt::RasterSurface& target);

    /// The primitives issued since the last call.
    Step take();

    Canvas& canvas() override { return tap_; }
    Overlay& overlay() override { return overlayTap_; }
    [[nodiscard]] TextSize measure(const FontSpec& font, std::string_view text) const override
    {
        return target_.measure(font, text);
    }
    void paintLabel(const Label& label) override;
    void erasePaintedLabel(const Label& label) override;

private:
    struct Box {
        int left, top, width, height;
    };

    qt::RasterSurface& target_;
    CanvasTap tap_;
    // The overlay's primitives go into the same step: the limit draws them
    // too, over the picture's; a clear of the overlay costs it nothing.
    OverlayTap overlayTap_;
    Step step_;
    // A label is taken off in the box it was painted in, which its caption
    // may since have changed.
    std::map<const Label*, Box> painted_;
};

} // namespace vodogled::bench
