// The overlay in every picture the program gives: the window's screen, the
// runner's PNG, a saved PNG and SVG, the copy and the print hold it over the
// picture, and the picture underneath stays as it was.
#include "app/form1.h"
#include "app/qt/window_resources.h"
#include "optics/overlay.h"
#include "qt/window_grab.h"
#include "res/form_design.h"
#include "res/language.h"
#include "res/picture_geometry.h"
#include "script/perform.h"
#include "script/qt/qt_pictures.h"
#include "script/script_runner.h"
#include "support/script_lines.h"
#include "toolkit/qt/colours.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/painter_vectors.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/raster_surface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace vodogled::qt {
namespace {

constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kPurple = 0xFF800080;

std::string runScript(const std::string& script)
{
    std::istringstream in(script);
    std::ostringstream log;
    std::ostringstream errors;
    script::ScriptRunner runner(log, errors, script::qtPictures());
    EXPECT_EQ(runner.run(in), 0) << errors.str();
    return log.str();
}

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

/// How many pixels of the colour lie in the box (device pixels).
int countIn(const QImage& image, QRect box, QRgb colour)
{
    int count = 0;
    box = box.intersected(image.rect());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            count += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// Sketch 1 after nine presses: the two-eyed image's ring at (400, 300), the
// caustic through the red dot at (493, 245), the readout's box at the
// bottom right.
const std::string kNinePresses = "click Button12\nclick Button1\nkey n 9\n";
const std::string kEveryChoice = "show sagittal on\nshow caustic on\nshow critical on\n"
                                 "show readout on\n";
const std::string kNoChoice = "show sagittal off\nshow caustic off\nshow critical off\n"
                              "show readout off\n";

TEST(OverlayPictures, EveryPictureOfTheRunnerHoldsTheOverlayAndGivesThePictureBackWithout)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto file = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const auto at = [&](const char* name) { return file(name).toStdString(); };
    runScript(kNinePresses + "png " + at("plain.png") + "\n" + kEveryChoice + "png " +
              at("shown.png") + " 2\nsave " + at("saved.png") + "\nsave " + at("saved.svg") + "\n" +
              kNoChoice + "png " + at("off.png") + "\n");

    // Turned off, the picture is as it was, to the byte.
    EXPECT_EQ(bytesOf(file("off.png")), bytesOf(file("plain.png")));
    const QImage plain(file("plain.png"));
    EXPECT_EQ(countIn(plain, QRect(390, 290, 20, 20), kBlue), 0);

    // At 2× the ring's rim and the caustic, drawn again at that scale.
    const QImage shown(file("shown.png"));
    EXPECT_GT(countIn(shown, QRect(788, 588, 24, 24), kBlue), 20);
    EXPECT_GT(countIn(shown, QRect(960, 470, 60, 60), kPurple), 10);
    // The saved area, from y 70.
    const QImage saved(file("saved.png"));
    EXPECT_GT(countIn(saved, QRect(394, 224, 12, 12), kBlue), 10);
    EXPECT_EQ(saved.pixel(900, 700 - 70), 0xFFFFFFFF) << "the readout's box";

    // The SVG: the picture's elements, then the overlay as a group of its own.
    const QString svg = QString::fromUtf8(bytesOf(file("saved.svg")));
    const qsizetype group = svg.indexOf(QStringLiteral("<g id=\"overlay\">"));
    ASSERT_GT(group, 0);
    EXPECT_GT(svg.indexOf(QStringLiteral("stroke=\"#0000ff\""), group), group);
    EXPECT_GT(svg.indexOf(QStringLiteral("Številke zadnjega para"), group), group);
    EXPECT_EQ(svg.lastIndexOf(QStringLiteral("stroke=\"#0000ff\""), group), -1);
}

double luminanceOf(QRgb p)
{
    return 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
}

TEST(OverlayPictures, BelowAScaleOf1EveryLineOfTheOverlayShowsAsThePicturesDo)
{
    // Below 1 a device pixel shows the darkest of the pixels it covers of
    // the picture as shown at 1, the overlay over it: the caustic's and the
    // critical rays' one-pixel lines, the ring's rim and the readout's frame
    // no less than the picture's own lines beside them.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const char* scales[] = {"0.75", "0.5", "0.375"};
    for (const char* sketch : {"click Button1\n", "click Button5\nclick Button1\n"}) {
        SCOPED_TRACE(sketch);
        // The rays taken off again and drawn under the overlay among it.
        const std::string lesson =
            "click Button12\n" + kEveryChoice + sketch + "key n 9\nclick Button2\nkey n 3\n";
        std::string script =
            lesson + "png " + dir.filePath(QStringLiteral("1.png")).toStdString() + "\n";
        for (const char* scale : scales) {
            script +=
                "png " +
                dir.filePath(QString::fromLatin1(scale) + QStringLiteral(".png")).toStdString() +
                " " + scale + "\n";
        }
        runScript(script);
        const QImage whole =
            QImage(dir.filePath(QStringLiteral("1.png"))).convertToFormat(QImage::Format_RGB32);
        for (const char* scale : scales) {
            SCOPED_TRACE(std::string("scale ") + scale);
            const QImage reduced =
                QImage(dir.filePath(QString::fromLatin1(scale) + QStringLiteral(".png")))
                    .convertToFormat(QImage::Format_RGB32);
            const PixelScale s = PixelScale::of(std::stod(scale));
            ASSERT_EQ(reduced.width(), s.toDevice(whole.width()));
            int lost = 0;
            int foreign = 0;
            for (int dy = 0; dy < reduced.height(); ++dy) {
                for (int dx = 0; dx < reduced.width(); ++dx) {
                    const QRgb shown = reduced.pixel(dx, dy);
                    bool own = false;
                    bool lighter = false;
                    // The pixels x with floor(x · scale) = d.
                    for (int y = (dy * s.den + s.num - 1) / s.num;
                         y < whole.height() && s.toDevice(y) == dy; ++y) {
                        for (int x = (dx * s.den + s.num - 1) / s.num;
                             x < whole.width() && s.toDevice(x) == dx; ++x) {
                            const QRgb under = whole.pixel(x, y);
                            own = own || under == shown;
                            lighter = lighter || luminanceOf(under) < luminanceOf(shown);
                        }
                    }
                    lost += lighter ? 1 : 0;
                    foreign += own ? 0 : 1;
                }
            }
            EXPECT_EQ(lost, 0) << "device pixels lighter than a pixel they cover";
            EXPECT_EQ(foreign, 0) << "device pixels of a colour none of theirs has";

            // Drawn at the scale step by step and shown after every action,
            // as the window and the page show it: the same pixels.
            FontBook fonts;
            RasterSurface picture(res::kPictureGeometry, 1024, 800, fonts, std::stod(scale));
            TForm1 form(picture, 1024);
            form.create();
            std::istringstream in(lesson);
            for (std::string line; std::getline(in, line);) {
                script::perform(form, script::parseAction(script::splitWords(line)));
                static_cast<void>(shownImage(picture));
            }
            EXPECT_TRUE(shownImage(picture).convertToFormat(QImage::Format_RGB32) == reduced)
                << "the picture shown differs from the one drawn again at the scale";
        }
    }
}

/// The program in the real window, shown offscreen at the design's size.
struct ShownWindow {
    ShownWindow()
        : picture(res::kPictureGeometry, 1024, 800, fonts), form(picture, 1024),
          window(form, picture, fonts, windowResources())
    {
        window.setFitToScreen(false);
        window.resize(1024, 768);
        window.show();
        form.create();
        settle();
    }
    void perform(const std::string& script)
    {
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            script::perform(form, script::parseAction(script::splitWords(line)));
        }
        window.flushPicture();
        settle();
    }
    void settle()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    FontBook fonts;
    RasterSurface picture;
    TForm1 form;
    MainWindow window;
};

TEST(OverlayPictures, TheWindowAndThePrintShowTheOverlayOverThePicture)
{
    ShownWindow w;
    w.perform(kNinePresses + kEveryChoice);
    // The screen shows the picture with its overlay over it, and only that.
    EXPECT_EQ(test::differingPixels(w.window, shownImage(w.picture)), 0);
    EXPECT_GT(countIn(shownImage(w.picture), QRect(394, 294, 12, 12), kBlue), 10);
    // The picture underneath holds none of it.
    EXPECT_EQ(countIn(w.picture.image(), QRect(394, 294, 12, 12), kBlue), 0);

    // The print: the saved area as shapes, at 2× on paper.
    const Box& area = res::kSavedArea;
    QImage page(area.width() * 2, area.height() * 2, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        paintSavedArea(painter, QRectF(page.rect()), w.picture, w.fonts, Paper::Colour);
    }
    EXPECT_GT(countIn(page, QRect(2 * (400 - 1) - 8, 2 * (300 - 70) - 8, 16, 16), kBlue), 10);

    // Turned off again, the screen shows the picture alone.
    w.perform(kNoChoice);
    EXPECT_EQ(w.picture.layer(), nullptr);
    EXPECT_EQ(test::differingPixels(w.window, w.picture.image()), 0);
}

TEST(OverlayPictures, TheReadoutsLinesFitItsBoxInEveryLanguage)
{
    // Its longest numbers: both angles negative, and the farthest image
    // any setting gives, the first pair of 85° and 84° seen from the water
    // with P 270 above it (121 439 above the surface, 133 424 aside), from
    // either side. The glyphs are fitted to the cell at every factor, so a
    // line that fits at the design's size fits at all of them.
    FontBook fonts;
    RasterSurface picture(res::kPictureGeometry, 1024, 800, fonts);
    OverlayPair pair;
    pair.angle1 = -1.4835;
    pair.angle2 = -1.4661;
    pair.sinOut1 = -0.7471;
    pair.sinOut2 = -0.7459;
    pair.imageDX = -133424;
    pair.imageDY = -121439;
    pair.surfaceToP = 270;
    pair.indexRatio = 0.75;
    const FontSpec font{pointsToPixels(8), false, clWindowText};
    const int room = res::kReadoutWidth - 2 * 5;
    for (res::Language language = 0; language < res::languageCount(); ++language) {
        res::setCurrentLanguage(language);
        for (const bool fromAir : {true, false}) {
            pair.frame.fromAir = fromAir;
            for (const std::string& line : readoutLines(pair, true)) {
                EXPECT_LE(picture.measure(font, line).width, room) << line;
            }
        }
    }
    res::setCurrentLanguage(res::kSlovene);
}

TEST(OverlayPictures, TheReadoutCoversNothingOfTheSketchAndEndsWhereTheWindowShowsIt)
{
    // Settings from the highest and shallowest bottom to the deepest, P far
    // left to far right, in both layouts, every pair traced and every other
    // choice shown: the box the readout takes holds, in the picture without
    // it, only the sketch's empty colours, and ends by row 744, which a
    // maximised window on a 1024 × 768 screen still shows.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QRgb empty[] = {qcolour(clMenu).rgb(), qcolour(clWhite).rgb(), qcolour(clAqua).rgb()};
    int runs = 0;
    for (const int width : {1024, 800}) {
        for (const int vertical : {0, 99, 185}) {
            for (const int depth : {0, 19, 39}) {
                for (const int sideways : {0, 10, 12, 14, 18, 20}) {
                    const std::string file =
                        dir.filePath(QString::number(++runs) + QStringLiteral(".png"))
                            .toStdString();
                    const std::string log = runScript(
                        "screen " + std::to_string(width) +
                        "\nclick Button12\ndown UpDown2 300\nup UpDown2 " +
                        std::to_string(vertical + 1) + "\ndown UpDown4 300\nup UpDown4 " +
                        std::to_string(depth + 1) + "\ndown UpDown5 30\nup UpDown5 " +
                        std::to_string(sideways + 1) + "\nclick Button1\n" + kEveryChoice +
                        "show dashed on\nkey n 97\nshow readout off\npng " + file +
                        "\nshow readout on\n");
                    const std::string echo = "> show readout on\n";
                    const size_t last = log.rfind(echo);
                    ASSERT_NE(last, std::string::npos);
                    int left = 0;
                    int top = 0;
                    int right = 0;
                    int bottom = 0;
                    const size_t rect = log.find("overlay rect ", last);
                    ASSERT_NE(rect, std::string::npos);
                    ASSERT_EQ(std::sscanf(log.c_str() + rect, "overlay rect %d %d %d %d", &left,
                                          &top, &right, &bottom),
                              4);
                    SCOPED_TRACE(log.substr(rect, log.find('\n', rect) - rect) + ", screen " +
                                 std::to_string(width) + ", up-downs " + std::to_string(vertical) +
                                 " " + std::to_string(depth) + " " + std::to_string(sideways));
                    EXPECT_LE(bottom, 744);
                    const QImage picture(QString::fromStdString(file));
                    int drawn = 0;
                    for (int y = top; y < bottom; ++y) {
                        for (int x = left; x < right; ++x) {
                            const QRgb p = picture.pixel(x, y);
                            drawn +=
                                std::find(std::begin(empty), std::end(empty), p) == std::end(empty)
                                    ? 1
                                    : 0;
                        }
                    }
                    EXPECT_EQ(drawn, 0);
                }
            }
        }
    }
}

} // namespace
} // namespace vodogled::qt
