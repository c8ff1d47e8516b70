#pragma once

#include "toolkit/canvas_tap.h"
#include "toolkit/overlay.h"
#include "toolkit/surface.h"

#include <functional>
#include <memory>
#include <utility>

namespace vodogled {

/// A surface whose canvas operations are handed to a sink on their way to
/// another surface's picture, and its layer's operations and clears to
/// sinks of their own where it is given them; measuring and labels go to
/// that surface unchanged. The runner logs through it and the page records
/// through it.
class TappedSurface final : public Surface {
public:
    TappedSurface(Surface& picture, CanvasTap::Sink sink)
        : picture_(picture), canvas_(picture.canvas(), std::move(sink))
    {
    }
    TappedSurface(Surface& picture, CanvasTap::Sink sink, CanvasTap::Sink overlaySink,
                  std::function<void()> overlayCleared)
        : picture_(picture), canvas_(picture.canvas(), std::move(sink)),
          overlay_(std::make_unique<OverlayTap>(picture.overlay(), std::move(overlaySink),
                                                std::move(overlayCleared)))
    {
    }
    Canvas& canvas() override { return canvas_; }
    Overlay& overlay() override { return overlay_ ? *overlay_ : picture_.overlay(); }
    [[nodiscard]] TextSize measure(const FontSpec& font, std::string_view text) const override
    {
        return picture_.measure(font, text);
    }
    void paintLabel(const Label& label) override { picture_.paintLabel(label); }
    void erasePaintedLabel(const Label& label) override { picture_.erasePaintedLabel(label); }
    void startBlank() override { picture_.startBlank(); }

private:
    Surface& picture_;
    CanvasTap canvas_;
    std::unique_ptr<OverlayTap> overlay_;
};

} // namespace vodogled
