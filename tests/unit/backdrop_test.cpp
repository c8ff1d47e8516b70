/*
 * Draws the backdrop of a form on a fake surface and checks what the surface recorded. Each test
 * creates the form, writes the scene's fields directly and calls DrawBackdrop between two calls of
 * take(): the first drops what was drawn until then, the second returns the backdrop alone. The
 * table's cases compare the whole drawing with a stored file, while the last test looks for a
 * single line of text.
 */
#include "app/form1.h"
#include "support/case_name.h"
#include "support/expected_drawing.h"
#include "support/fake_surface.h"

#include <gtest/gtest.h>

namespace vodogled {
namespace {

using Lines = std::vector<std::string>;

struct BackdropCase {
    const char* name;
    int32_t viewMode;
    int32_t subjectMode;
    int32_t surfaceToP;
    const char* expected; // the drawing's file in expected/
};

class Backdrop : public ::testing::TestWithParam<BackdropCase> {};

TEST_P(Backdrop, DrawsTheSceneOfTheViewAndResetsTheRun)
{
    const BackdropCase& c = GetParam();
    test::FakeSurface surface;
    TForm1 form(surface, 1024);
    form.create();
    surface.take();
    form.Scene.ViewMode = c.viewMode;
    form.Scene.SubjectMode = c.subjectMode;
    form.Scene.SurfaceToP = c.surfaceToP;
    // Starts away from -1, so that the check below can pass only if DrawBackdrop itself resets the
    // index.
    form.Scene.StepIndex = 7;

    form.DrawBackdrop();

    EXPECT_EQ(form.Scene.StepIndex, -1);
    EXPECT_TRUE(test::matchesExpectedFile(c.expected, surface.take()));
}

INSTANTIATE_TEST_SUITE_P(
    Views, Backdrop,
    ::testing::Values(BackdropCase{"AirWithP", 1, 1, 200, "backdrop_air_with_p"},
                      BackdropCase{"WaterWithP", 2, 1, 200, "backdrop_water_with_p"},
                      // A thin air band: the surface word is not written a second time, and
                      // without P nothing after the black brush.
                      BackdropCase{"WaterThinSweep", 2, 2, 50, "backdrop_water_thin_sweep"}),
    test::ByName{});

TEST(Backdrop, TruncatesThePromptHeightTowardZeroAboveTheWindow)
{
    test::FakeSurface surface;
    TForm1 form(surface, 1024);
    form.create();
    form.Scene.ViewMode = kViewFromWater;
    form.Scene.VertShift = 185;
    form.Scene.TToSurface = 300;
    form.Scene.SurfaceToP = 270; // ceiling at y = 700 - 185 - 300 - 270 = -55
    surface.take();
    form.DrawBackdrop();
    const Lines lines = surface.take();
    // The line may stand anywhere in the drawing; the other operations are not pinned here.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "text 100 23 PRITISKAJ TIPKO N!"), lines.end());
}

} // namespace
} // namespace vodogled
