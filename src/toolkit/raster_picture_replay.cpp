// The picture drawn again from its record: at another scale (the window's
// factor or density changed, a PNG at another size), or on paper.
#include "toolkit/picture_resample.h"
#include "toolkit/raster_picture.h"
#include "toolkit/record_on_paper.h"

namespace vodogled {

// Draws the record into freshly made pixels and restarts record_ to match. The record passed must
// not be record_'s own, since that is restarted before the entries are read; setScale takes it out
// first for this reason.
void RasterPicture::replay(const PictureRecord& record)
{
    // Drawn whole again: below a scale of 1 all of it is reduced anew.
    if (reduced()) {
        stale_.add({0, 0, width(), height()});
    }
    // Not scale_: below 1 the drawing is kept at the default PixelScale and only reduction_ has
    // the asked one, so base and underlays are resampled to the drawing's.
    const PixelScale scale = pixels_.scale();
    if (record.hasBase) {
        const PictureBase& base = record.base;
        resample(base.pixels, base.deviceWidth, base.deviceHeight, base.scale, pixels_.data(),
                 pixels_.deviceWidth(), pixels_.deviceHeight(), scale, pixels_.face());
        pixels_.markAllHeld();
        // Whatever the base holds may lie anywhere.
        drawn_ = {0, 0, width(), height()};
        std::vector<Underlay>& underlays = underlays_.all();
        underlays.clear();
        for (const Underlay& under : base.underlays) {
            const Box& box = under.label.box;
            // Each edge is rounded by itself, as the picture lays boxes out: at 3/2 a box from 1
            // to 4 runs from 1 to 6, 5 device pixels, where its width of 3 alone would give 4.
            const int w = scale.toDevice(box.right) - scale.toDevice(box.left);
            const int h = scale.toDevice(box.bottom) - scale.toDevice(box.top);
            underlays.push_back({under.label, w, h,
                                 resample(under.pixels, under.deviceWidth, under.deviceHeight,
                                          base.scale, w, h, scale, 0),
                                 under.extent, false});
        }
        record_.restartFrom(base, record.start);
    } else {
        record_.restart(record.start);
    }
    // The entries start from the state the record began with; under setScale these fields still
    // hold what later drawing left in them.
    pen_ = record.start.pen;
    brush_ = record.start.brush;
    penStyle_ = record.start.penStyle;
    fontPoints_ = record.start.fontPoints;
    penX_ = record.start.penX;
    penY_ = record.start.penY;
    for (const RecordEntry& entry : record.entries) {
        switch (entry.kind) {
        case RecordEntry::Kind::Draw:
            apply(entry.op, *this);
            break;
        case RecordEntry::Kind::PaintLabel:
            noteLabel(entry.kind, record.labels[entry.painted]);
            paint(record.labels[entry.painted]);
            break;
        case RecordEntry::Kind::EraseLabel:
            noteLabel(entry.kind, record.labels[entry.painted]);
            erase(*record.labels[entry.painted].label);
            break;
        }
    }
}

void RasterPicture::setScale(PixelScale scale)
{
    const PictureRecord record = record_.take();
    // Size and face are passed by value, so they outlast the pixels_ dropped inside.
    resetPixels(width(), height(), scale, pixels_.face());
    // These are at the old scale, and replay clears them only when the record has a base.
    underlays_.all().clear();
    drawn_ = {};
    if (covered_) {
        covered_->clear();
    }
    opaque_.clear();
    replay(record);
    damage_.add({0, 0, width(), height()});
    if (layer_) {
        // Its under_ stays valid, since resetPixels assigns into the same pixels_ member.
        layer_->setScale(scale);
    }
}

std::unique_ptr<RasterPicture> RasterPicture::replayed(PixelScale scale, int width, int height,
                                                       uint32_t windowColour,
                                                       const PictureRecord& record) const
{
    std::unique_ptr<RasterPicture> copy(
        new RasterPicture(geometry_, width, height, glyphs_, scale, windowColour));
    copy->replay(record);
    if (layer()) {
        // The overlay keeps its own colours, on paper too: it holds none of
        // the window's.
        copy->layer_ = layer_->replayed(scale, width, height, 0, layer_->record());
        // The copy's own pixels, not this picture's, which may change or go first; their address
        // holds when the pointer is returned.
        copy->layer_->under_ = &copy->pixels_;
    }
    return copy;
}

std::unique_ptr<RasterPicture> RasterPicture::copyAt(PixelScale scale) const
{
    return copyAt(scale, width(), height());
}

// The size is in picture pixels and counts from the picture's origin, so a smaller one cuts at the
// right and bottom.
std::unique_ptr<RasterPicture> RasterPicture::copyAt(PixelScale scale, int width, int height) const
{
    return replayed(scale, width, height, pixels_.face(), record_.record());
}

std::unique_ptr<RasterPicture> RasterPicture::copyOnPaper(PixelScale scale, int width,
                                                          int height) const
{
    // Nothing is held yet: every band starts white.
    return replayed(scale, width, height, argb(clWhite), onPaper(record_.record()));
}

} // namespace vodogled
