#include "res/picture_geometry.h"
#include "toolkit/fit_factor.h"

#include <gtest/gtest.h>

namespace vodogled {
namespace {

TEST(FitFactor, TheLargestStepAtWhichTheDesignFits)
{
    struct Case {
        int width;
        int height;
        bool belowOne;
        double factor;
    };
    for (const Case& c : {
             Case{1024, 768, false, 1.0},
             Case{1280, 1024, false, 1.25}, // 1280 × 960
             Case{1920, 1080, false, 1.25}, // 1.5 would be 1152 high
             Case{1920, 1200, false, 1.5},
             Case{2560, 1440, false, 1.75},
             Case{3840, 2160, false, 2.75},
             Case{1366, 768, false, 1.0},
             Case{1279, 1024, false, 1.0}, // one pixel short of 1.25
             Case{800, 600, false, 1.0},   // the desktop never shrinks it
             Case{800, 600, true, 0.75},   // a page does, in eighths
             Case{768, 1024, true, 0.75},  // a portrait tablet
             Case{1366, 657, true, 0.75},  // a laptop's browser window: 0.875 is 672 high
             Case{1023, 900, true, 0.875}, // one pixel short of 1
             Case{600, 900, true, 0.5},    // 0.625 is 640 wide
             Case{640, 900, true, 0.625},
             Case{844, 390, true, 0.5}, // a phone on its side
             Case{390, 844, true, 0.375},
             Case{100, 100, true, 0.375}, // no smaller: the rest scrolls
             Case{1024, 768, true, 1.0},
             Case{100000, 100000, false, 8.0},
         }) {
        EXPECT_EQ(fitFactor(res::kDesignSize, c.width, c.height, c.belowOne), c.factor)
            << c.width << " × " << c.height << (c.belowOne ? ", below one" : "");
    }
}

TEST(FitFactor, AFittedScreenAtLeastTheDesignsWidthIsGivenAsTheDesignsOwn)
{
    struct Case {
        int screen;
        int fitted; // the work area less the frame
        int given;
    };
    for (const Case& c : {
             Case{1920, 1918, 1024}, // the projector takes the 1024 layout
             Case{2560, 2558, 1024},
             Case{1366, 1364, 1024},
             Case{1280, 1280, 1024},
             Case{1024, 1022, 1024}, // narrower than the design by the frame
             Case{1024, 1024, 1024},
             Case{1100, 1000, 1100}, // a panel at the side: its own width
             Case{800, 798, 800},
         }) {
        EXPECT_EQ(givenScreenWidth(res::kDesignSize, c.screen, c.fitted), c.given)
            << c.screen << ", " << c.fitted;
    }
    // Centred, the odd pixel right or below; never cut at the top or left.
    EXPECT_EQ(centredStart(1918, 1280), 319);
    EXPECT_EQ(centredStart(1919, 1280), 319);
    EXPECT_EQ(centredStart(1364, 1024), 170);
    EXPECT_EQ(centredStart(1024, 1024), 0);
    EXPECT_EQ(centredStart(745, 800), 0);
}

} // namespace
} // namespace vodogled
