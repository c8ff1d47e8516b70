#pragma once

#include "primitives.h"
#include "toolkit/canvas.h"
#include "toolkit/qt/raster_surface.h"
#include "toolkit/surface.h"

#include <map>

namespace vodogled::bench {

/// The program's backing image with every primitive noted on its way, so
/// that a run can be replayed later without the program.
class RecordingSurface final : public Surface, public Canvas {
public:
    explicit RecordingSurface(qt::RasterSurface& target) : target_(target) {}

    /// The primitives issued since the last call.
    Step take();

    // Surface
    Canvas& canvas() override { return *this; }
    [[nodiscard]] TextSize measure(const FontSpec& font, std::string_view text) const override
    {
        return target_.measure(font, text);
    }
    void paintLabel(const Label& label) override;
    void erasePaintedLabel(const Label& label) override;

    // Canvas
    void setPen(Colour c) override;
    void setBrush(Colour c) override;
    void setFontSize(int points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, std::string_view text) override;

private:
    struct Box {
        int left, top, width, height;
    };

    qt::RasterSurface& target_;
    Step step_;
    // A label is taken off in the box it was painted in, which its caption
    // may since have changed.
    std::map<const Label*, Box> painted_;
};

} // namespace vodogled::bench
