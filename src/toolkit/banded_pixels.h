#pragma once

#include "toolkit/picture_bands.h"
#include "toolkit/raster.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vodogled {

/// A picture's device pixels, held band by band (PictureBands): the memory
/// is taken from the system untouched, and a band is written in the window
/// colour the first time a drawing reaches it. Until then its rows show
/// that colour without holding it.
class BandedPixels {
public:
    BandedPixels() = default;
    /// width × height picture pixels at the scale, no band held; `face` is
    /// the window colour the bands not held show.
    BandedPixels(int width, int height, PixelScale scale, uint32_t face);

    /// Picture pixels each way, and device pixels.
    [[nodiscard]] int width() const noexcept { return width_; }
    [[nodiscard]] int height() const noexcept { return height_; }
    [[nodiscard]] int deviceWidth() const noexcept { return deviceWidth_; }
    [[nodiscard]] int deviceHeight() const noexcept { return deviceHeight_; }
    [[nodiscard]] PixelScale scale() const noexcept { return scale_; }
    [[nodiscard]] uint32_t face() const noexcept { return face_; }
    [[nodiscard]] const PictureBands& bands() const noexcept { return bands_; }

    /// The pixels, row after row, deviceWidth() apart: defined only in the
    /// held bands' rows.
    [[nodiscard]] uint32_t* data() noexcept { return pixels_.get(); }
    [[nodiscard]] const uint32_t* data() const noexcept { return pixels_.get(); }
    /// Device row `y`.
    [[nodiscard]] uint32_t* row(int y) noexcept
    {
        return pixels_.get() + static_cast<size_t>(y) * static_cast<size_t>(deviceWidth_);
    }
    [[nodiscard]] const uint32_t* row(int y) const noexcept
    {
        return pixels_.get() + static_cast<size_t>(y) * static_cast<size_t>(deviceWidth_);
    }
    /// A view of every pixel, in picture coordinates.
    [[nodiscard]] PixelView view() noexcept;

    /// Holds the bands of picture rows top … bottom−1, each written in the
    /// window colour first.
    void hold(int64_t top, int64_t bottom);
    void holdAll();
    /// Every band held, once every pixel has been written.
    void markAllHeld() noexcept;

    /// Calls drawOn with the parts of `whole` (a view of these pixels) in
    /// the held bands that rows top … bottom−1 reach: a drawing in the
    /// window colour alone need not touch the others, which show it already.
    template <typename Draw>
    void onHeld(const PixelView& whole, int64_t top, int64_t bottom, Draw&& drawOn) const
    {
        const auto [first, last] = bands_.reaching(top, bottom);
        const int rows = bands_.rows();
        for (int band = first; band < last;) {
            if (!bands_.held(band)) {
                ++band;
                continue;
            }
            int end = band + 1;
            while (end < last && bands_.held(end)) {
                ++end;
            }
            drawOn(clippedView(whole, whole.originX, band * rows, whole.originX + whole.width,
                               end * rows));
            band = end;
        }
    }

    /// The pixels, with the window colour in the bands not held.
    [[nodiscard]] std::vector<uint32_t> wholeCopy() const;

    /// Grows to width × height picture pixels, neither less than now: the
    /// bands held stay held, as wide as the pixels now are and, for the last
    /// one, as high; the others, old and new, stay untouched.
    void growTo(int width, int height);

private:
    void holdBand(int band);

    int width_ = 0;
    int height_ = 0;
    PixelScale scale_;
    int deviceWidth_ = 0;
    int deviceHeight_ = 0;
    uint32_t face_ = 0;
    // Taken untouched; only the held bands' rows are written.
    std::unique_ptr<uint32_t[]> pixels_;
    PictureBands bands_;
};

} // namespace vodogled
