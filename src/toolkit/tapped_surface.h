#pragma once

#include "toolkit/canvas_tap.h"
#include "toolkit/surface.h"

#include <utility>

namespace vodogled {

/// A surface whose canvas operations are handed to a sink on their way to
/// another surface's picture; measuring and labels go to that surface
/// unchanged. The runner logs through it and the page records through it.
class TappedSurface final : public Surface {
public:
    TappedSurface(Surface& picture, CanvasTap::Sink sink)
        : picture_(picture), canvas_(picture.canvas(), std::move(sink))
    {
    }
    Canvas& canvas() override { return canvas_; }
    [[nodiscard]] TextSize measure(const FontSpec& font, std::string_view text) const override
    {
        return picture_.measure(font, text);
    }
    void paintLabel(const Label& label) override { picture_.paintLabel(label); }
    void erasePaintedLabel(const Label& label) override { picture_.erasePaintedLabel(label); }

private:
    Surface& picture_;
    CanvasTap canvas_;
};

} // namespace vodogled
