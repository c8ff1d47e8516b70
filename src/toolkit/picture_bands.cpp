#include "toolkit/picture_bands.h"

#include "toolkit/floor_div.h"

#include <algorithm>

namespace vodogled {

namespace {

// Bands of about this many device rows: fine enough that a label or a
// horizontal line takes little beyond its own rows, coarse enough that a
// line down the whole picture looks at a few dozen bands.
constexpr int kDeviceRows = 16;

} // namespace

PictureBands::PictureBands(PixelScale scale, int height)
{
    // A multiple of the scale's denominator begins on a device pixel edge,
    // rows_ · num / den device rows on.
    const int numerator = std::max(scale.num, 1);
    const int denominator = std::max(scale.den, 1);
    rows_ = denominator * ((kDeviceRows + numerator - 1) / numerator);
    deviceRows_ = rows_ / denominator * numerator;
    const int bands = (std::max(height, 0) + rows_ - 1) / rows_;
    held_.assign(static_cast<size_t>(bands), 0);
    unheld_ = bands;
}

std::pair<int, int> PictureBands::reaching(int64_t top, int64_t bottom) const noexcept
{
    const int64_t bands = count();
    const int64_t first = std::clamp<int64_t>(floorDiv<int64_t>(top, rows_), 0, bands);
    const int64_t last =
        std::clamp<int64_t>(floorDiv<int64_t>(bottom + rows_ - 1, rows_), first, bands);
    return {static_cast<int>(first), static_cast<int>(last)};
}

int PictureBands::runEnd(int row) const noexcept
{
    int band = row / deviceRows_;
    const bool was = held(band);
    while (band < count() && held(band) == was) {
        ++band;
    }
    return band * deviceRows_;
}

} // namespace vodogled
