// The real window's repaint after a key press: only the step's damage is
// repainted and copied from the picture, and the screen still shows the
// whole picture, at the design's size and fitted to the screen. Runs
// offscreen, and under Xvfb on the xcb platform (e2e.paint.xcb), where the
// screen's factor is fractional.
#include "app/form1.h"
#include "app/qt/window_resources.h"
#include "qt/window_grab.h"
#include "res/picture_geometry.h"
#include "toolkit/controls.h"
#include "toolkit/damage.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/raster_surface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <gtest/gtest.h>
#include <map>

namespace vodogled::qt {
namespace {

/// The program's picture, with the pixels each primitive touches gathered
/// on the way as the limit's damage: the minimal region of the step.
class TouchedSurface final : public Surface, public Canvas {
public:
    explicit TouchedSurface(RasterSurface& picture)
        : picture_(picture), touched_(picture.width(), picture.height())
    {
    }

    /// The device bytes of the damage gathered since the last call.
    int64_t takeBytes()
    {
        std::vector<Box> boxes;
        touched_.takeInto(boxes);
        const PixelScale scale = picture_.scale();
        int64_t bytes = 0;
        for (const Box& b : boxes) {
            bytes += int64_t{scale.toDevice(b.right) - scale.toDevice(b.left)} *
                     (scale.toDevice(b.bottom) - scale.toDevice(b.top)) * 4;
        }
        return bytes;
    }

    Canvas& canvas() override { return *this; }
    Overlay& overlay() override { return picture_.overlay(); }
    [[nodiscard]] TextSize measure(const FontSpec& font, std::string_view text) const override
    {
        return picture_.measure(font, text);
    }
    void paintLabel(const Label& label) override
    {
        const TextSize cell = picture_.measure(label.font(), label.caption());
        const Bounds box{label.left(), label.top(),
                         int64_t{label.left()} + std::max(label.width(), cell.width),
                         int64_t{label.top()} + std::max(label.height(), cell.height)};
        painted_[&label] = box;
        touched_.add(box);
        picture_.paintLabel(label);
    }
    void erasePaintedLabel(const Label& label) override
    {
        if (const auto it = painted_.find(&label); it != painted_.end()) {
            touched_.add(it->second);
            painted_.erase(it);
        }
        picture_.erasePaintedLabel(label);
    }

    void setPen(Colour c) override { picture_.setPen(c); }
    void setBrush(Colour c) override { picture_.setBrush(c); }
    void setPenStyle(PenStyle style) override { picture_.setPenStyle(style); }
    void setFontSize(int points) override
    {
        points_ = points;
        picture_.setFontSize(points);
    }
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        touched_.add(boxBounds(x1, y1, x2, y2));
        picture_.rectangle(x1, y1, x2, y2);
    }
    void ellipse(int x1, int y1, int x2, int y2) override
    {
        touched_.add(boxBounds(x1, y1, x2, y2));
        picture_.ellipse(x1, y1, x2, y2);
    }
    void moveTo(int x, int y) override
    {
        x_ = x;
        y_ = y;
        picture_.moveTo(x, y);
    }
    void lineTo(int x, int y) override
    {
        touched_.addLine(x_, y_, x, y);
        x_ = x;
        y_ = y;
        picture_.lineTo(x, y);
    }
    void textOut(int x, int y, std::string_view text) override
    {
        const TextSize cell =
            picture_.measure({pointsToPixels(points_), false, clWindowText}, text);
        touched_.add({x, y, int64_t{x} + cell.width, int64_t{y} + cell.height});
        picture_.textOut(x, y, text);
    }

private:
    RasterSurface& picture_;
    DamageRegion touched_;
    std::map<const Label*, Bounds> painted_;
    int points_ = 8;
    int x_ = 0;
    int y_ = 0;
};

/// The real window, shown and settled on the working screen, its picture at
/// the screen's device pixel ratio as the program makes it; fitted to the
/// screen, or at the design's size.
struct ShownWindow {
    explicit ShownWindow(bool fit)
        : picture(res::kPictureGeometry, 1024, 800, fonts,
                  QGuiApplication::primaryScreen()->devicePixelRatio()),
          touched(picture), form(touched, 1024), window(form, picture, fonts, windowResources())
    {
        window.setFitToScreen(fit);
        window.resize(1024, 768);
        window.show();
        form.create();
        window.activateWindow();
        settle();
        form.clickButton(form.Button12);
        window.flushPicture();
        settle();
        touched.takeBytes();
    }

    /// Lets the window be shown, activated and painted.
    void settle()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300 || (!window.isActiveWindow() && clock.elapsed() < 5000)) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    /// A character key as the window gets it, then the repaint it asks for.
    bool press(char key)
    {
        const int64_t painted = window.copied().rectangles;
        QWidget* target =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
        QKeyEvent event(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, QString(QLatin1Char(key)));
        QApplication::sendEvent(target, &event);
        QElapsedTimer clock;
        clock.start();
        while (window.copied().rectangles == painted && clock.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // Whatever else the same update brings.
        QApplication::processEvents();
        return window.copied().rectangles != painted;
    }

    /// The device pixels where the screen's window differs from the
    /// picture, outside the child widgets that cover it.
    [[nodiscard]] int differingPixels() { return test::differingPixels(window, picture.image()); }

    FontBook fonts;
    RasterSurface picture;
    TouchedSurface touched;
    TForm1 form;
    MainWindow window;
};

// A step's repaint may copy at most this many times the pixels it drew:
// were its lines' damage one bounding box, that box would be most of the
// picture and a step would copy a thousand times what it drew.
constexpr double kCopyBudget = 1.5;

void keyPressesRepaintOnlyTheirDamage(bool fit)
{
    ShownWindow w(fit);
    ASSERT_TRUE(w.window.isActiveWindow());
    // The water run: every key traces a pair whose rays cross the picture.
    w.form.clickButton(w.form.Button5);
    w.window.flushPicture();
    w.settle();
    w.touched.takeBytes();
    const uchar* pixels = w.picture.image().constBits();
    int64_t program = 0;
    int64_t limit = 0;
    for (int i = 0; i < 40; ++i) {
        const int64_t before = w.window.copied().bytes;
        ASSERT_TRUE(w.press('n')) << "key " << i << " repainted nothing";
        const int64_t copied = w.window.copied().bytes - before;
        const int64_t touched = w.touched.takeBytes();
        EXPECT_LE(static_cast<double>(copied), kCopyBudget * static_cast<double>(touched))
            << "key " << i;
        program += copied;
        limit += touched;
    }
    EXPECT_LE(static_cast<double>(program), kCopyBudget * static_cast<double>(limit));
    // A step is a few thin lines: far less than a tenth of the picture.
    EXPECT_LT(program / 40, w.picture.image().sizeInBytes() / 10);
    // The picture was drawn in place, never copied away from the window's
    // image, and the screen shows all of it.
    EXPECT_EQ(w.picture.image().constBits(), pixels);
    EXPECT_EQ(w.differingPixels(), 0);
}

TEST(WindowPaint, AKeyPressRepaintsAndCopiesOnlyItsDamage)
{
    // Fitted, the picture's pixels are the factor's: on a large screen a
    // fractional one, whose rounding the repaint must follow.
    for (const bool fit : {false, true}) {
        SCOPED_TRACE(fit ? "fitted to the screen" : "at the design's size");
        keyPressesRepaintOnlyTheirDamage(fit);
    }
}

} // namespace
} // namespace vodogled::qt
