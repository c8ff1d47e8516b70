#pragma once

#include "scene/overlay_choices.h"
#include "toolkit/menu.h"

#include <string>
#include <string_view>
#include <vector>

namespace vodogled {

/// One of the explanations' experiments, as the menu lists it.
struct MenuExperiment {
    /// Its sketch, 1 … 4.
    int sketch = 0;
    /// The item's id, which plays it ("lesson.memo2-1").
    std::string id;
    /// Its title in the current language.
    std::string title;
};

/// What only the face knows of the menu's marks.
struct PictureMenuState {
    /// "Prilagodi zaslonu" rather than "Dejanska velikost".
    bool fitToScreen = true;
    /// What is shown beside the sketches ("Pokaži"): the program's own.
    OverlayChoices shown;
    /// A lesson is open and the face can copy its link ("Kopiraj povezavo
    /// do lekcije"): the page, whose address a link is made of.
    bool lessonLink = false;
    /// A lesson is being recorded: "Shrani lekcijo …" stands in place of
    /// "Zapiši lekcijo …", and no lesson can be opened until it is saved
    /// (unless the face asks first, below).
    bool recording = false;
    /// The face asks whether to save a recording before it is dropped for
    /// a lesson opened: while recording, the lessons stay offered.
    bool asksBeforeDroppingRecording = false;
    /// The sketch (1 … 4) whose explanation panel is shown, 0 while none is:
    /// its experiments come first, under "Pokaži mi".
    int explanationShown = 0;
};

/// The picture's right-click menu, in the current language, as every face
/// shows it. An item is one line here; one the face does not perform itself
/// (`face_item`) comes back to the program through `menuItemLine`.
/// "Poskusi" lists the `experiments` by sketch; it is left out without any.
/// While an explanation panel is shown, "Pokaži mi" first lists its sketch's
/// (the same items), so that a pupil reading one sees it can be played.
[[nodiscard]] Menu pictureMenu(const PictureMenuState& state,
                               const std::vector<MenuExperiment>& experiments = {});

/// The ids of the lesson items, which the faces perform with the lesson
/// they play (a file chosen, a link copied).
namespace lesson_menu_item {
inline constexpr std::string_view kOpen = "lesson-open";
inline constexpr std::string_view kLink = "lesson-link";
/// "Zapiši lekcijo …": the program made anew and recorded from there.
inline constexpr std::string_view kRecord = "lesson-record";
/// "Shrani lekcijo …": the lesson recorded, written as the face writes a
/// file, and the recording ended.
inline constexpr std::string_view kSaveRecorded = "lesson-save";
} // namespace lesson_menu_item

/// The program's own item as a line of the runner's script ("lang en",
/// "show caustic on" for a choice `state` has off), which every face
/// performs as the runner does; empty for another id.
[[nodiscard]] std::string menuItemLine(std::string_view id, const PictureMenuState& state = {});

} // namespace vodogled
