#pragma once

#include "script/lesson_player.h"
#include "script/lesson_recorder.h"
#include "toolkit/strip.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vodogled::script {

/// The ids of the lesson strip's buttons, as the page names its elements
/// (`data-lesson`).
namespace lesson_item {
inline constexpr std::string_view kNext = "next";
inline constexpr std::string_view kBack = "back";
inline constexpr std::string_view kEnd = "end";
} // namespace lesson_item

/// "Korak 3 od 7", in the current language.
[[nodiscard]] std::string stepWords(std::size_t step, std::size_t steps);

/// The strip of a lesson being played, in the current language, for a
/// program given `screenWidth`: the note of the step shown (and, once the
/// pupil has acted, what "Naprej" will do about it), "Nazaj" (off at the
/// first step), "Naprej" (off at the last), the step's number of all and
/// "Končaj lekcijo". Their keys: Ctrl or Alt with Page Down, Page Up and
/// End, wherever the focus is (a browser keeps Ctrl with the page keys for
/// its tabs).
[[nodiscard]] Strip lessonStrip(const LessonPlayer& player, int screenWidth);

/// The strip while a lesson is recorded, in the lesson's place: that it is
/// and how it is saved (or that it is full), and the steps recorded; no
/// buttons, the menu saves it.
[[nodiscard]] Strip recordingStrip(const LessonRecorder& recorder, int screenWidth);

} // namespace vodogled::script
