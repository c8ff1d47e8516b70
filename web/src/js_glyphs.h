#pragma once

#include "toolkit/raster_picture.h"

#include <vector>

namespace vodogled::web {

/// Text measured and drawn by the browser's own engine in the page's font:
/// the page's script renders a text into a small canvas once and keeps its
/// coverage, which is blended here into the picture's pixels in the font's
/// colour. Everything else in the picture is our own rasterizer's.
class JsGlyphs final : public GlyphPainter {
public:
    [[nodiscard]] TextSize measure(const FontSpec& font, std::string_view text) const override;
    void drawGlyphs(const PixelView& view, int x, int y, TextSize cell, std::string_view text,
                    const FontSpec& font) override;

private:
    std::vector<uint8_t> coverage_;
};

} // namespace vodogled::web
