/*
 * Checks the picture's file name for a scene: across these cases the number is 2 * (view - 1) +
 * subject, so view 2 with subject 1 gives 3, while view 0 with subject 0 gives 1.
 */
#include "app/picture_name.h"

#include <gtest/gtest.h>

namespace vodogled {
namespace {

TEST(PictureName, IsAfterTheSketchTheViewAndTheSubjectShow)
{
    struct Case {
        int view;
        int subject;
        const char* name;
    };
    const Case cases[] = {
        {1, 1, "vodogled-skica-1.png"},
        {1, 2, "vodogled-skica-2.png"},
        {2, 1, "vodogled-skica-3.png"},
        {2, 2, "vodogled-skica-4.png"},
        // Before the window's creation: the title screen's sketch.
        {0, 0, "vodogled-skica-1.png"},
    };
    for (const Case& c : cases) {
        SceneState scene;
        scene.ViewMode = c.view;
        scene.SubjectMode = c.subject;
        EXPECT_EQ(pictureFileName(scene, ".png"), c.name) << c.view << "/" << c.subject;
    }
}

} // namespace
} // namespace vodogled
