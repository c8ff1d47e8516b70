/*
 * Rebuilds a picture from the program's own drawing record with bare QPainter calls, as the limit
 * for a redraw. LongRun drives a form through a given number of key presses, drawing into its own
 * picture. RecordLimit turns one record into a single step and takes its own copy of the base
 * image, if there is one; draw() then lays down that base or a plain background and replays the
 * step over it, into a fresh image at each call.
 */
#include "record_redraw.h"

#include "recording_surface.h"
#include "res/picture_geometry.h"
#include "toolkit/controls.h"
#include "toolkit/qt/colours.h"

#include <QPainter>
#include <map>

namespace vodogled::bench {

namespace {

// The toggle that keeps every press drawing: the run of pairs leaves the
// water for 97 presses from the defaults.
constexpr int kToggleEvery = 97;

/// The record's entries as the primitives of one step, from its start.
Step stepOf(const PictureRecord& record)
{
    const CanvasState& s = record.start;
    Step step{{Primitive::Pen, s.pen, 0, 0, 0, {}, {}},
              {Primitive::Brush, s.brush, 0, 0, 0, {}, {}},
              {Primitive::FontSize, s.fontPoints, 0, 0, 0, {}, {}},
              {Primitive::MoveTo, s.penX, s.penY, 0, 0, {}, {}}};
    // A label is taken off in the box it was painted in.
    std::map<const Label*, Box> painted;
    if (record.hasBase) {
        // These labels were painted before the entries begin, so an erase among the entries finds
        // its box only if it is put in here.
        for (const PictureBase::Underlay& under : record.base.underlays) {
            painted[under.label.label] = under.label.box;
        }
    }
    for (const RecordEntry& entry : record.entries) {
        const PaintedLabel& label = record.labels[entry.painted];
        switch (entry.kind) {
        case RecordEntry::Kind::Draw:
            step.push_back(primitiveOf(entry.op));
            break;
        case RecordEntry::Kind::PaintLabel:
            // A label painted again replaces its box: painted at left 10, then at left 40, it is
            // erased at 40.
            painted[label.label] = label.box;
            step.push_back({Primitive::PaintLabel, label.box.left, label.box.top, label.box.width(),
                            label.box.height(), label.caption, label.font});
            break;
        case RecordEntry::Kind::EraseLabel: {
            const Box box = painted[label.label];
            step.push_back(
                {Primitive::EraseLabel, box.left, box.top, box.width(), box.height(), {}, {}});
            break;
        }
        }
    }
    return step;
}

} // namespace

LongRun::LongRun(int presses)
    : picture_(res::kPictureGeometry, res::kDesignSize.width, res::kPictureHeight, fonts_),
      form_(picture_, res::kDesignSize.width)
{
    form_.create();
    form_.clickButton(form_.Button12);
    form_.clickButton(form_.Button1);
    for (int i = 1; i <= presses; ++i) {
        form_.keyPress(U'n');
        // Counting from 1 puts the toggle after press 97, 194 and so on, so 200 presses bring two
        // toggles.
        if (i % kToggleEvery == 0) {
            form_.clickButton(form_.Button2);
        }
    }
}

RecordLimit::RecordLimit(const PictureRecord& record, QSize size, PixelScale scale,
                         qt::FontBook& fonts)
    : size_(size), ratio_(scale.ratio()),
      replay_(std::make_unique<PainterReplay>(std::vector<Step>{stepOf(record)}, fonts))
{
    if (record.hasBase) {
        const PictureBase& base = record.base;
        // The first QImage only borrows the record's pixels; copy() gives base_ its own, so the
        // record may go after construction.
        base_ = QImage(reinterpret_cast<const uchar*>(base.pixels.data()), base.deviceWidth,
                       base.deviceHeight, qsizetype{base.deviceWidth} * 4, QImage::Format_RGB32)
                    .copy();
        base_.setDevicePixelRatio(base.scale.ratio());
    }
}

QImage RecordLimit::draw() const
{
    QImage image(size_ * ratio_, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio_);
    if (base_.isNull()) {
        image.fill(qt::qcolour(clBtnFace));
    } else {
        QPainter painter(&image);
        // The whole base is fitted to the whole picture, so a base kept at another scale still
        // fills it.
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size_)), base_);
    }
    DamageRegion damage(size_.width(), size_.height());
    // The list holds one step, hence index 0; replay() needs the damage, which is then dropped.
    replay_->replay(0, image, damage);
    return image;
}

} // namespace vodogled::bench
