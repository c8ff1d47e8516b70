#include "support/case_name.h"
#include "toolkit/raster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace vodogled {
namespace {

constexpr uint32_t kBack = 0;
constexpr uint32_t kPen = 1;
constexpr uint32_t kBrush = 2;

/// A small picture whose pixels read as rows of characters: '.' untouched,
/// 'o' pen, '#' brush.
struct Picture {
    Picture(int w, int h, int originX = 0, int originY = 0)
        : pixels(static_cast<size_t>(w * h), kBack), view{pixels.data(), w, h, w, originX, originY}
    {
    }
    // Reads the buffer by row and column from its top left, so the view's origin plays no part in
    // the text. Any value besides kBack and kPen shows as '#'.
    [[nodiscard]] std::vector<std::string> rows() const
    {
        std::vector<std::string> out;
        for (int y = 0; y < view.height; ++y) {
            std::string row;
            for (int x = 0; x < view.width; ++x) {
                const uint32_t p = pixels[static_cast<size_t>(y * view.width + x)];
                row += p == kBack ? '.' : p == kPen ? 'o' : '#';
            }
            out.push_back(row);
        }
        return out;
    }
    // The constructor gives view the address of this buffer, so pixels must stay declared before
    // view: members are initialised in declaration order, whatever the initialiser list says.
    std::vector<uint32_t> pixels;
    PixelView view;
};

using Rows = std::vector<std::string>;

TEST(Raster, RectangleCoversTheBoxWithoutItsRightAndBottomEdge)
{
    Picture p(7, 6);
    drawRectangle(p.view, 1, 1, 6, 5, kPen, kBrush); // columns 1..5, rows 1..4
    EXPECT_EQ(p.rows(), (Rows{".......", ".ooooo.", ".o###o.", ".o###o.", ".ooooo.", "......."}));
}

TEST(Raster, RectangleCornersInAnyOrderAndEmptyBoxes)
{
    Picture a(7, 6);
    Picture b(7, 6);
    drawRectangle(a.view, 1, 1, 6, 5, kPen, kBrush);
    drawRectangle(b.view, 6, 5, 1, 1, kPen, kBrush);
    EXPECT_EQ(a.rows(), b.rows());

    Picture empty(4, 4);
    drawRectangle(empty.view, 2, 1, 2, 3, kPen, kBrush);
    drawEllipse(empty.view, 1, 2, 3, 2, kPen, kBrush);
    EXPECT_EQ(empty.rows(), (Rows{"....", "....", "....", "...."}));
}

TEST(Raster, EllipseFillsTheInscribedShapeWithARimInThePen)
{
    Picture p(8, 8);
    drawEllipse(p.view, 1, 1, 8, 8, kPen, kBrush); // the dot of the program: a 7-pixel box
    EXPECT_EQ(p.rows(), (Rows{"........", "...ooo..", "..o###o.", ".o#####o", ".o#####o",
                              ".o#####o", "..o###o.", "...ooo.."}));
}

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
    Rows expected;
};

class RasterLine : public ::testing::TestWithParam<LineCase> {};

// In the case from (0,0) to (4,2), x runs from 0 to 3 and y is 0, 1/2, 1, 3/2, drawn as 0, 1, 1,
// 2. Equal ends make a line of length zero, which draws nothing.
TEST_P(RasterLine, DrawsUpToButNotIncludingTheEndPixel)
{
    const LineCase& c = GetParam();
    Picture p(6, 4);
    drawLine(p.view, c.x1, c.y1, c.x2, c.y2, kPen);
    EXPECT_EQ(p.rows(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RasterLine,
    ::testing::Values(LineCase{"Rightward", 0, 1, 5, 1, {"......", "ooooo.", "......", "......"}},
                      LineCase{"Leftward", 5, 1, 0, 1, {"......", ".ooooo", "......", "......"}},
                      LineCase{"Downward", 1, 0, 1, 4, {".o....", ".o....", ".o....", ".o...."}},
                      // Across the longer axis a half rounds toward larger coordinates.
                      LineCase{"Shallow", 0, 0, 4, 2, {"o.....", ".oo...", "...o..", "......"}},
                      LineCase{"Diagonal", 0, 0, 3, 3, {"o.....", ".o....", "..o...", "......"}},
                      LineCase{"OnePoint", 2, 2, 2, 2, {"......", "......", "......", "......"}}),
    test::ByName{});

TEST(Raster, ADashedLineIsTheSolidLinesPixelsInDashesFromItsStart)
{
    // Six pixels drawn and four left along the longer axis, counted from the
    // first pixel whatever part of the line the view holds; a solid line
    // between the same points covers every one of them, so that drawing it
    // in the background takes the dashes off whole.
    Picture dashed(24, 6);
    Picture solid(24, 6);
    drawLine(dashed.view, 1, 0, 23, 5, kPen, true);
    drawLine(solid.view, 1, 0, 23, 5, kPen);
    EXPECT_EQ(dashed.rows(), (Rows{".ooo....................", "....ooo.................",
                                   "...........o............", "............ooooo.......",
                                   "........................", ".....................oo."}));
    for (size_t i = 0; i < dashed.pixels.size(); ++i) {
        EXPECT_TRUE(dashed.pixels[i] == kBack || solid.pixels[i] == kPen) << i;
    }
    // A view that holds only the right of the line has the same dashes there.
    Picture right(12, 6, 12, 0);
    drawLine(right.view, 1, 0, 23, 5, kPen, true);
    for (int y = 0; y < 6; ++y) {
        EXPECT_EQ(right.rows()[static_cast<size_t>(y)],
                  dashed.rows()[static_cast<size_t>(y)].substr(12))
            << y;
    }
    drawLine(dashed.view, 1, 0, 23, 5, kBack);
    EXPECT_EQ(dashed.rows(), Picture(24, 6).rows());
}

// Each shape alone on the picture, so that none hides what another leaves
// out.
struct FarCase {
    const char* name;
    void (*draw)(const PixelView& view);
    Rows expected;
};

class RasterFarOutside : public ::testing::TestWithParam<FarCase> {};

// The distance between such ends does not fit in an int: with 32 bits, INT_MAX - INT_MIN is 2^32 -
// 1. The pixels inside the view must still be those of the unclipped shape.
TEST_P(RasterFarOutside, ClipsDrawingAtTheEndsOfTheIntRange)
{
    Picture p(4, 3);
    GetParam().draw(p.view);
    EXPECT_EQ(p.rows(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RasterFarOutside,
    ::testing::Values(FarCase{"HorizontalLine",
                              [](const PixelView& v) { drawLine(v, INT_MIN, 1, INT_MAX, 1, kPen); },
                              {"....", "oooo", "...."}},
                      FarCase{"Diagonal",
                              [](const PixelView& v) {
                                  drawLine(v, INT_MIN, INT_MIN, INT_MAX, INT_MAX, kPen);
                              },
                              {"o...", ".o..", "..o."}},
                      FarCase{"AntiDiagonal",
                              [](const PixelView& v) {
                                  drawLine(v, INT_MAX, 2 - INT_MAX, 2 - INT_MAX, INT_MAX, kPen);
                              },
                              {"..o.", ".o..", "o..."}},
                      // Only the border along the bottom, or the right, lies inside.
                      FarCase{"RectangleBottomEdge",
                              [](const PixelView& v) {
                                  drawRectangle(v, INT_MIN, INT_MIN, INT_MAX, 2, kPen, kBrush);
                              },
                              {"####", "oooo", "...."}},
                      FarCase{"RectangleRightEdge",
                              [](const PixelView& v) {
                                  drawRectangle(v, INT_MIN, INT_MIN, 2, INT_MAX, kPen, kBrush);
                              },
                              {"#o..", "#o..", "#o.."}},
                      FarCase{"RectangleAbove",
                              [](const PixelView& v) {
                                  drawRectangle(v, INT_MIN, INT_MIN, INT_MAX, 0, kPen, kBrush);
                              },
                              {"....", "....", "...."}},
                      // The view is near the middle of the huge ellipse: all brush.
                      FarCase{"Ellipse",
                              [](const PixelView& v) {
                                  drawEllipse(v, INT_MIN, INT_MIN, INT_MAX, INT_MAX, kPen, kBrush);
                              },
                              {"####", "####", "####"}}),
    test::ByName{});

TEST(Raster, ViewWithAnOriginDrawsInPictureCoordinates)
{
    Picture p(4, 3, 100, 50);
    // Less the origin (100,50), the box covers columns 1 and 2 and rows 1 and 2. At two pixels
    // each way it is all border, so no brush shows.
    drawRectangle(p.view, 101, 51, 103, 53, kPen, kBrush);
    EXPECT_EQ(p.rows(), (Rows{"....", ".oo.", ".oo."}));
}

} // namespace
} // namespace vodogled

namespace vodogled {
namespace {

// The line by its definition: along the longer axis every pixel from the
// start up to the end, across it the nearest pixel with halves rounded up.
std::vector<uint32_t> lineByDefinition(int w, int h, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h), kBack);
    const int64_t dx = x2 - x1;
    const int64_t dy = y2 - y1;
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    // Zero when both ends are the same pixel. The loop then does not run, which also keeps the
    // divisions by 2 * length from dividing by zero.
    const int64_t length = std::max(std::llabs(dx), std::llabs(dy));
    for (int64_t t = 0; t < length; ++t) {
        const int64_t major = (alongX ? x1 : y1) + (alongX ? (dx > 0 ? t : -t) : (dy > 0 ? t : -t));
        // floor(across * t / length + 1/2) exactly, in integers: a long double
        // is software on aarch64 and in WebAssembly, hundreds of times slower.
        const int64_t twice = 2 * (alongX ? dy : dx) * t + length;
        // Integer division truncates toward zero, so a negative numerator needs its own branch to
        // round down. With length 4, across -3 and t 3, twice is -14: -14 / 8 would give -1, while
        // -(13 / 8) - 1 gives -2, the pixel nearest to -2.25.
        const int64_t rounded =
            twice >= 0 ? twice / (2 * length) : -((-twice - 1) / (2 * length)) - 1;
        const int64_t minor = (alongX ? y1 : x1) + rounded;
        const int64_t x = alongX ? major : minor;
        const int64_t y = alongX ? minor : major;
        if (x >= 0 && x < w && y >= 0 && y < h) {
            pixels[static_cast<size_t>(y * w + x)] = kPen;
        }
    }
    return pixels;
}

TEST(Raster, LinesInEveryDirectionMatchTheirDefinition)
{
    constexpr int kSize = 24;
    uint32_t seed = 12345;
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same lines on
    // every run. A range of 60 yields -30 to 29; with the 12 added below, that is -18 to 41 around
    // a view of 0 to 23.
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range)) - range / 2;
    };
    for (int i = 0; i < 3000; ++i) {
        // Ends inside, near and far outside the view.
        const int range = i % 3 == 0 ? 60 : i % 3 == 1 ? 400 : 100000;
        // Four separate statements keep the draws in order; as arguments of one call their order
        // would be unspecified, and the lines could differ between compilers.
        const int x1 = next(range) + kSize / 2;
        const int y1 = next(range) + kSize / 2;
        const int x2 = next(range) + kSize / 2;
        const int y2 = next(range) + kSize / 2;
        Picture p(kSize, kSize);
        drawLine(p.view, x1, y1, x2, y2, kPen);
        ASSERT_EQ(p.pixels, lineByDefinition(kSize, kSize, x1, y1, x2, y2))
            << x1 << "," << y1 << " to " << x2 << "," << y2;
    }
}

// The ellipse by its definition: a pixel lies inside where its centre does,
// (2x + 1 − cx)² ry² ≤ rx² (ry² − (2y + 1 − cy)²) in half pixels, and is in
// the pen where one of its four neighbours lies outside.
std::vector<uint32_t> ellipseByDefinition(const Picture& p, int64_t x1, int64_t y1, int64_t x2,
                                          int64_t y2)
{
    __extension__ using Wide = __int128;
    const int64_t cx = x1 + x2;
    const int64_t cy = y1 + y2;
    const Wide rx2 = Wide{x2 - x1} * (x2 - x1);
    const Wide ry2 = Wide{y2 - y1} * (y2 - y1);
    const auto inside = [&](int64_t x, int64_t y) {
        const Wide dx = 2 * x + 1 - cx;
        const Wide dy = 2 * y + 1 - cy;
        return dy * dy <= ry2 && dx * dx * ry2 <= rx2 * (ry2 - dy * dy);
    };
    std::vector<uint32_t> pixels(p.pixels.size(), kBack);
    for (int row = 0; row < p.view.height; ++row) {
        for (int col = 0; col < p.view.width; ++col) {
            const int64_t x = p.view.originX + col;
            const int64_t y = p.view.originY + row;
            if (inside(x, y)) {
                const bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) ||
                                 !inside(x, y + 1);
                pixels[static_cast<size_t>(row * p.view.width + col)] = rim ? kPen : kBrush;
            }
        }
    }
    return pixels;
}

TEST(Raster, EllipsesOfEverySizeMatchTheirDefinition)
{
    constexpr int kSize = 24;
    uint32_t seed = 54321;
    const auto next = [&seed](int64_t range) {
        seed = seed * 1664525u + 1013904223u;
        const uint64_t high = seed >> 8;
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int64_t>(((high << 24) | (seed >> 8)) % static_cast<uint64_t>(range));
    };
    // Sizes from the program's dots to boxes far beyond the screen, those
    // around 2^15 among them, where the arithmetic changes its width.
    const int64_t sizes[] = {8, 40, 32760, 32776, 1000000, 1000000000};
    for (int i = 0; i < 1200; ++i) {
        const int64_t range = sizes[static_cast<size_t>(i) % std::size(sizes)];
        const int64_t width = 1 + next(range);
        const int64_t height = 1 + next(range);
        const auto x1 = static_cast<int>(next(2000) - 1000);
        const auto y1 = static_cast<int>(next(2000) - 1000);
        const auto x2 = static_cast<int>(x1 + width);
        const auto y2 = static_cast<int>(y1 + height);
        // The view on the rim, at a row picked at random, or wholly inside.
        const int64_t y = y1 + next(height);
        const double across =
            (2.0 * static_cast<double>(y - y1) + 1) / static_cast<double>(height) - 1;
        const double half =
            static_cast<double>(width) / 2 * std::sqrt(std::max(0.0, 1 - across * across));
        const double centre = (static_cast<double>(x1) + x2) / 2;
        const double x = i % 4 == 3 ? centre : i % 2 == 0 ? centre - half : centre + half;
        Picture p(kSize, kSize, static_cast<int>(x) - kSize / 2, static_cast<int>(y) - kSize / 2);
        // Corners in either order.
        if (i % 3 == 0) {
            drawEllipse(p.view, x2, y2, x1, y1, kPen, kBrush);
        } else {
            drawEllipse(p.view, x1, y1, x2, y2, kPen, kBrush);
        }
        ASSERT_EQ(p.pixels, ellipseByDefinition(p, x1, y1, x2, y2))
            << x1 << "," << y1 << " to " << x2 << "," << y2 << " in the view at " << p.view.originX
            << "," << p.view.originY;
    }
}

} // namespace
} // namespace vodogled
