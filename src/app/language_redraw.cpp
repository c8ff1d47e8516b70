// The picture in another language: what the program drew since the picture
// was last started afresh is kept, and drawn again with the new language's
// words once a change of language has re-captioned the labels, so that no
// word on the picture is left in the old language or painted over another.
#include "app/form1.h"
#include "res/language.h"
#include "res/strings.h"

#include <string>
#include <string_view>
#include <utility>

namespace vodogled {

namespace {

/// The words the sketches write on the picture. A caption may say the same
/// in another language ("PRITISKAJ TIPKO N !", Label13's, is also "PRESS
/// THE N KEY!"): a word on the picture is looked for among these first.
constexpr std::string_view kPictureWords[] = {
    res::kAir,     res::kSurface, res::kWater, res::kBottom,
    res::kCeiling, res::kPointP,  res::kEyeT,  res::kPressN,
};

/// A word drawn in the language `from`, in the current one.
std::string translated(res::Language from, std::string_view text)
{
    for (const std::string_view slovene : kPictureWords) {
        if (res::translate(from, {}, slovene) == text) {
            return std::string(res::tr(slovene));
        }
    }
    const std::optional<std::string_view> slovene = res::sloveneOf(from, text);
    return std::string(slovene ? res::tr(*slovene) : text);
}

} // namespace

void TForm1::labelPaintedOnPicture(const Label& label)
{
    drawing_.notePainted(label);
}

void TForm1::labelTakenOff(const Label& label)
{
    drawing_.noteErased(label);
}

void TForm1::labelsPainted()
{
    if (redrawPending_) {
        const Redraw redraw = std::move(*redrawPending_);
        redrawPending_.reset();
        if (redraw.from != res::currentLanguage()) {
            redrawFrom(redraw.kept, redraw.from);
        }
    }
}

void TForm1::redrawFrom(const DrawingRecord& kept, res::Language from)
{
    if (kept.overflowed()) {
        // Its oldest words are only pixels now, which no words replace: the
        // user may start the sketch afresh instead.
        offerAfresh();
        return;
    }
    if (!kept.draws()) {
        return;
    }
    // Drawing it again keeps it again, in the new words.
    const auto words = [from](std::string_view text) { return translated(from, text); };
    const auto label = [this](const Label& l, bool painted) {
        // A label painted again is taken off first, as the window does; one
        // not on the picture is not taken off.
        surface().erasePaintedLabel(l);
        if (painted) {
            surface().paintLabel(l);
            drawing_.notePainted(l);
        } else {
            drawing_.noteErased(l);
        }
    };
    kept.replay(recorder_, label, clBtnFace, words);
}

} // namespace vodogled
