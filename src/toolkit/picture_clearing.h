#pragma once

#include "toolkit/picture_record.h"
#include "toolkit/raster.h"

#include <vector>

namespace vodogled {

/// What a new picture clears besides the rectangle that starts it and will
/// cover `cover`: of the part of `whole` where something may differ from
/// the window colour (`drawn`), what lies beyond `cover`; and the labels
/// whose pixels may have changed, to be painted again.
///
/// `clearing` receives the boxes to fill with the window colour: the parts
/// of `drawn` beyond `cover`, then those of each label painted again.
/// `again[i]` is 1 where underlays[i] is painted again: where what lies
/// under it or over it may have changed since it was painted (it is not
/// plain, or the drawing cleared reaches it), or where it shares pixels with
/// another. A label painted on plain window colour and left alone is as a
/// new picture would paint it.
void planClearing(const Bounds& drawn, const Bounds& whole, const Bounds& cover,
                  const std::vector<PictureBase::Underlay>& underlays,
                  std::vector<Bounds>& clearing, std::vector<char>& again);

} // namespace vodogled
