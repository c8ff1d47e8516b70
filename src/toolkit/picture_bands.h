#pragma once

#include "toolkit/raster.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace vodogled {

/// The picture's rows in bands, and which bands hold their device pixels.
/// A picture's memory is taken from the system untouched, and a band is
/// written only once something is drawn on it: until then it shows the
/// window colour without holding it, so that the rows nothing is drawn on
/// (most of a large screen's) cost neither memory nor the time to clear
/// them.
///
/// A band is a whole number of picture rows and of device rows, so that its
/// edges are device pixel edges at the scale: whatever is drawn on a picture
/// row lands in that row's band and in no other.
class PictureBands {
public:
    PictureBands() = default;
    /// Bands of `height` picture rows at the scale, none of them held.
    PictureBands(PixelScale scale, int height);

    /// Bands of the picture, the last one perhaps short.
    [[nodiscard]] int count() const noexcept { return static_cast<int>(held_.size()); }
    /// Picture rows and device rows of a band.
    [[nodiscard]] int rows() const noexcept { return rows_; }
    [[nodiscard]] int deviceRows() const noexcept { return deviceRows_; }

    [[nodiscard]] bool held(int band) const noexcept
    {
        return held_[static_cast<size_t>(band)] != 0;
    }
    [[nodiscard]] bool allHeld() const noexcept { return unheld_ == 0; }
    void markHeld(int band) noexcept
    {
        char& mark = held_[static_cast<size_t>(band)];
        unheld_ -= mark == 0 ? 1 : 0;
        mark = 1;
    }

    /// The bands [first, last) that picture rows top … bottom−1 reach.
    [[nodiscard]] std::pair<int, int> reaching(int64_t top, int64_t bottom) const noexcept;
    /// Whether device row `row` (of those the bands cover) is held, and the
    /// first row after it that differs in that.
    [[nodiscard]] bool heldAt(int row) const noexcept { return held(row / deviceRows_); }
    [[nodiscard]] int runEnd(int row) const noexcept;

private:
    int rows_ = 1;
    int deviceRows_ = 1;
    std::vector<char> held_;
    int unheld_ = 0;
};

} // namespace vodogled
