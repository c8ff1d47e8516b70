/*
 * Redraws device pixels at another scale by taking the nearest old pixel for each new one, without
 * blending. The overload that returns a vector only allocates it and calls the one that writes
 * through a pointer, whose caller must provide room for newWidth × newHeight pixels.
 */
#include "toolkit/picture_resample.h"

#include "toolkit/pixel_count.h"

#include <algorithm>
#include <cstddef>

namespace vodogled {

void resample(const std::vector<uint32_t>& pixels, int width, int height, PixelScale from,
              uint32_t* out, int newWidth, int newHeight, PixelScale to, uint32_t outside)
{
    const size_t size =
        static_cast<size_t>(std::max(newWidth, 0)) * static_cast<size_t>(std::max(newHeight, 0));
    // Filled first, so the loops may skip whatever falls beyond the old pixels.
    std::fill_n(out, size, outside);
    // New device pixel d covers picture coordinates d·to.den/to.num …; its
    // centre, in old device pixels, is (2d + 1)·to.den·from.num / (2·to.num·from.den).
    const int64_t num = int64_t{to.den} * from.num;
    const int64_t den = int64_t{to.num} * from.den;
    // The factor 2 keeps the half pixel of the centre in whole numbers. From scale 1/1 to 3/2, num
    // is 2 and den is 3, so new pixels 0, 1, 2, 3 take old ones 0, 1, 1, 2.
    const auto source = [&](int d) { return ((2 * int64_t{d} + 1) * num) / (2 * den); };
    for (int y = 0; y < newHeight; ++y) {
        const int64_t sy = source(y);
        // Source rows never go back as y grows, so the remaining rows lie outside too.
        if (sy >= height) {
            break;
        }
        const uint32_t* row = pixels.data() + sy * width;
        uint32_t* target = out + static_cast<size_t>(y) * static_cast<size_t>(newWidth);
        for (int x = 0; x < newWidth; ++x) {
            const int64_t sx = source(x);
            if (sx < width) {
                target[x] = row[sx];
            }
        }
        countPixelsWritten(static_cast<uint64_t>(std::max(newWidth, 0)));
    }
    countPixelsWritten(size);
}

std::vector<uint32_t> resample(const std::vector<uint32_t>& pixels, int width, int height,
                               PixelScale from, int newWidth, int newHeight, PixelScale to,
                               uint32_t outside)
{
    std::vector<uint32_t> out(static_cast<size_t>(std::max(newWidth, 0)) *
                              static_cast<size_t>(std::max(newHeight, 0)));
    resample(pixels, width, height, from, out.data(), newWidth, newHeight, to, outside);
    return out;
}

} // namespace vodogled
