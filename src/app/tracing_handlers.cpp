#include "app/form1.h"
#include "optics/point_tracing.h"

#include <string>

namespace vodogled {

void TForm1::Button1Click()
{
    startPointRun(Scene, canvas());
    newPicture(false);
    UpDown3.hide();
    Label9.setCaption(std::to_string(Scene.TToSurface));
    if (Scene.ViewMode == kViewFromAir) {
        Label1.show();
        Label19.hide();
    } else {
        Label1.hide();
        Label19.show();
    }
    Label12.hide();
    Label20.hide();
    Label9.hide();
    Label5.hide();
    UpDown1.show();
    Label2.show();
    Label3.show();
}

void TForm1::FormKeyPress(char32_t)
{
    // Every key traces the next pair, whatever the key. A failure ends the
    // step and undoes nothing: the index stays advanced and what was stored
    // or drawn before it stays.
    guarded([this] {
        Button8.hide();
        strokes_.dashed = shown_[OverlayChoice::Dashed];
        if (traceNextPair(Scene, canvas(), strokes_)) {
            tally_.addPair(Scene);
            overlayPairs_.push_back(overlayPair(Scene, 0, false));
        }
    });
}

} // namespace vodogled
