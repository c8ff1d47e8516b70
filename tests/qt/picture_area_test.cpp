// Canvas operations are cut off at the edges of the picture area, whatever
// they are given; labels are not.
#include "res/picture_geometry.h"
#include "script/qt/qt_pictures.h"
#include "script/script_runner.h"
#include "toolkit/controls.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/raster_surface.h"

#include <QImage>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace vodogled::qt {
namespace {

bool inArea(int x, int y)
{
    return x >= 1 && x < 1024 && y >= 95 && y < 800;
}

TEST(PictureArea, EveryOperationIsCutOffAtItsEdgesAndLabelsAreNot)
{
    for (const double ratio : {1.0, 1.25, 2.0}) {
        SCOPED_TRACE(ratio);
        FontBook fonts;
        // Wider and taller than the area, as a large screen's picture was.
        RasterSurface s(res::kPictureGeometry, 1100, 840, fonts, ratio);
        Label label("Label1", {300, 70, 0, 0, "VPRAŠANJE", {16, false, clWindowText}, true});
        const TextSize size = s.measure(label.font(), label.caption());
        label.fitCaption(size.width, size.height);
        s.paintLabel(label);
        const QImage labelled = s.image().copy();

        s.setPen(clRed);
        s.setBrush(clBlue);
        s.rectangle(-50, 20, 1090, 100); // the strip, the frame and beyond
        s.ellipse(1000, 780, 1060, 830);
        s.moveTo(500, INT_MIN / 2); // a ray of an image far above
        s.lineTo(500, 400);
        s.moveTo(0, 300);
        s.lineTo(1099, 300);
        s.textOut(400, 88, "T");
        s.textOut(1020, 500, "DNO");
        const QImage drawn = s.image().copy();
        // What lies on the label is kept under it: taking it off shows the
        // window colour, since nothing was drawn there.
        s.erasePaintedLabel(label);
        const QImage erased = s.image().copy();

        const PixelScale scale = s.scale();
        int inside = 0;
        for (int y = 0; y < 840; ++y) {
            for (int x = 0; x < 1100; ++x) {
                const int dx = scale.toDevice(x);
                const int dy = scale.toDevice(y);
                if (inArea(x, y)) {
                    inside += drawn.pixel(dx, dy) != labelled.pixel(dx, dy) ? 1 : 0;
                    continue;
                }
                ASSERT_EQ(drawn.pixel(dx, dy), labelled.pixel(dx, dy)) << x << ", " << y;
                const bool onLabel =
                    x >= 300 && x < 300 + size.width && y >= 70 && y < 70 + size.height;
                if (onLabel) {
                    ASSERT_EQ(erased.pixel(dx, dy), argb(clBtnFace)) << x << ", " << y;
                }
            }
        }
        // The ray stops at the area's top edge, the text "T" is cut there.
        EXPECT_EQ(drawn.pixel(scale.toDevice(500), scale.toDevice(95)), argb(clRed));
        EXPECT_EQ(drawn.pixel(scale.toDevice(1023), scale.toDevice(300)), argb(clRed));
        EXPECT_GT(inside, 1000);
    }
}

std::string runnerScript(const std::string& script)
{
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    script::ScriptRunner runner(out, err, script::qtPictures());
    EXPECT_EQ(runner.run(in), 0) << err.str();
    return out.str();
}

TEST(PictureArea, PointRunFromTheWaterLeavesTheStripAndTheFrameAsItsStartLeftThem)
{
    // From under the water, the images of the later pairs lie far above the
    // picture: their rays and the strokes that take them off again once
    // crossed the question, the value labels and the frame.
    for (const char* scale : {"1", "1.25"}) {
        SCOPED_TRACE(scale);
        QTemporaryDir dir;
        const std::string start = dir.filePath(QStringLiteral("start.png")).toStdString();
        const std::string run = dir.filePath(QStringLiteral("run.png")).toStdString();
        runnerScript("screen 1024\nclick Button12\nclick Button5\nclick Button1\npng " + start +
                     " " + scale + "\nkey n 65\npng " + run + " " + scale + "\n");
        const QImage before(QString::fromStdString(start));
        const QImage after(QString::fromStdString(run));
        ASSERT_FALSE(before.isNull());
        ASSERT_EQ(before.size(), after.size());
        const PixelScale f = PixelScale::of(std::stod(scale));
        EXPECT_NE(before, after) << "the run drew nothing";
        for (int y = 0; y < f.toDevice(95); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << "row " << y << ", " << x;
            }
        }
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < f.toDevice(1); ++x) {
                ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << "column " << x << ", " << y;
            }
        }
    }
}

} // namespace
} // namespace vodogled::qt
