#include "app/form1.h"
#include "optics/sweep.h"

#include <cstdint>
#include <string>

namespace vodogled {

void TForm1::Button4Click()
{
    // A failure ends the click at the failing pair: what is drawn stays, and
    // the start angle keeps its nudged value, from which the next click
    // sweeps and which it then restores.
    guarded([this] {
        const int32_t lastPair = beginSweep(Scene);

        Label1.hide();
        Label19.hide();
        if (Scene.ViewMode == kViewFromAir) {
            Label12.show();
            Label20.hide();
        } else {
            Label12.hide();
            Label20.show();
        }
        Label3.show();
        Label4.show();
        Button8.show();
        Scene.SubjectMode = kSubjectSweep;
        UpDown3.show();
        Label5.show();
        Label9.show();
        // The up-down's own position, as a 16-bit signed value.
        Scene.TToSurface = static_cast<int16_t>(UpDown3.position());
        DrawBackdrop();
        Label9.setCaption(std::to_string(Scene.TToSurface));
        UpDown1.hide();
        Scene.PairAngleDeg = 1;
        Label2.hide();
        Label3.hide();

        sweepPairs(
            Scene, canvas(), lastPair,
            [this] {
                const int32_t shift = sweptShift(Scene);
                tally_.addSweptPair(Scene, shift);
                overlayPairs_.push_back(overlayPair(Scene, shift, true));
            },
            shown_[OverlayChoice::Dashed]);
    });
}

} // namespace vodogled
