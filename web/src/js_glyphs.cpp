#include "js_glyphs.h"

#include "toolkit/floor_div.h"

#include <algorithm>

// Implemented by the page's script (glyph_library.js).
extern "C" {
// Texts go over with a byte length, since a string_view need not end in a zero.
void vodogled_measure_text(const char* text, int length, int pixelHeight, int bold, int* size);
int vodogled_text_ascent(int pixelHeight);
void vodogled_text_coverage(const char* text, int length, int pixelHeight, int bold, int scaleNum,
                            int scaleDen, int width, int height, uint8_t* coverage);
}

namespace vodogled::web {

TextSize JsGlyphs::measure(const FontSpec& font, std::string_view text) const
{
    SizeKey key{std::string(text), font.pixelHeight, font.bold};
    if (const auto it = sizes_.find(key); it != sizes_.end()) {
        return it->second;
    }
    int size[2] = {0, 0};
    vodogled_measure_text(text.data(), static_cast<int>(text.size()), font.pixelHeight,
                          font.bold ? 1 : 0, size);
    // A full cache is emptied whole before the insertion, which bounds it at kKept entries.
    if (sizes_.size() == kKept) {
        sizes_.clear();
    }
    return sizes_.emplace(std::move(key), TextSize{size[0], size[1]}).first->second;
}

int JsGlyphs::ascent(const FontSpec& font) const
{
    return vodogled_text_ascent(font.pixelHeight);
}

namespace {

/// The words' coverage of a cell of device pixels, as the browser draws
/// them: it gives their pixels as RGBA, whose alpha is the coverage, taken
/// here rather than by the page's script, which runs slowly yet as the page
/// starts and draws its first words.
std::vector<uint8_t> browserCoverage(std::string_view text, const FontSpec& font,
                                     const PixelView& view, int width, int height)
{
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> coverage(4 * cells);
    vodogled_text_coverage(text.data(), static_cast<int>(text.size()), font.pixelHeight,
                           font.bold ? 1 : 0, view.scaleNum, view.scaleDen, width, height,
                           coverage.data());
    for (size_t i = 0; i < cells; ++i) {
        coverage[i] = coverage[4 * i + 3];
    }
    coverage.resize(cells);
    coverage.shrink_to_fit();
    return coverage;
}

uint32_t blend(uint32_t under, uint32_t over, uint32_t alpha)
{
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t a = (over >> shift) & 0xFFu;
        const uint32_t b = (under >> shift) & 0xFFu;
        out |= ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

/// The ink blended into the view's pixels by the coverage of the cell at
/// (left, top), width × height device pixels, as far as the view holds it.
void blendInto(const PixelView& view, const std::vector<uint8_t>& coverage, int left, int top,
               int width, int height, uint32_t ink)
{
    const int fromRow = std::max(top, 0);
    const int toRow = std::min(top + height, view.deviceHeight);
    const int fromCol = std::max(left, 0);
    const int toCol = std::min(left + width, view.deviceWidth);
    for (int row = fromRow; row < toRow; ++row) {
        uint32_t* pixels = view.bits + static_cast<std::ptrdiff_t>(row) * view.stride;
        const uint8_t* alpha =
            coverage.data() + static_cast<std::ptrdiff_t>(row - top) * width - left;
        for (int col = fromCol; col < toCol; ++col) {
            if (alpha[col] != 0) {
                pixels[col] = blend(pixels[col], ink, alpha[col]);
            }
        }
    }
}

} // namespace

void JsGlyphs::drawGlyphs(const PixelView& view, int x, int y, TextSize cell, std::string_view text,
                          const FontSpec& font)
{
    // The cell's device pixels relative to the view, as the rasterizer maps
    // picture pixels (from the picture's own origin, so that a view of a part
    // of the picture agrees with the whole): the cell reaches the view, so
    // they fit in an int.
    const auto device = [&](int64_t v, int origin) {
        return static_cast<int>(floorDiv(v * view.scaleNum, int64_t{view.scaleDen}) -
                                floorDiv(int64_t{origin} * view.scaleNum, int64_t{view.scaleDen}));
    };
    const int left = device(x, view.originX);
    const int top = device(y, view.originY);
    const int width = device(int64_t{x} + cell.width, view.originX) - left;
    const int height = device(int64_t{y} + cell.height, view.originY) - top;
    if (width <= 0 || height <= 0) {
        return;
    }
    CoverageKey key{std::string(text),
                    font.pixelHeight,
                    font.bold,
                    view.scaleNum,
                    view.scaleDen,
                    width,
                    height};
    auto it = coverages_.find(key);
    if (it == coverages_.end()) {
        std::vector<uint8_t> coverage = browserCoverage(text, font, view, width, height);
        if (coverages_.size() == kKept) {
            coverages_.clear();
        }
        it = coverages_.emplace(std::move(key), std::move(coverage)).first;
    }
    blendInto(view, it->second, left, top, width, height, argb(font.colour));
}

} // namespace vodogled::web
