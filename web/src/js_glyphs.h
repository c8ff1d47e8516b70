#pragma once

#include "toolkit/raster_picture.h"
#include "toolkit/vector_picture.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vodogled::web {

/// Text measured and drawn by the browser's own engine in the page's font:
/// the page's script renders a text into a small canvas and hands back its
/// pixels, whose alpha is the coverage blended here into the picture's
/// pixels in the font's colour. Everything else in the picture is our own rasterizer's.
///
/// Sizes and coverages are kept, since a run draws the same few texts
/// ("P", "T") at every step and each trip to the script costs more than
/// the drawing. The same measures lay out the words of a saved SVG.
class JsGlyphs final : public GlyphPainter, public TextMetrics {
public:
    [[nodiscard]] TextSize measure(const FontSpec& font, std::string_view text) const override;
    [[nodiscard]] int ascent(const FontSpec& font) const override;
    void drawGlyphs(const PixelView& view, int x, int y, TextSize cell, std::string_view text,
                    const FontSpec& font) override;

private:
    // More texts than the picture and its labels show at once.
    static constexpr size_t kKept = 512;

    using SizeKey = std::tuple<std::string, int, bool>;
    using CoverageKey = std::tuple<std::string, int, bool, int, int, int, int>;

    mutable std::map<SizeKey, TextSize> sizes_;
    std::map<CoverageKey, std::vector<uint8_t>> coverages_;
};

} // namespace vodogled::web
