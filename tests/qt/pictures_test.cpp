// The runner's pictures checked at the pixels that show what each screen is.
#include "app/form1.h"
#include "res/picture_geometry.h"
#include "script/qt/qt_pictures.h"
#include "script/script_runner.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/raster_surface.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace vodogled::script {
namespace {

QImage pictureAfter(const std::string& actions, std::string* log = nullptr)
{
    QTemporaryDir dir;
    const std::string png = dir.filePath(QStringLiteral("picture.png")).toStdString();
    std::istringstream in(actions + "png " + png + "\n");
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(out, err, qtPictures());
    EXPECT_EQ(runner.run(in), 0) << err.str();
    if (log != nullptr) {
        *log = out.str();
    }
    return QImage(QString::fromStdString(png));
}

bool rowHas(const QImage& image, int y, int xFrom, int xTo, QRgb colour)
{
    for (int x = xFrom; x < xTo; ++x) {
        if (image.pixel(x, y) == colour) {
            return true;
        }
    }
    return false;
}

constexpr QRgb kBtnFace = 0xFFD4D0C8;
// The title's red line is a dark red, legible on the window's face.
constexpr QRgb kMaroon = 0xFF800000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kAqua = 0xFF00FFFF;
constexpr QRgb kWhite = 0xFFFFFFFF;

TEST(Pictures, TheTitleScreenShowsItsRedAndBlueLinesOnTheWindowColour)
{
    const QImage title = pictureAfter("screen 1024\n");
    ASSERT_EQ(title.size(), QSize(1024, 800));
    // The red line at (272, 216) and the blue one at (240, 248), 24 high.
    EXPECT_TRUE(rowHas(title, 226, 272, 700, kMaroon));
    EXPECT_TRUE(rowHas(title, 258, 240, 680, kBlue));
    EXPECT_FALSE(rowHas(title, 226, 0, 1024, kBlue));
    for (const QPoint p : {QPoint(0, 0), QPoint(260, 226), QPoint(800, 226), QPoint(500, 600)}) {
        EXPECT_EQ(title.pixel(p), kBtnFace) << p.x() << "," << p.y();
    }
}

TEST(Pictures, TheOpeningPictureHasWaterAirAndTheLimitingRays)
{
    const QImage opening = pictureAfter("click Button12\n");
    EXPECT_EQ(opening.pixel(600, 300), kAqua);
    EXPECT_EQ(opening.pixel(600, 150), kWhite);
    // Where the title lines stood, the water is whole.
    EXPECT_EQ(opening.pixel(650, 226), kAqua);
    EXPECT_EQ(opening.pixel(700, 258), kAqua);
    // The rays end on the surface at x = 627 and x = 173; the row just below
    // the surface holds their last pixels.
    EXPECT_TRUE(rowHas(opening, 201, 624, 628, kBlack));
    EXPECT_TRUE(rowHas(opening, 201, 172, 176, kBlack));
    EXPECT_EQ(opening.pixel(400, 400), kBlack); // the dot at P
}

TEST(Pictures, KeysBeforeStartMoveTheLimitingRaysToTheLastPairTraced)
{
    std::string log;
    pictureAfter("key n 3\nclick Button12\n", &log);
    const std::string start = log.substr(log.find("> click Button12"));
    // The opening rays follow the first ray of the last pair, 46.59 degrees,
    // no longer the limit of total reflection.
    EXPECT_EQ(start.find("line 627 200"), std::string::npos);
    EXPECT_EQ(start.find("line 173 200"), std::string::npos);
    EXPECT_NE(start.find("move 400 400\nline "), std::string::npos);
}

TEST(Pictures, AtAScaleTheWholePictureIsDrawnAsTheWindowDrawsItThere)
{
    QTemporaryDir dir;
    const auto file = [&](const char* name) {
        return dir.filePath(QString::fromUtf8(name)).toStdString();
    };
    std::istringstream in("screen 1280\nclick Button12\nclick Button1\nkey n 40\npng " +
                          file("at2.png") + " 2\npng " + file("at125.png") + " 1.25\npng " +
                          file("at1.png") + "\n");
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(out, err, qtPictures());
    ASSERT_EQ(runner.run(in), 0) << err.str();
    // Each logs its echo and nothing else.
    const std::string log = out.str();
    const std::string tail = log.substr(log.find("> png "));
    EXPECT_EQ(tail, "> png " + file("at2.png") + " 2\n> png " + file("at125.png") +
                        " 1.25\n> png " + file("at1.png") + "\n");

    // The window's picture drawn at those ratios from the start.
    for (const auto& [name, ratio] :
         {std::pair{"at2.png", 2.0}, std::pair{"at125.png", 1.25}, std::pair{"at1.png", 1.0}}) {
        SCOPED_TRACE(name);
        qt::FontBook fonts;
        qt::RasterSurface picture(res::kPictureGeometry, 1280, 800, fonts, ratio);
        TForm1 form(picture, 1280);
        form.create();
        form.clickButton(form.Button12);
        form.clickButton(form.Button1);
        for (int i = 0; i < 40; ++i) {
            form.keyPress(U'n');
        }
        const QImage written = QImage(QString::fromStdString(file(name)));
        EXPECT_EQ(written.size(),
                  QSize(static_cast<int>(1280 * ratio), static_cast<int>(800 * ratio)));
        EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), picture.image());
    }
}

TEST(Pictures, AFileThatCannotBeWrittenAtAScaleIsABadLine)
{
    std::istringstream in("png /nonexistent-folder/a.png 2\n");
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner runner(out, err, qtPictures());
    EXPECT_EQ(runner.run(in), 2);
    EXPECT_EQ(err.str(),
              "line 1: cannot write /nonexistent-folder/a.png: the folder does not exist\n");
}

} // namespace
} // namespace vodogled::script
