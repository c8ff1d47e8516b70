/*
 * Keeps a picture's pixels in one block whose rows are filled with the window colour band by band,
 * when first needed. bands_ records which rows are defined; code that reads pixels must ask it
 * first, and code that draws must call hold before.
 */
#include "toolkit/banded_pixels.h"

#include "toolkit/pixel_count.h"

#include <algorithm>

namespace vodogled {

namespace {

/// Room for the device pixels, not written: the system gives memory its
/// pages only once they are written, so that the bands never held take
/// none.
std::unique_ptr<uint32_t[]> untouched(int deviceWidth, int deviceHeight)
{
    // Plain new leaves the numbers unset, where std::make_unique would write zeros to them all. A
    // negative size counts as 0 instead of turning into a huge size_t.
    return std::unique_ptr<uint32_t[]>(
        new uint32_t[static_cast<size_t>(std::max(deviceWidth, 0)) *
                     static_cast<size_t>(std::max(deviceHeight, 0))]);
}

} // namespace

BandedPixels::BandedPixels(int width, int height, PixelScale scale, uint32_t face)
    : width_(width), height_(height), scale_(scale), deviceWidth_(scale.toDevice(width)),
      deviceHeight_(scale.toDevice(height)), face_(face),
      pixels_(untouched(deviceWidth_, deviceHeight_)), bands_(scale, height)
{
}

PixelView BandedPixels::view() noexcept
{
    return scaledView(pixels_.get(), deviceWidth_, deviceHeight_, deviceWidth_, 0, 0, scale_.num,
                      scale_.den);
}

void BandedPixels::hold(int64_t top, int64_t bottom)
{
    const auto [first, last] = bands_.reaching(top, bottom);
    for (int band = first; band < last; ++band) {
        // A band already held is passed over, since filling it again would wipe what was drawn
        // there.
        if (!bands_.held(band)) {
            holdBand(band);
        }
    }
}

void BandedPixels::holdAll()
{
    if (!bands_.allHeld()) {
        hold(0, height_);
    }
}

void BandedPixels::markAllHeld() noexcept
{
    // Fills nothing, so a pixel the caller has not written would stay undefined.
    for (int band = 0; band < bands_.count(); ++band) {
        bands_.markHeld(band);
    }
}

void BandedPixels::holdBand(int band)
{
    const int top = std::min(band * bands_.deviceRows(), deviceHeight_);
    // The last band may be cut short: with 64 device rows a band and a height of 150, band 2
    // covers rows 128 to 149.
    const int bottom = std::min(top + bands_.deviceRows(), deviceHeight_);
    const size_t count = static_cast<size_t>(bottom - top) * static_cast<size_t>(deviceWidth_);
    std::fill_n(row(top), count, face_);
    countPixelsWritten(count);
    bands_.markHeld(band);
}

std::vector<uint32_t> BandedPixels::wholeCopy() const
{
    const size_t width = static_cast<size_t>(deviceWidth_);
    // Starts in the window colour throughout, so that the undefined rows of bands not held are
    // never read.
    std::vector<uint32_t> copy(width * static_cast<size_t>(deviceHeight_), face_);
    for (int band = 0; band < bands_.count(); ++band) {
        const int top = std::min(band * bands_.deviceRows(), deviceHeight_);
        const int bottom = std::min(top + bands_.deviceRows(), deviceHeight_);
        if (bands_.held(band)) {
            std::copy(row(top), row(bottom),
                      copy.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(top) * width));
        }
    }
    return copy;
}

void BandedPixels::growTo(int width, int height)
{
    const int newDeviceWidth = scale_.toDevice(width);
    const int newDeviceHeight = scale_.toDevice(height);
    std::unique_ptr<uint32_t[]> grown = untouched(newDeviceWidth, newDeviceHeight);
    PictureBands bands(scale_, height);
    const size_t oldRow = static_cast<size_t>(deviceWidth_);
    const size_t newRow = static_cast<size_t>(newDeviceWidth);
    for (int band = 0; band < bands_.count(); ++band) {
        if (!bands_.held(band)) {
            continue;
        }
        // A held last band may gain rows: growing from 150 to 200 device rows at 64 a band, band 2
        // now ends at 192. Its rows 150 to 191 have no old pixels and are filled whole.
        const int top = std::min(band * bands.deviceRows(), newDeviceHeight);
        const int bottom = std::min(top + bands.deviceRows(), newDeviceHeight);
        for (int y = top; y < bottom; ++y) {
            uint32_t* to = grown.get() + static_cast<size_t>(y) * newRow;
            size_t kept = 0;
            if (y < deviceHeight_) {
                const uint32_t* from = row(y);
                // Copied row by row because the rows' spacing changes; a narrower new width would
                // make this overrun the row.
                std::copy(from, from + oldRow, to);
                kept = oldRow;
            }
            std::fill(to + kept, to + newRow, face_);
            countPixelsWritten(newRow);
        }
        bands.markHeld(band);
    }
    // Replaced only now, since row, deviceHeight_ and bands_ had to describe the old pixels during
    // the copying.
    pixels_ = std::move(grown);
    bands_ = std::move(bands);
    width_ = width;
    height_ = height;
    deviceWidth_ = newDeviceWidth;
    deviceHeight_ = newDeviceHeight;
}

} // namespace vodogled
