// A rectangle over the picture area starts a new picture: whatever was drawn
// before and wherever the labels lay, the result is the fresh picture with
// the same labels, the labels give back plain window colour, and the damage
// brings the window every change, while the clearing writes little more than
// the rectangle.

#include "res/picture_geometry.h"
#include "toolkit/controls.h"
#include "toolkit/pixel_count.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/raster_surface.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vodogled::qt {
namespace {

// Wider and higher than the design, so that there is room beyond the area.
constexpr int kWidth = 1100;
constexpr int kHeight = 820;

struct Labels {
    explicit Labels(const RasterSurface& s)
    {
        for (Label* l : {&top, &overTop, &inside, &edge}) {
            const TextSize size = s.measure(l->font(), l->caption());
            l->fitCaption(size.width, size.height);
        }
    }
    // In the strip above the area, one over the other's end; inside it; and
    // one across its right edge.
    Label top{"Label1", {10, 20, 0, 0, "Slika dna", {13, false, clWindowText}, true}};
    Label overTop{"Label2", {40, 26, 0, 0, "Ž 100°", {16, false, clWindowText}, true}};
    Label inside{"Label3", {120, 160, 0, 0, "TAVRIN", {16, false, clWindowText}, true}};
    Label edge{"Label4", {1000, 300, 0, 0, "glad. - P", {13, false, clWindowText}, true}};
};

/// A picture whose every change is copied to a window image, as the real
/// window copies its damage.
struct Shown {
    Shown(FontBook& fonts, double ratio)
        : picture(res::kPictureGeometry, kWidth, kHeight, fonts, ratio),
          window(picture.image().copy())
    {
        picture.takeDamage();
    }
    void flush()
    {
        QPainter painter(&window);
        copyPicture(painter, picture.image(), picture.scale(), picture.takeDamage());
    }
    RasterSurface picture;
    QImage window;
};

void clear(RasterSurface& s)
{
    s.setPen(clMenu);
    s.setBrush(clMenu);
    s.rectangle(1, 95, 1024, 800);
}

/// The same pixels as clear() without starting a new picture: two halves,
/// in a pen of the brush's colour.
void clearInHalves(RasterSurface& s)
{
    s.setPen(clMenu);
    s.setBrush(clMenu);
    s.rectangle(1, 95, 1024, 500);
    s.rectangle(1, 500, 1024, 800);
}

void slantingLines(RasterSurface& s)
{
    s.setPen(clRed);
    s.moveTo(0, 25);
    s.lineTo(kWidth, 30);
    s.moveTo(500, 810);
    s.lineTo(1090, 10);
    s.setBrush(clWhite);
    s.textOut(1030, 805, "T");
}

/// What came before the new picture; returns the labels left on it, in the
/// order they were painted.
using History = std::function<std::vector<const Label*>(RasterSurface&, Labels&)>;

struct Case {
    const char* what;
    History history;
};

const Case kCases[] = {
    {"labels on a plain picture",
     [](RasterSurface& s, Labels& l) {
         clear(s);
         for (const Label* label : {&l.top, &l.inside, &l.edge}) {
             s.paintLabel(*label);
         }
         return std::vector<const Label*>{&l.top, &l.inside, &l.edge};
     }},
    {"labels painted over drawing beyond the area",
     [](RasterSurface& s, Labels& l) {
         slantingLines(s);
         s.paintLabel(l.top);
         s.paintLabel(l.edge);
         return std::vector<const Label*>{&l.top, &l.edge};
     }},
    {"drawing over labels after them",
     [](RasterSurface& s, Labels& l) {
         clear(s);
         s.paintLabel(l.top);
         s.paintLabel(l.inside);
         slantingLines(s);
         return std::vector<const Label*>{&l.top, &l.inside};
     }},
    {"overlapping labels",
     [](RasterSurface& s, Labels& l) {
         clear(s);
         s.paintLabel(l.top);
         s.paintLabel(l.overTop);
         return std::vector<const Label*>{&l.top, &l.overTop};
     }},
    {"overlapping labels, the first taken off",
     [](RasterSurface& s, Labels& l) {
         clear(s);
         s.paintLabel(l.top);
         s.paintLabel(l.overTop);
         s.erasePaintedLabel(l.top);
         return std::vector<const Label*>{&l.overTop};
     }},
    {"a label taken off drawing and another new picture between",
     [](RasterSurface& s, Labels& l) {
         slantingLines(s);
         s.paintLabel(l.top);
         s.erasePaintedLabel(l.top);
         s.paintLabel(l.edge);
         clear(s);
         slantingLines(s);
         s.paintLabel(l.inside);
         return std::vector<const Label*>{&l.edge, &l.inside};
     }},
};

QImage pixelsOf(const RasterSurface& s)
{
    return s.image().copy();
}

TEST(PictureClearing, IsTheFreshPictureWithTheSameLabelsWhateverCameBefore)
{
    FontBook fonts;
    for (const double ratio : {1.0, 1.25, 2.0}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.what) + " at ratio " + std::to_string(ratio));
            Shown drawn(fonts, ratio);
            Labels labels(drawn.picture);
            const std::vector<const Label*> painted = c.history(drawn.picture, labels);
            drawn.flush();
            clear(drawn.picture);
            drawn.flush();

            RasterSurface fresh(res::kPictureGeometry, kWidth, kHeight, fonts, ratio);
            for (const Label* label : painted) {
                fresh.paintLabel(*label);
            }
            clearInHalves(fresh);
            ASSERT_EQ(pixelsOf(drawn.picture), pixelsOf(fresh));
            EXPECT_EQ(drawn.window, pixelsOf(drawn.picture));

            // What each label keeps under it is the fresh picture's too.
            for (const Label* label : painted) {
                drawn.picture.erasePaintedLabel(*label);
                fresh.erasePaintedLabel(*label);
                drawn.flush();
                ASSERT_EQ(pixelsOf(drawn.picture), pixelsOf(fresh)) << label->name();
                EXPECT_EQ(drawn.window, pixelsOf(drawn.picture)) << label->name();
            }
        }
    }
}

TEST(PictureClearing, WritesAndDamagesTheRectangleAndLittleMore)
{
    FontBook fonts;
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        RasterSurface s(res::kPictureGeometry, kWidth, kHeight, fonts, ratio);
        Labels labels(s);
        kCases[0].history(s, labels);
        s.setPen(clBlue);
        s.moveTo(2, 100);
        s.lineTo(1000, 790);
        s.takeDamage();

        // Every band held, as a window's picture is once drawn all over: a
        // band not yet held would not be written at all.
        static_cast<void>(s.pixels());
        const int64_t area = int64_t{s.scale().toDevice(1023)} * s.scale().toDevice(705);
        const uint64_t before = pixelsWritten();
        clear(s);
        const auto written = static_cast<int64_t>(pixelsWritten() - before);
        int64_t damaged = 0;
        for (const QRect& r : s.takeDamage()) {
            damaged += int64_t{r.width()} * r.height();
        }
        // The labels outside the rectangle stay as they are; the one inside
        // is not written only to be covered.
        EXPECT_GE(written, area);
        EXPECT_LE(written, area + area / 100);
        EXPECT_LE(damaged, 1023 * 705 + 1023 * 705 / 100);
    }
}

} // namespace
} // namespace vodogled::qt
