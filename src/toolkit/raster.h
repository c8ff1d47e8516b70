#pragma once

#include <cstdint>
#include <functional>

namespace vodogled {

/// A window onto 32-bit pixels: `width` × `height` pixels of the picture
/// whose top-left pixel stands at (originX, originY). Drawing is given in
/// picture coordinates anywhere in the 32-bit range and lands only on the
/// pixels the view holds.
///
/// On a high-density screen each picture pixel covers scaleNum / scaleDen
/// device pixels each way: picture column x fills device columns
/// floor(x·num/den) … floor((x+1)·num/den) − 1 (relative to the origin), so
/// a line stays as sharp as the ratio allows, and exactly sharp at 2.
struct PixelView {
    uint32_t* bits = nullptr;
    /// Picture pixels the view holds, each way.
    int width = 0;
    int height = 0;
    /// Device pixels from one row to the next.
    int stride = 0;
    int originX = 0;
    int originY = 0;
    int scaleNum = 1;
    int scaleDen = 1;
    /// Device pixels the buffer holds; at a scale of 1, width and height.
    int deviceWidth = 0;
    int deviceHeight = 0;
};

/// A view of a device buffer at the given scale, holding every picture pixel
/// that reaches the buffer.
[[nodiscard]] PixelView scaledView(uint32_t* bits, int deviceWidth, int deviceHeight, int stride,
                                   int originX, int originY, int scaleNum, int scaleDen) noexcept;

/// The part of a view that lies in the picture pixels left … right−1, top …
/// bottom−1: drawing on it lands on the same device pixels as on the whole
/// view, and on none outside the part. Empty where they do not meet.
[[nodiscard]] PixelView clippedView(const PixelView& view, int left, int top, int right,
                                    int bottom) noexcept;

/// Fills columns x1 … x2−1 of rows y1 … y2−1 (corners sorted first).
void fillBox(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t colour);

/// The box filled with `brush`, its border pixels in `pen`.
void drawRectangle(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t pen,
                   uint32_t brush);

/// The ellipse inscribed in the box: pixels whose centres lie inside it, in
/// `brush`, and those of them with a neighbour outside it, in `pen`.
void drawEllipse(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t pen,
                 uint32_t brush);

/// The dashes of a dashed line: along its longer axis, counted from its first
/// pixel, `on` pixels drawn and then `off` left, again and again. A picture
/// drawn again at another scale keeps them in picture pixels.
struct DashPattern {
    static constexpr int on = 6;
    static constexpr int off = 4;
};

/// From (x1, y1) up to, not including, (x2, y2). Along the longer axis every
/// pixel is drawn; across it the line takes the nearest pixel, halves rounded
/// toward larger coordinates. `dashed`: only the pixels of its dashes
/// (DashPattern), which a solid line between the same points covers.
void drawLine(const PixelView& view, int x1, int y1, int x2, int y2, uint32_t pen,
              bool dashed = false);

/// The smallest box that holds every pixel the operation may touch, as
/// (left, top, right, bottom) with right and bottom excluded, in 64 bits so
/// that boxes beyond the 32-bit range are not wrapped.
struct Bounds {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;

    [[nodiscard]] bool intersects(const Bounds& other) const noexcept
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

[[nodiscard]] Bounds boxBounds(int x1, int y1, int x2, int y2) noexcept;
[[nodiscard]] Bounds lineBounds(int x1, int y1, int x2, int y2) noexcept;
[[nodiscard]] Bounds viewBounds(const PixelView& view) noexcept;

/// The line drawLine draws, in runs of at most `run` pixels that begin and
/// end at multiples of `run` along its longer axis: `box` gets each run's
/// bounds, for the runs whose longer-axis coordinates lie inside `clip`. A
/// long slanting line is so covered by many small boxes rather than one
/// that holds half the picture.
void lineRuns(const Bounds& clip, int x1, int y1, int x2, int y2, int run,
              const std::function<void(const Bounds&)>& box);

/// A device pixel ratio as a fraction: each picture pixel covers num / den
/// device pixels each way, and picture coordinate v begins at device pixel
/// floor(v · num / den).
struct PixelScale {
    int num = 1;
    int den = 1;

    /// The ratio held exactly where it is one of the usual ones (0.25, 0.5,
    /// 0.75, 1.25, 1.5, 1.75, 2, 3), kept between 0.25 and 8.
    [[nodiscard]] static PixelScale of(double ratio) noexcept;

    [[nodiscard]] bool whole() const noexcept { return num % den == 0; }
    [[nodiscard]] double ratio() const noexcept { return static_cast<double>(num) / den; }
    /// The device pixel where picture coordinate v begins.
    [[nodiscard]] int toDevice(int v) const noexcept;

    /// Member by member: the same ratio where both are in lowest terms, as
    /// of() gives them.
    friend bool operator==(const PixelScale&, const PixelScale&) = default;
};

} // namespace vodogled
