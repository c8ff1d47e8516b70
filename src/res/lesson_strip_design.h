#pragma once

#include "toolkit/damage.h"

namespace vodogled::res {

/// Where a lesson's strip lies, in the design's pixels. On the design's own
/// screen (1024 wide) the corner right of the controls and the question is
/// free in every sketch, view, language and panel: the controls end at
/// x = 777, the widest top-row label (Label3 in English) at 785, the widest
/// question at 766, and the picture area starts at y = 95. The narrower
/// layout has no such corner: there the strip lies along the bottom, below
/// the short panels (which end at y = 577) and right of a point run's
/// readout.
inline constexpr Box kLessonStripCorner{792, 2, 1020, 93};
inline constexpr Box kLessonStripBand{244, 676, 792, 766};

/// The strip's row of buttons, at its top, from its right edge leftwards:
/// "Končaj lekcijo", the step's number of all, "Naprej", "Nazaj"; the note
/// fills the rest below them. Each fits its words in both languages at the
/// window's font, and the row fits the corner.
inline constexpr int kLessonRowHeight = 22;
inline constexpr int kLessonGap = 2;
inline constexpr int kLessonEndWidth = 84;
inline constexpr int kLessonCounterWidth = 30;
inline constexpr int kLessonNextWidth = 56;
inline constexpr int kLessonBackWidth = 52;

/// The strip's place for the screen width the program was given.
[[nodiscard]] constexpr Box lessonStripBox(int screenWidth) noexcept
{
    return screenWidth == 1024 ? kLessonStripCorner : kLessonStripBand;
}

} // namespace vodogled::res
