// A picture holds only the bands of rows something was drawn on: the others
// show the window colour without holding it, to the window's copy as to
// whoever reads the pixels, and the picture is the one a picture held whole
// from the start draws.

#include "app/form1.h"
#include "res/picture_geometry.h"
#include "toolkit/pixel_count.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/raster_surface.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace vodogled::qt {
namespace {

/// The program drawing into a picture of the design's width at a scale;
/// with `whole`, every band of it held before anything is drawn.
struct Program {
    explicit Program(double scale, bool whole = false)
        : picture(res::kPictureGeometry, 1024, 800, fonts, scale),
          form((whole ? hold(picture) : picture), 1024)
    {
        form.create();
    }
    static RasterSurface& hold(RasterSurface& picture)
    {
        static_cast<void>(picture.pixels());
        return picture;
    }
    void keys(int n)
    {
        for (int i = 0; i < n; ++i) {
            form.keyPress(U'n');
        }
    }
    /// Both views' point sketches and sweeps, labels shown and hidden, the
    /// language changed in the middle.
    void lesson()
    {
        form.clickButton(form.Button12);
        form.clickButton(form.Button1);
        keys(97);
        form.clickButton(form.Button4);
        form.setLanguage(1);
        form.clickButton(form.Button5);
        form.clickButton(form.Button1);
        keys(60);
        form.setLanguage(0);
        form.clickButton(form.Button4);
        form.clickButton(form.Button10);
    }
    FontBook fonts;
    RasterSurface picture;
    TForm1 form;
};

/// The share of the picture's bands that hold their pixels.
double heldShare(const RasterPicture& picture)
{
    const PictureBands& bands = picture.bands();
    int held = 0;
    for (int band = 0; band < bands.count(); ++band) {
        held += bands.held(band) ? 1 : 0;
    }
    return static_cast<double>(held) / bands.count();
}

/// The whole picture as a window on a screen of that device pixel ratio
/// copies it, onto black; the picture's scale is the ratio times the
/// window's factor.
QImage shown(const RasterSurface& picture, double ratio)
{
    QImage window(picture.deviceWidth(), picture.deviceHeight(), QImage::Format_RGB32);
    window.fill(Qt::black);
    window.setDevicePixelRatio(ratio);
    QPainter painter(&window);
    const PixelScale scale = PixelScale::of(ratio);
    const auto logical = [&](int device) {
        return static_cast<int>((int64_t{device} * scale.den + scale.num - 1) / scale.num);
    };
    copyPicture(painter, picture, scale,
                QRegion(0, 0, logical(picture.deviceWidth()), logical(picture.deviceHeight())));
    painter.end();
    window.setDevicePixelRatio(1.0);
    return window;
}

QImage pixelsOf(const RasterSurface& picture)
{
    QImage image = picture.image().copy();
    image.setDevicePixelRatio(1.0);
    return image;
}

TEST(PictureBands, AtFourKThePictureHoldsOnlyTheRowsDrawnOn)
{
    // The design fitted at 1.25 on a screen of ratio 2: 2560 × 2000 device
    // pixels, of which the title screen's words and the first sketch take
    // a part.
    const uint64_t before = pixelsWritten();
    FontBook fonts;
    const RasterSurface untouched(res::kPictureGeometry, 1024, 800, fonts, 2.5);
    EXPECT_EQ(pixelsWritten(), before) << "a new picture writes none of its pixels";

    Program p(2.5);
    EXPECT_LT(heldShare(p.picture), 0.3) << "on the title screen";
    p.form.clickButton(p.form.Button12);
    p.form.clickButton(p.form.Button1);
    p.keys(97);
    EXPECT_LT(heldShare(p.picture), 0.6) << "with the first sketch";
    const QImage window = shown(p.picture, 2.0);
    EXPECT_LT(heldShare(p.picture), 0.6) << "copying it to the window holds nothing";
    EXPECT_EQ(window, pixelsOf(p.picture));
    EXPECT_EQ(heldShare(p.picture), 1.0) << "once its pixels are read whole";
}

TEST(PictureBands, ThePictureIsTheOneHeldWholeDraws)
{
    // A picture's scale and the ratio of the screen it is copied to: the
    // design's size, fitted on a large screen, on a 4K one, fitted on one of
    // a fractional ratio, and a page's picture on a phone.
    struct Case {
        double scale;
        double ratio;
    };
    for (const auto [scale, ratio] :
         {Case{1.0, 1.0}, Case{1.25, 1.0}, Case{2.5, 2.0}, Case{1.875, 1.5}, Case{0.375, 1.0}}) {
        SCOPED_TRACE("scale " + std::to_string(scale) + " ratio " + std::to_string(ratio));
        Program lazy(scale);
        Program whole(scale, true);
        for (Program* p : {&lazy, &whole}) {
            p->lesson();
        }
        ASSERT_LT(heldShare(lazy.picture), 1.0);
        EXPECT_EQ(shown(lazy.picture, ratio), pixelsOf(whole.picture));
        // Drawn again at another scale, and grown, from the bands it holds.
        for (Program* p : {&lazy, &whole}) {
            p->picture.setScale(PixelScale::of(scale * 2));
            p->keys(3);
        }
        EXPECT_EQ(shown(lazy.picture, ratio * 2), pixelsOf(whole.picture));
        for (Program* p : {&lazy, &whole}) {
            p->picture.growTo(1100, 900);
            p->form.clickButton(p->form.Button1);
            p->keys(5);
        }
        EXPECT_EQ(shown(lazy.picture, ratio * 2), pixelsOf(whole.picture));
        EXPECT_EQ(pixelsOf(lazy.picture), pixelsOf(whole.picture));
    }
}

} // namespace
} // namespace vodogled::qt
