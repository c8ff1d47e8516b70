// The picture as a record: a clearing starts a new picture, and the record
// draws the same picture again at any scale.

#include "app/form1.h"
#include "res/picture_geometry.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/raster_surface.h"

#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vodogled::qt {
namespace {

/// The program drawing into a picture of the given screen width at a ratio.
struct Program {
    Program(int width, double ratio = 1.0)
        : picture(res::kPictureGeometry, width, 800, fonts, ratio), form(picture, width)
    {
        form.create();
        form.clickButton(form.Button12);
    }
    void keys(int n)
    {
        for (int i = 0; i < n; ++i) {
            form.keyPress(U'n');
        }
    }
    /// Both views' point sketches and sweeps: lines that run off the picture
    /// to the right, below and up through the strip of labels.
    void lesson()
    {
        form.clickButton(form.Button1);
        keys(97);
        form.clickButton(form.Button4);
        form.clickButton(form.Button5);
        form.clickButton(form.Button1);
        keys(60);
        form.clickButton(form.Button4);
    }
    FontBook fonts;
    RasterSurface picture;
    TForm1 form;
};

QImage pixelsOf(const RasterPicture& picture)
{
    return QImage(reinterpret_cast<const uchar*>(picture.pixels()), picture.deviceWidth(),
                  picture.deviceHeight(), qsizetype{picture.deviceWidth()} * 4,
                  QImage::Format_RGB32)
        .copy();
}

TEST(PictureRecord, OutsideThePictureAreaThereAreOnlyTheLabels)
{
    // The lesson's rays run off the picture to the right, below and up
    // through the strip of labels; none of them reaches past its area, on a
    // screen as wide as any, neither before nor after a clearing.
    for (const int width : {1280, 1920}) {
        SCOPED_TRACE("screen " + std::to_string(width));
        Program p(width);
        p.lesson();
        for (const bool cleared : {false, true}) {
            if (cleared) {
                p.form.clickButton(p.form.Button1); // the backdrop's clearing
            }
            const QImage drawn = pixelsOf(p.picture);
            // A fresh picture with only the labels now shown.
            FontBook fonts;
            RasterSurface fresh(res::kPictureGeometry, width, 800, fonts);
            for (const Label* label : p.form.labels()) {
                if (label->visible()) {
                    fresh.paintLabel(*label);
                }
            }
            const QImage labels = pixelsOf(fresh);
            for (int y = 0; y < 800; ++y) {
                for (int x = 0; x < width; ++x) {
                    const bool area = x >= 1 && x < 1024 && y >= 95;
                    if (!area) {
                        ASSERT_EQ(drawn.pixel(x, y), labels.pixel(x, y))
                            << "at " << x << ", " << y << (cleared ? " after the clearing" : "");
                    }
                }
            }
        }
    }
}

TEST(PictureRecord, DrawsTheSamePictureAgainAtAnotherScale)
{
    for (const double ratio : {2.0, 1.5, 1.25}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        Program at1(1280);
        Program atRatio(1280, ratio);
        for (Program* p : {&at1, &atRatio}) {
            p->lesson();
            p->form.clickButton(p->form.Button1);
            p->keys(30);
        }
        const QImage expected = pixelsOf(atRatio.picture);
        EXPECT_EQ(pixelsOf(*at1.picture.copyAt(PixelScale::of(ratio))), expected);
        at1.picture.setScale(PixelScale::of(ratio));
        EXPECT_EQ(pixelsOf(at1.picture), expected);
        // And back, to the picture as first drawn.
        at1.picture.setScale(PixelScale::of(1.0));
        Program again(1280);
        again.lesson();
        again.form.clickButton(again.form.Button1);
        again.keys(30);
        EXPECT_EQ(pixelsOf(at1.picture), pixelsOf(again.picture));
    }
}

/// A pixel of the window colour blended into another: its channels fall as
/// the window colour's do, red above green above blue. The program's own
/// colours, and their blends with white, have two channels alike.
bool windowTint(QRgb p)
{
    return qRed(p) > qGreen(p) && qGreen(p) > qBlue(p);
}

TEST(PictureRecord, DrawsThePictureAgainOnPaper)
{
    // Words on the window colour and on the picture, rays taken off again in
    // the window colour: on paper all of it is on white, the words' edges
    // blended into white and no stroke leaving a trace.
    for (const double ratio : {1.0, 4.0}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        Program p(1024);
        p.lesson();
        const PixelScale scale = PixelScale::of(ratio);
        const QImage screen = pixelsOf(*p.picture.copyAt(scale, 1024, 800));
        const QImage paper = pixelsOf(*p.picture.copyOnPaper(scale, 1024, 800));
        ASSERT_EQ(paper.size(), screen.size());
        int tinted = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                const QRgb s = screen.pixel(x, y);
                const QRgb q = paper.pixel(x, y);
                ASSERT_FALSE(windowTint(q)) << "at " << x << ", " << y;
                if (windowTint(s)) {
                    ++tinted;
                    continue;
                }
                // Elsewhere the screen's picture, its window colour white.
                const QRgb white = s == argb(clBtnFace) ? argb(clWhite) : s;
                ASSERT_EQ(q, white) << "at " << x << ", " << y;
            }
        }
        EXPECT_GT(tinted, 1000) << "the screen's words blend into the window colour";
    }
}

/// Red, green and blue weighed as the eye weighs them (Rec. 709).
double luminanceOf(QRgb p)
{
    return 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
}

TEST(PictureRecord, BelowAScaleOf1EveryLineOfThePictureShows)
{
    // At 0.75 every fourth picture row and column would reach no device
    // pixel, and a line of one pixel on it (the picture's top edge at y 100,
    // a surface, a ray's step) would vanish. Below 1 each device pixel shows
    // the darkest of the picture pixels it covers: as dark as every one of
    // them, and one of them. So it is whether drawn at that scale step by
    // step, drawn again from the record, or copied.
    Program at1(1024);
    at1.lesson();
    at1.form.clickButton(at1.form.Button1);
    at1.keys(30);
    const QImage whole = pixelsOf(at1.picture);
    for (const double factor : {0.875, 0.75, 0.625, 0.5, 0.375, 0.25}) {
        SCOPED_TRACE("scale " + std::to_string(factor));
        const PixelScale scale = PixelScale::of(factor);
        const QImage reduced = pixelsOf(*at1.picture.copyAt(scale));
        ASSERT_EQ(reduced.width(), scale.toDevice(1024));
        // Each device pixel's picture pixels: x with floor(x · scale) = d.
        std::vector<std::vector<QRgb>> covered(static_cast<size_t>(reduced.width()) *
                                               static_cast<size_t>(reduced.height()));
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                const int dx = scale.toDevice(x);
                const int dy = scale.toDevice(y);
                covered[static_cast<size_t>(dy) * static_cast<size_t>(reduced.width()) +
                        static_cast<size_t>(dx)]
                    .push_back(whole.pixel(x, y));
            }
        }
        int lost = 0;
        int foreign = 0;
        for (int dy = 0; dy < reduced.height(); ++dy) {
            for (int dx = 0; dx < reduced.width(); ++dx) {
                const QRgb shown = reduced.pixel(dx, dy);
                const std::vector<QRgb>& under =
                    covered[static_cast<size_t>(dy) * static_cast<size_t>(reduced.width()) +
                            static_cast<size_t>(dx)];
                lost += std::any_of(under.begin(), under.end(),
                                    [&](QRgb p) { return luminanceOf(p) < luminanceOf(shown); })
                            ? 1
                            : 0;
                foreign += std::find(under.begin(), under.end(), shown) == under.end() ? 1 : 0;
            }
        }
        EXPECT_EQ(lost, 0) << "device pixels lighter than a picture pixel they cover";
        EXPECT_EQ(foreign, 0) << "device pixels of a colour none of theirs has";

        // Drawn at the scale from the start, step by step, and drawn again
        // from the record at it: the same pixels.
        Program atScale(1024, factor);
        atScale.lesson();
        atScale.form.clickButton(atScale.form.Button1);
        atScale.keys(30);
        EXPECT_EQ(pixelsOf(atScale.picture), reduced);
        Program again(1024);
        again.lesson();
        again.picture.setScale(scale);
        again.form.clickButton(again.form.Button1);
        again.keys(30);
        EXPECT_EQ(pixelsOf(again.picture), reduced);
    }
}

TEST(PictureRecord, StaysWithinItsBoundOverALongRun)
{
    // Ten thousand presses, the rays toggled every 97 so that every press
    // draws: the oldest part goes into a base, and the record still draws
    // the picture as it is.
    Program p(1024);
    p.form.clickButton(p.form.Button1);
    size_t largest = 0;
    for (int i = 1; i <= 10000; ++i) {
        p.form.keyPress(U'n');
        if (i % 97 == 0) {
            p.form.clickButton(p.form.Button2);
        }
        largest = std::max(largest, p.picture.recordBytes());
    }
    EXPECT_LE(largest, PictureRecord::kBoundBytes + 64 * 1024);
    EXPECT_TRUE(p.picture.record().hasBase);
    EXPECT_EQ(pixelsOf(*p.picture.copyAt(p.picture.scale())), pixelsOf(p.picture));
}

} // namespace
} // namespace vodogled::qt
