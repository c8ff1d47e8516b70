/*
 * Picks the pixels to save: the picture itself when its scale already fits and paper is not asked
 * for, otherwise a replayed copy. In the first case the picture must outlive this object.
 */
#include "toolkit/saved_picture.h"

#include "toolkit/picture_geometry.h"

#include <algorithm>

namespace vodogled {

SavedPicture::SavedPicture(const RasterPicture& picture, PixelScale scale, bool paper)
    : SavedPicture(picture, scale, paper, picture.geometry().saved)
{
}

SavedPicture::SavedPicture(const RasterPicture& picture, PixelScale scale, bool paper,
                           const Box& area)
    : source_(&picture), device_(deviceBox(area, scale))
{
    // Measured from the picture's origin, not the area's, so device_ fits picture and copy alike:
    // an area from 1 to 1024 needs 1024 columns.
    const int width = std::min(picture.width(), area.right);
    const int height = std::min(picture.height(), area.bottom);
    if (paper) {
        copy_ = picture.copyOnPaper(scale, width, height);
    } else if (scale.num != picture.scale().num || scale.den != picture.scale().den) {
        copy_ = picture.copyAt(scale, width, height);
    }
    if (copy_) {
        source_ = copy_.get();
    }
}

int SavedPicture::shownWidth() const noexcept
{
    // A picture ending inside the area shortens it: at 1×, 600 columns and a left edge of 1 give
    // 599.
    return std::min(device_.right, source_->deviceWidth()) - device_.left;
}

int SavedPicture::shownHeight() const noexcept
{
    return std::min(device_.bottom, source_->deviceHeight()) - device_.top;
}

} // namespace vodogled
