#include "app/form1.h"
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
    Lines expected;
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
    form.Scene.StepIndex = 7;

    form.DrawBackdrop();

    EXPECT_EQ(form.Scene.StepIndex, -1);
    EXPECT_EQ(surface.take(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Views, Backdrop,
    ::testing::Values(BackdropCase{"AirWithP",
                                   1,
                                   1,
                                   200,
                                   {"pen clMenu",
                                    "brush clMenu",
                                    "rect 1 95 1024 800",
                                    "pen clBlack",
                                    "font 8",
                                    "brush clAqua",
                                    "rect 1 200 1024 400",
                                    "text 10 293 VODA",
                                    "brush clWhite",
                                    "rect 1 100 1024 200",
                                    "text 100 140 ZRAK",
                                    "text 10 186 GLADINA",
                                    "brush clMenu",
                                    "text 10 402 DNO",
                                    "move 1 200",
                                    "line 800 200",
                                    "move 1 400",
                                    "line 800 400",
                                    "move 400 150",
                                    "line 400 400",
                                    "brush clBlack",
                                    "ellipse 397 397 403 403",
                                    "font 14",
                                    "brush clMenu",
                                    "text 396 406 P",
                                    "font 12",
                                    "text 100 408 PRITISKAJ TIPKO N!"}},
                      BackdropCase{"WaterWithP",
                                   2,
                                   1,
                                   200,
                                   {"pen clMenu",
                                    "brush clMenu",
                                    "rect 1 95 1024 800",
                                    "pen clBlack",
                                    "font 8",
                                    "brush clAqua",
                                    "text 10 486 GLADINA",
                                    "brush clWhite",
                                    "rect 1 300 1024 500",
                                    "text 10 486 GLADINA",
                                    "brush clAqua",
                                    "rect 1 500 1024 600",
                                    "text 10 550 VODA",
                                    "brush clMenu",
                                    "rect 1 100 1024 300",
                                    "brush clWhite",
                                    "text 10 400 ZRAK",
                                    "brush clMenu",
                                    "text 10 284 STROP",
                                    "brush clBlack",
                                    "ellipse 397 297 403 303",
                                    "font 14",
                                    "brush clMenu",
                                    "text 100 200 PRITISKAJ TIPKO N!",
                                    "text 396 274 P",
                                    "font 12"}},
                      // A thin air band: the surface word is not written a second time, and
                      // without P nothing after the black brush.
                      BackdropCase{"WaterThinSweep",
                                   2,
                                   2,
                                   50,
                                   {"pen clMenu", "brush clMenu", "rect 1 95 1024 800",
                                    "pen clBlack", "font 8", "brush clAqua", "text 10 486 GLADINA",
                                    "brush clWhite", "rect 1 450 1024 500", "brush clAqua",
                                    "rect 1 500 1024 600", "text 10 550 VODA", "brush clMenu",
                                    "rect 1 100 1024 450", "brush clWhite", "text 10 475 ZRAK",
                                    "brush clMenu", "text 10 434 STROP", "brush clBlack"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Backdrop, TruncatesThePromptHeightTowardZeroAboveTheWindow)
{
    test::FakeSurface surface;
    TForm1 form(surface, 1024);
    form.create();
    form.Scene.ViewMode = 2;
    form.Scene.VertShift = 185;
    form.Scene.TToSurface = 300;
    form.Scene.SurfaceToP = 270; // ceiling at y = 700 - 185 - 300 - 270 = -55
    surface.take();
    form.DrawBackdrop();
    const Lines lines = surface.take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "text 100 23 PRITISKAJ TIPKO N!"), lines.end());
}

} // namespace
} // namespace vodogled
