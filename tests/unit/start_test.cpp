#include "app/form1.h"
#include "support/fake_surface.h"

#include <gtest/gtest.h>

namespace vodogled {
namespace {

using Lines = std::vector<std::string>;

TEST(Start, DrawsTheOpeningPictureAndPaintsTheLabelsItShows)
{
    test::FakeSurface surface;
    TForm1 form(surface, 1024);
    form.create();
    surface.take();

    form.clickButton(form.Button12);

    EXPECT_EQ(
        surface.take(),
        (Lines{"brush clAqua", "rect 1 200 800 400", "brush clWhite", "rect 1 112 800 200",
               "pen clBlack", "text 10 140 ZRAK", "text 10 186 GLADINA", "brush clAqua",
               "text 10 240 VODA", "text 10 386 DNO", "move 1 200", "line 800 200", "move 1 400",
               "line 800 400", "move 400 150", "line 400 400", "move 400 400", "line 627 200",
               "move 400 400", "line 173 200", "font 14", "brush clMenu", "text 396 406 P",
               "brush clBlack", "ellipse 397 397 403 403",
               // Painted after the handler returns, in label order.
               "paint Label1", "paint Label2", "paint Label3", "paint Label4", "paint Label6",
               "paint Label7", "paint Label8", "paint Label10", "paint Label11", "paint Label13"}));
    EXPECT_TRUE(form.Label14.visible());
    EXPECT_FALSE(form.Button12.visible());
    EXPECT_EQ(form.Scene.StepIndex, -1);
}

} // namespace
} // namespace vodogled
