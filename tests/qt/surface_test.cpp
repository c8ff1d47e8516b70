#include "res/picture_geometry.h"
#include "toolkit/controls.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/raster_surface.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace vodogled::qt {
namespace {

QRgb at(const RasterSurface& s, int x, int y)
{
    return s.image().pixel(x, y);
}
QRgb rgb(Colour c)
{
    return argb(c);
}

TEST(Fonts, TheDesignFamilyResolvesToTheScalableStandIn)
{
    EXPECT_EQ(resolvedFamily(), QStringLiteral("Liberation Sans"));
    FontBook fonts;
    for (int pixels : {11, 13, 16, 19}) {
        const QFontInfo info(fonts.font({pixels, false, clWindowText}, false));
        EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(info.pixelSize(), pixels);
    }
    // Text on the picture is given in points at 96 dots per inch.
    EXPECT_EQ(pointsToPixels(8), 11);
    EXPECT_EQ(pointsToPixels(12), 16);
    EXPECT_EQ(pointsToPixels(14), 19);
}

TEST(RasterSurface, StartsInTheWindowColourWithABlackPenAndWhiteBrush)
{
    FontBook fonts;
    RasterSurface s(res::kPictureGeometry, 140, 130, fonts);
    EXPECT_EQ(at(s, 0, 0), rgb(clBtnFace));
    s.rectangle(102, 102, 110, 110);
    EXPECT_EQ(at(s, 102, 102), rgb(clBlack));
    EXPECT_EQ(at(s, 105, 105), rgb(clWhite));
    EXPECT_EQ(at(s, 110, 110), rgb(clBtnFace));
}

TEST(RasterSurface, TextIsOpaqueInTheBrushAndWrittenInTheTextColour)
{
    FontBook fonts;
    RasterSurface s(res::kPictureGeometry, 80, 140, fonts);
    s.setBrush(clAqua);
    s.textOut(5, 105, "DNO");
    const TextSize cell = s.measure({11, false, clWindowText}, "DNO");
    int text = 0;
    int background = 0;
    for (int y = 105; y < 105 + cell.height; ++y) {
        for (int x = 5; x < 5 + cell.width; ++x) {
            text += at(s, x, y) == rgb(clWindowText);
            background += at(s, x, y) == rgb(clAqua);
        }
    }
    EXPECT_GT(text, 10);
    EXPECT_EQ(text + background, cell.width * cell.height); // no antialiasing, no gaps
    EXPECT_EQ(at(s, 5 + cell.width, 105), rgb(clBtnFace));
    // Far outside the image, text lands nowhere and nothing breaks.
    const QImage before = s.image().copy();
    s.textOut(INT_MAX, INT_MIN, "P");
    s.textOut(INT_MIN, INT_MAX, "P");
    s.textOut(INT_MAX, INT_MAX, "P");
    EXPECT_EQ(s.image(), before);
}

TEST(RasterSurface, AHiddenLabelGivesBackTheDrawingUnderIt)
{
    FontBook fonts;
    RasterSurface s(res::kPictureGeometry, 120, 140, fonts);
    Label label("Label1", {10, 110, 0, 0, "TAVRIN", {16, false, clWindowText}, true});
    const TextSize size = s.measure(label.font(), label.caption());
    label.fitCaption(size.width, size.height);

    s.setBrush(clAqua);
    s.rectangle(0, 100, 120, 140);
    const QImage before = s.image().copy();
    s.paintLabel(label);
    EXPECT_EQ(at(s, 10, 110), rgb(clBtnFace));
    // Drawing over a painted label covers it, and is kept for when it goes;
    // the picture area begins at column 1.
    s.setPen(clRed);
    s.moveTo(0, 112);
    s.lineTo(120, 112);
    s.erasePaintedLabel(label);

    QImage expected = before.copy();
    for (int x = 1; x < 120; ++x) {
        expected.setPixel(x, 112, rgb(clRed));
    }
    EXPECT_EQ(s.image(), expected);
}

} // namespace
} // namespace vodogled::qt

namespace vodogled::qt {
namespace {

// The device rows of column x that hold the given colour.
std::vector<int> rowsOf(const QImage& image, int x, QRgb colour)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) == colour) {
            rows.push_back(y);
        }
    }
    return rows;
}

TEST(RasterSurface, AtRatioTwoALogicalPixelLineCoversExactlyTwoDevicePixels)
{
    FontBook fonts;
    RasterSurface s(res::kPictureGeometry, 50, 120, fonts, 2.0);
    ASSERT_EQ(s.image().size(), QSize(100, 240));
    EXPECT_EQ(s.size(), QSize(50, 120));
    s.moveTo(1, 107);
    s.lineTo(40, 107);
    // Rows 214 and 215, nothing smeared into 213 or 216.
    EXPECT_EQ(rowsOf(s.image(), 30, argb(clBlack)), (std::vector<int>{214, 215}));
    EXPECT_EQ(rowsOf(s.image(), 30, argb(clBtnFace)).size(), 238u);
}

TEST(RasterSurface, AtFractionalRatiosLinesStaySharpAndLabelsGiveBackTheirPlace)
{
    for (const double ratio : {1.25, 1.5}) {
        FontBook fonts;
        RasterSurface s(res::kPictureGeometry, 60, 130, fonts, ratio);
        s.setBrush(clAqua);
        s.rectangle(0, 100, 60, 130);
        s.moveTo(0, 111);
        s.lineTo(60, 111);
        // One logical row is one or two whole device rows, all in the pen
        // (the box's own edges lie at the top and bottom, outside rows 5 … 19).
        std::vector<int> rows;
        for (int y : rowsOf(s.image(), 20, argb(clBlack))) {
            if (y >= 105 * ratio && y < 120 * ratio) {
                rows.push_back(y);
            }
        }
        ASSERT_FALSE(rows.empty()) << ratio;
        EXPECT_LE(rows.size(), 2u) << ratio;
        EXPECT_EQ(rows.back() - rows.front() + 1, static_cast<int>(rows.size())) << ratio;
        const QImage before = s.image().copy();
        Label label("Label1", {5, 105, 0, 0, "DNO", {13, false, clWindowText}, true});
        const TextSize size = s.measure(label.font(), label.caption());
        label.fitCaption(size.width, size.height);
        s.paintLabel(label);
        EXPECT_NE(s.image(), before) << ratio;
        s.erasePaintedLabel(label);
        EXPECT_EQ(s.image(), before) << ratio;
    }
}

} // namespace
} // namespace vodogled::qt

namespace vodogled::qt {
namespace {

TEST(RasterSurface, ALabelGivenAShorterCaptionDamagesTheWholeOldBox)
{
    FontBook fonts;
    RasterSurface s(res::kPictureGeometry, 200, 40, fonts);
    Label label("Label2", {10, 5, 0, 0, "100°", {16, false, clWindowText}, true});
    TextSize size = s.measure(label.font(), label.caption());
    label.fitCaption(size.width, size.height);
    s.paintLabel(label);
    const QRect oldBox(10, 5, size.width, size.height);
    s.takeDamage();

    // The window fits the label to its new caption before it is taken off.
    label.setCaption("1°");
    size = s.measure(label.font(), label.caption());
    label.fitCaption(size.width, size.height);
    s.erasePaintedLabel(label);
    s.paintLabel(label);
    EXPECT_TRUE(s.takeDamage().contains(oldBox));
}

} // namespace
} // namespace vodogled::qt

namespace vodogled::qt {
namespace {

TEST(RasterSurface, TheDamageCopiedToTheWindowBringsItEveryChangeAtEveryRatio)
{
    FontBook fonts;
    for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
        RasterSurface s(res::kPictureGeometry, 300, 200, fonts, ratio);
        QImage window = s.image().copy();
        s.takeDamage();
        Label label("Label2", {40, 30, 0, 0, "Ž 100°", {16, false, clWindowText}, true});
        const TextSize size = s.measure(label.font(), label.caption());
        label.fitCaption(size.width, size.height);

        // A step's kinds of drawing: slanting lines across the picture and
        // beyond it, a dot, text, a label put on and one taken off.
        s.setPen(clRed);
        s.moveTo(150, 10);
        s.lineTo(3, 197);
        s.moveTo(150, 10);
        s.lineTo(900, 150);
        s.setBrush(clBlack);
        s.ellipse(147, 7, 153, 13);
        s.textOut(160, 12, "P");
        s.paintLabel(label);
        QPainter first(&window);
        copyPicture(first, s.image(), s.scale(), s.takeDamage());
        first.end();
        EXPECT_EQ(window, s.image()) << ratio;

        s.setPen(clBlue);
        s.moveTo(299, 0);
        s.lineTo(0, 120);
        s.erasePaintedLabel(label);
        QPainter second(&window);
        const CopyCount copied = copyPicture(second, s.image(), s.scale(), s.takeDamage());
        second.end();
        EXPECT_EQ(window, s.image()) << ratio;
        // A line and a label's box, not the picture.
        EXPECT_LT(copied.bytes, s.image().sizeInBytes() / 4) << ratio;
    }
}

} // namespace
} // namespace vodogled::qt
