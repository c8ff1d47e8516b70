#include "app/form1.h"
#include "support/expected_drawing.h"
#include "support/fake_surface.h"

#include <gtest/gtest.h>

namespace vodogled {
namespace {

TEST(Start, DrawsTheOpeningPictureAndPaintsTheLabelsItShows)
{
    test::FakeSurface surface;
    TForm1 form(surface, 1024);
    form.create();
    surface.take();

    form.clickButton(form.Button12);

    // The opening picture, then the labels it shows, painted after the handler
    // returns, in label order.
    EXPECT_TRUE(test::matchesExpectedFile("start_opening_picture", surface.take()));
    EXPECT_TRUE(form.Label14.visible());
    EXPECT_FALSE(form.Button12.visible());
    EXPECT_EQ(form.Scene.StepIndex, -1);
}

} // namespace
} // namespace vodogled
