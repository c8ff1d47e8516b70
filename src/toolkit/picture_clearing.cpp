/*
 * Works out which boxes a new picture must fill with the window colour and which labels it must
 * then paint again. The drawn part beyond the cover comes first, because each label is tested
 * against those boxes. The results replace whatever the two output vectors held.
 */
#include "toolkit/picture_clearing.h"

#include "toolkit/bounds_arithmetic.h"

namespace vodogled {

namespace {

/// Adds to `out` up to four boxes that together cover `box` less `hole`.
void subtract(const Bounds& box, const Bounds& hole, std::vector<Bounds>& out)
{
    if (isEmpty(box)) {
        return;
    }
    const Bounds middle = intersection(box, hole);
    if (isEmpty(middle)) {
        out.push_back(box);
        return;
    }
    const auto keep = [&](const Bounds& part) {
        if (!isEmpty(part)) {
            out.push_back(part);
        }
    };
    // Full-width strips above and below the hole, then the pieces left and right of it. Box
    // 0,0,10,10 less hole 3,4,20,6 gives 0,0,10,4 and 0,6,10,10 and 0,4,3,6; the right piece is
    // empty and dropped.
    keep({box.left, box.top, box.right, middle.top});
    keep({box.left, middle.bottom, box.right, box.bottom});
    keep({box.left, middle.top, middle.left, middle.bottom});
    keep({middle.right, middle.top, box.right, middle.bottom});
}

} // namespace

void planClearing(const Bounds& drawn, const Bounds& whole, const Bounds& cover,
                  const std::vector<PictureBase::Underlay>& underlays,
                  std::vector<Bounds>& clearing, std::vector<char>& again)
{
    clearing.clear();
    subtract(intersection(drawn, whole), cover, clearing);
    const size_t drawnParts = clearing.size();
    again.assign(underlays.size(), 0);
    for (size_t i = 0; i < underlays.size(); ++i) {
        const Bounds& extent = underlays[i].extent;
        bool paintAgain = !underlays[i].plain;
        for (size_t k = 0; k < drawnParts && !paintAgain; ++k) {
            paintAgain = clearing[k].intersects(extent);
        }
        for (size_t j = 0; j < underlays.size() && !paintAgain; ++j) {
            // Overlap marks both labels, so repainting one never leaves the other stale.
            paintAgain = j != i && underlays[j].extent.intersects(extent);
        }
        again[i] = paintAgain ? 1 : 0;
    }
    // A second pass, so that a label's own boxes do not count as cleared drawing above.
    for (size_t i = 0; i < underlays.size(); ++i) {
        if (again[i] != 0) {
            subtract(intersection(underlays[i].extent, whole), cover, clearing);
        }
    }
}

} // namespace vodogled
