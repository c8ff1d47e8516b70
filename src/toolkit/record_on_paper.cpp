/*
 * Copies the record and maps the colours of its pen, brush, entries and labels through OnPaper,
 * leaving the one passed in as it was; pixels already drawn only have the window colour replaced.
 */
#include "toolkit/record_on_paper.h"

#include "toolkit/vector_picture.h"

#include <algorithm>

namespace vodogled {

PictureRecord onPaper(const PictureRecord& record)
{
    PictureRecord paper = record;
    paper.start.pen = OnPaper::onPaper(paper.start.pen);
    paper.start.brush = OnPaper::onPaper(paper.start.brush);
    for (RecordEntry& entry : paper.entries) {
        entry.op.colour = OnPaper::onPaper(entry.op.colour);
    }
    for (PaintedLabel& label : paper.labels) {
        label.font.colour = OnPaper::onPaper(label.font.colour);
    }
    // Only exact matches turn white: a glyph edge already blended with the window colour keeps its
    // shade.
    const auto whiten = [](std::vector<uint32_t>& pixels) {
        std::replace(pixels.begin(), pixels.end(), argb(clBtnFace), argb(clWhite));
    };
    whiten(paper.base.pixels);
    for (PictureBase::Underlay& under : paper.base.underlays) {
        under.label.font.colour = OnPaper::onPaper(under.label.font.colour);
        whiten(under.pixels);
    }
    return paper;
}

} // namespace vodogled
