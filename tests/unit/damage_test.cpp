#include "toolkit/damage.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace vodogled {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

std::vector<Box> take(DamageRegion& d)
{
    std::vector<Box> boxes;
    d.takeInto(boxes);
    return boxes;
}

int64_t area(const std::vector<Box>& boxes)
{
    int64_t sum = 0;
    for (const Box& b : boxes) {
        sum += b.area();
    }
    return sum;
}

bool covers(const std::vector<Box>& boxes, int x, int y)
{
    for (const Box& b : boxes) {
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) {
            return true;
        }
    }
    return false;
}

/// What Qt's and X's regions require of their rectangles: inside the
/// picture, sorted by top and then left, one height for one top, disjoint,
/// and never touching side by side.
std::string bandingFault(const std::vector<Box>& boxes)
{
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        if (b.left < 0 || b.top < 0 || b.right > kWidth || b.bottom > kHeight || b.width() <= 0 ||
            b.height() <= 0) {
            return "box " + std::to_string(i) + " is empty or leaves the picture";
        }
        if (i == 0) {
            continue;
        }
        const Box& a = boxes[i - 1];
        if (a.top == b.top) {
            if (a.bottom != b.bottom || a.right >= b.left) {
                return "boxes " + std::to_string(i - 1) + " and " + std::to_string(i) +
                       " share a band but overlap, touch or differ in height";
            }
        } else if (b.top < a.bottom) {
            return "box " + std::to_string(i) + " starts above the band before it ends";
        }
    }
    return {};
}

struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
};

// Steep and shallow, in every direction, partly outside the picture, and
// coordinates at the ends of the 32-bit range.
const LineCase kLines[] = {
    {"diagonal", 10, 10, 290, 290},
    {"steep up and left", 380, 290, 300, 5},
    {"shallow", 0, 40, 399, 90},
    {"shallow leftwards", 399, 200, 3, 190},
    {"vertical", 100, 0, 100, 300},
    {"horizontal", 0, 150, 400, 150},
    {"from far outside", -5000, -3000, 350, 250},
    {"across the 32-bit range", INT_MIN, INT_MIN, INT_MAX, INT_MAX},
};

TEST(Damage, ALineIsCoveredPixelForPixelByAThinStaircaseOfBoxes)
{
    for (const LineCase& c : kLines) {
        std::vector<uint32_t> pixels(kWidth * kHeight, 0);
        const PixelView view{pixels.data(), kWidth, kHeight, kWidth};
        drawLine(view, c.x1, c.y1, c.x2, c.y2, 1);
        DamageRegion d(kWidth, kHeight);
        d.addLine(c.x1, c.y1, c.x2, c.y2);
        const std::vector<Box> boxes = take(d);
        EXPECT_EQ(bandingFault(boxes), "") << c.name;
        int64_t drawn = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (pixels[static_cast<size_t>(y * kWidth + x)] != 0) {
                    ++drawn;
                    EXPECT_TRUE(covers(boxes, x, y)) << c.name << " misses " << x << "," << y;
                }
            }
        }
        // Each band's box of a line is at most a band high and a band and
        // a gap wide per pixel it holds along the line.
        const int64_t bound = drawn * (DamageRegion::kBandHeight + 1 + DamageRegion::kSpanGap) + 1;
        EXPECT_LE(area(boxes), bound) << c.name;
    }
}

TEST(Damage, ALongSlantingLineDamagesAFewPerCentOfItsBoundingBox)
{
    DamageRegion d(1024, 800);
    d.addLine(40, 20, 1000, 780);
    const std::vector<Box> boxes = take(d);
    const int64_t boundingBox = int64_t{960} * 760;
    // Each band of 16 rows holds about 20 columns of a line 1.26 columns a row.
    EXPECT_LT(area(boxes), boundingBox / 20);
    EXPECT_LE(boxes.size(), 800u / DamageRegion::kBandHeight);
}

TEST(Damage, BoxesAreClippedJoinedWithinTheGapAndStackedBandsMerge)
{
    DamageRegion d(kWidth, kHeight);
    EXPECT_TRUE(d.empty());
    d.add({-50, -50, -1, 20}); // outside: nothing
    d.add({500, 10, 600, 20}); // outside: nothing
    EXPECT_TRUE(d.empty());
    d.add({10, 3, 20, 5});                          // band 0, rows 3 and 4
    d.add({20 + DamageRegion::kSpanGap, 4, 40, 6}); // within the gap: joined, rows 3 … 5
    d.add({200, 0, 210, 2});                        // far off: its own span, band rows 0 … 5
    d.add({300, 40, 320, kHeight + 90});            // clipped at the bottom; bands 2 … end merge
    EXPECT_FALSE(d.empty());
    const std::vector<Box> boxes = take(d);
    EXPECT_EQ(boxes, (std::vector<Box>{{10, 0, 40, 6}, {200, 0, 210, 6}, {300, 40, 320, kHeight}}));
    EXPECT_EQ(bandingFault(boxes), "");
    EXPECT_TRUE(d.empty());
    EXPECT_TRUE(take(d).empty());
}

TEST(Damage, OverlappingShapesOfAStepStayBandedAndCoverEverything)
{
    DamageRegion d(kWidth, kHeight);
    d.addLine(200, 20, 30, 280);
    d.addLine(200, 20, 370, 280);
    d.addLine(200, 20, 200, 150);
    d.add({195, 15, 206, 26});
    d.add({0, 100, kWidth, 117}); // a whole-width row of text cells
    const std::vector<Box> boxes = take(d);
    EXPECT_EQ(bandingFault(boxes), "");
    for (const auto& [x, y] : {std::pair{200, 20}, {200, 149}, {0, 116}, {399, 100}}) {
        EXPECT_TRUE(covers(boxes, x, y)) << x << "," << y;
    }
}

TEST(Damage, APictureThatGrowsKeepsDamageInItsNewPart)
{
    DamageRegion d(100, 20);
    d.add({0, 0, 300, 50});
    EXPECT_EQ(take(d), (std::vector<Box>{{0, 0, 100, 20}}));
    d.setExtent(300, 50);
    d.add({0, 0, 300, 50});
    EXPECT_EQ(take(d), (std::vector<Box>{{0, 0, 300, 50}}));
}

TEST(Damage, ALineGivesTheBoxesOfItsRunsAddedOneByOne)
{
    // addLine joins a shallow line's runs before adding them: the region
    // must come out as if each run were added alone, over damage already
    // there as well as on its own.
    uint32_t seed = 2024;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    std::vector<LineCase> lines(std::begin(kLines), std::end(kLines));
    for (int i = 0; i < 400; ++i) {
        const int far = i % 4 == 0 ? 3000 : 0;
        lines.push_back({"random", next(kWidth + 2 * far) - far, next(kHeight + 2 * far) - far,
                         next(kWidth + 2 * far) - far, next(kHeight + 2 * far) - far});
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineCase& c = lines[i];
        DamageRegion joined(kWidth, kHeight);
        DamageRegion alone(kWidth, kHeight);
        if (i % 2 == 1) {
            for (const Bounds& b :
                 {Bounds{30, 20, 60, 21}, Bounds{100, 40, 140, 90}, Bounds{0, 150, kWidth, 160}}) {
                joined.add(b);
                alone.add(b);
            }
        }
        joined.addLine(c.x1, c.y1, c.x2, c.y2);
        lineRuns({0, 0, kWidth, kHeight}, c.x1, c.y1, c.x2, c.y2, DamageRegion::kBandHeight,
                 [&](const Bounds& b) { alone.add(b); });
        EXPECT_EQ(joined.empty(), alone.empty()) << c.name << " " << i;
        EXPECT_EQ(take(joined), take(alone))
            << c.name << " " << i << ": " << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

} // namespace
} // namespace vodogled
