#include "app/picture_name.h"

#include "res/language.h"
#include "res/strings.h"

namespace vodogled {

int shownSketch(const SceneState& scene) noexcept
{
    // Before the window's creation both modes are 0; the title screen shows
    // sketch 1's opening picture.
    const int view = scene.ViewMode == kViewFromWater ? 2 : 1;
    const int subject = scene.SubjectMode == kSubjectSweep ? 2 : 1;
    return 2 * (view - 1) + subject;
}

std::string pictureFileName(const SceneState& scene, const std::string& extension)
{
    return std::string(res::tr(res::kPictureFileStem)) + std::to_string(shownSketch(scene)) +
           extension;
}

} // namespace vodogled
