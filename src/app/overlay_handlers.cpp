/*
 * Keeps the choices shown beside the sketches and the pairs they rest on, and brings the overlay
 * up to date with both when an action ends.
 */
#include "app/form1.h"
#include "app/readout_place.h"
#include "res/form_design.h"
#include "res/picture_geometry.h"

namespace vodogled {

void TForm1::setShown(OverlayChoice choice, bool shown)
{
    // Setting a choice to the value it already has is not counted as an action.
    if (shown_[choice] != shown) {
        // What a lesson's "Naprej" drops, as a setting is.
        countHandled();
    }
    shown_.set(choice, shown);
}

std::optional<int32_t> TForm1::lastSagittalDY() const
{
    if (overlayPairs_.empty()) {
        return std::nullopt;
    }
    try {
        return sagittalDY(overlayPairs_.back());
    } catch (const ArithmeticFailure&) {
        return std::nullopt;
    }
}

void TForm1::newPicture(bool opening)
{
    tally_.clear(opening);
    overlayPairs_.clear();
    ++pictures_;
    strokes_.lastCrossings.reset();
}

void TForm1::actionEnding()
{
    drawOverlay();
}

void TForm1::drawOverlay()
{
    const Box readout = readoutPlace(Scene, ScreenWidth());
    bool covered = false;
    for (const Memo* memo : memos()) {
        // Two boxes overlap where each begins before the other ends, on both axes. A memo whose
        // left edge is at 300 does not cover a readout that ends at 300.
        covered =
            covered || (memo->visible() && memo->left() < readout.right &&
                        readout.left < memo->left() + memo->width() &&
                        memo->top() < readout.bottom && readout.top < memo->top() + memo->height());
    }
    const bool sketch = !Button12.visible() && !tally_.opening;
    const OverlayView view =
        overlayView(Scene, sketch, readout, covered, 2 * res::kDesignSize.width, pictures_);
    overlayPainter_.update(surface().overlay(), shown_, view, overlayPairs_);
}

} // namespace vodogled
