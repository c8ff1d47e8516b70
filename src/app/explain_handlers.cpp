/*
 * Opens and closes the explanation panels of the sketch in Scene.SketchNo, and tells which
 * sketch's text panel is on view.
 */
#include "app/form1.h"
#include "explain/explanations.h"

namespace vodogled {

void TForm1::Button10Click()
{
    Memo* const memos[] = {&Memo1, &Memo2, &Memo3, &Memo4, &Memo5, &Memo6, &Memo7, &Memo8};
    if (Scene.ExplainClosed == kExplanationsOpen) {
        for (Memo* memo : memos) {
            memo->hide();
        }
        // The pair tally and the overlay's pairs start again along with the picture.
        closeExplanations(Scene, canvas());
        newPicture(false);
        return;
    }
    const std::optional<ExplanationPanels> panels = explanationPanels(Scene.SketchNo);
    if (!panels) {
        return;
    }
    // Panel numbers count from 1 and the array from 0: heading 3 is memos[2], Memo3.
    memos[panels->heading - 1]->show();
    memos[panels->text - 1]->show();
    markExplanationsOpen(Scene);
}

int TForm1::explanationShown() const noexcept
{
    const Memo* const texts[] = {&Memo2, &Memo4, &Memo6, &Memo8};
    for (int sketch = 1; sketch <= 4; ++sketch) {
        if (texts[sketch - 1]->visible()) {
            return sketch;
        }
    }
    return 0;
}

void TForm1::Button11Click()
{
    stepSketchBack(Scene);
}

} // namespace vodogled
