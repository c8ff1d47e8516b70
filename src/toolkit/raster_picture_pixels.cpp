// What the picture shows: its pixels at the scale (below 1 each device pixel
// the darkest of those it covers), the damage a face copies from them, their
// growth, and the layer drawn over them.
#include "toolkit/bounds_arithmetic.h"
#include "toolkit/darkest_reduction.h"
#include "toolkit/raster_picture.h"

#include <algorithm>

namespace vodogled {

RasterPicture& RasterPicture::layerPicture()
{
    if (!layer_) {
        // No colour where nothing is drawn: every drawing is opaque.
        layer_.reset(new RasterPicture(geometry_, width(), height(), glyphs_, scale(), 0));
        layer_->under_ = &pixels_;
    }
    return *layer_;
}

const RasterPicture* RasterPicture::layer() const noexcept
{
    return layer_ && !isEmpty(layer_->drawn_) ? layer_.get() : nullptr;
}

void RasterPicture::clear()
{
    startAfresh({});
}

void RasterPicture::coveredWithin(const Box& box, std::vector<Box>& out) const
{
    if (covered_) {
        covered_->within(box, out);
    } else {
        out.push_back(box);
    }
}

void RasterPicture::resetPixels(int w, int h, PixelScale scale, uint32_t face)
{
    scale_ = scale;
    // The old pixels go before the new are taken.
    pixels_ = BandedPixels{};
    reduction_ = BandedPixels{};
    if (reduced()) {
        pixels_ = BandedPixels(w, h, PixelScale{}, face);
        reduction_ = BandedPixels(w, h, scale, face);
        stale_ = DamageRegion(w, h);
        widened_ = DamageRegion(w, h);
    } else {
        pixels_ = BandedPixels(w, h, scale, face);
    }
}

const uint32_t* RasterPicture::pixels() const
{
    const BandedPixels& shownPixels = shown();
    if (reduced()) {
        reduction_.holdAll();
    } else {
        pixels_.holdAll();
    }
    return shownPixels.data();
}

const BandedPixels& RasterPicture::shown() const
{
    if (!reduced()) {
        return pixels_;
    }
    if (!stale_.empty()) {
        stale_.takeInto(staleBoxes_);
        for (const Box& box : staleBoxes_) {
            reduceToDarkest(pixels_, reduction_, box, under_);
        }
    }
    return reduction_;
}

void RasterPicture::noteDamage(const Bounds& bounds)
{
    damage_.add(bounds);
    if (reduced()) {
        stale_.add(bounds);
        // Below 1 a layer's device pixels show the picture's beside its own.
        if (layer_ && layer_->reduced()) {
            layer_->stale_.add(bounds);
        }
    }
    if (covered_) {
        covered_->add(bounds);
    }
}

void RasterPicture::noteLineDamage(int x1, int y1, int x2, int y2)
{
    damage_.addLine(x1, y1, x2, y2);
    if (reduced()) {
        stale_.addLine(x1, y1, x2, y2);
        if (layer_ && layer_->reduced()) {
            layer_->stale_.addLine(x1, y1, x2, y2);
        }
    }
    if (covered_) {
        covered_->addLine(x1, y1, x2, y2);
    }
}

void RasterPicture::takeDamage(std::vector<Box>& boxes)
{
    if (layer_ && layer_->damaged()) {
        // The overlay's changes are the picture's: the face copies both.
        layer_->takeDamage(boxes);
        for (const Box& b : boxes) {
            damage_.add(boundsOf(b));
        }
    }
    damage_.takeInto(boxes);
    if (!reduced() || boxes.empty()) {
        return;
    }
    static_cast<void>(shown());
    for (const Box& box : boxes) {
        widened_.add(boundsOf(onDevicePixels(box, scale_)));
    }
    widened_.takeInto(boxes);
}

void RasterPicture::growTo(int width, int height)
{
    if (width <= this->width() && height <= this->height()) {
        return;
    }
    pixels_.growTo(std::max(width, this->width()), std::max(height, this->height()));
    damage_.setExtent(this->width(), this->height());
    if (reduced()) {
        reduction_.growTo(this->width(), this->height());
        stale_.setExtent(this->width(), this->height());
        widened_.setExtent(this->width(), this->height());
    }
    if (covered_) {
        covered_->setExtent(this->width(), this->height());
    }
    if (layer_) {
        layer_->growTo(width, height);
    }
}

} // namespace vodogled
