/*
 * Builds the strip's name, texts, boxes and buttons from the present state of a player or a
 * recorder. Each call makes a whole new Strip and keeps nothing, so a strip made earlier does not
 * follow a later change of step, language or width. Both builders divide the box from
 * lessonStripBox alike: a row of kLessonRowHeight at the top, a gap, then the text down to the
 * box's bottom.
 */
#include "script/lesson_strip.h"

#include "res/accessible_words.h"
#include "res/language.h"
#include "res/lesson_strip_design.h"
#include "res/placeholders.h"
#include "res/strings.h"

namespace vodogled::script {

namespace {

std::string word(std::string_view slovene)
{
    return std::string(res::tr(slovene));
}

} // namespace

std::string stepWords(std::size_t step, std::size_t steps)
{
    return res::filledIn(res::spoken(res::kLessonStep),
                         {std::to_string(step), std::to_string(steps)});
}

Strip lessonStrip(const LessonPlayer& player, int screenWidth)
{
    using namespace res;
    const Box box = lessonStripBox(screenWidth);
    Strip strip;
    strip.shown = true;
    strip.box = box;
    const std::string title = player.lesson().titleIn(languageCode(currentLanguage()));
    // Appended piece by piece: GCC 12 at -O3 takes a string built onto a
    // literal for an overlapping copy (-Werror=restrict).
    strip.name = std::string(spoken(kLessonStripName));
    if (!title.empty()) {
        strip.name += ": ";
        strip.name += title;
    }
    strip.text = player.note();
    // The line break is added only after a note, so that a step without one does not begin with an
    // empty line.
    if (player.pupilActed()) {
        if (!strip.text.empty()) {
            strip.text += '\n';
        }
        strip.text += word(kLessonOwnActions);
    }

    // The row from the right: "Končaj lekcijo", the counter, "Naprej", "Nazaj".
    const int top = box.top;
    const int bottom = box.top + kLessonRowHeight;
    int right = box.right;
    // Cuts a box off the right end of what is left of the row, so the order of the calls below is
    // the layout from right to left. With the right edge at 1000, a width of 100 and a gap of 10,
    // the box spans 900 to 1000 and the next one ends at 890.
    const auto take = [&](int width) {
        const Box b{right - width, top, right, bottom};
        right -= width + kLessonGap;
        return b;
    };
    const Box end = take(kLessonEndWidth);
    strip.counterBox = take(kLessonCounterWidth);
    const Box next = take(kLessonNextWidth);
    const Box back = take(kLessonBackWidth);
    strip.textBox = {box.left, bottom + kLessonGap, box.right, box.bottom};
    // Step 3 of 7 is shown as "3 / 7"; the spoken counter puts the same two numbers into words.
    strip.counter = std::to_string(player.step()) + " / " + std::to_string(player.steps());
    strip.counterSpoken = stepWords(player.step(), player.steps());
    // Listed from left to right, the reverse of the order in which the boxes were cut.
    strip.buttons = {
        {std::string(lesson_item::kBack),
         word(kLessonBack),
         std::string(spoken(kLessonBackSpoken)),
         back,
         !player.atFirst(),
         {"Ctrl+PageUp", "Alt+PageUp"}},
        {std::string(lesson_item::kNext),
         word(kLessonNext),
         std::string(spoken(kLessonNextSpoken)),
         next,
         !player.atLast(),
         {"Ctrl+PageDown", "Alt+PageDown"}},
        {std::string(lesson_item::kEnd),
         word(kLessonEnd),
         std::string(spoken(kLessonEndSpoken)),
         end,
         true,
         {"Ctrl+End", "Alt+End"}},
    };
    return strip;
}

Strip recordingStrip(const LessonRecorder& recorder, int screenWidth)
{
    using namespace res;
    const Box box = lessonStripBox(screenWidth);
    Strip strip;
    strip.shown = true;
    strip.box = box;
    strip.name = std::string(spoken(kRecordingStripName));
    strip.text = word(recorder.full() ? kRecordingFull : kRecordingText);
    const int bottom = box.top + kLessonRowHeight;
    // With no buttons, the counter has the row and says what it counts.
    strip.counterBox = {box.left, box.top, box.right, bottom};
    strip.counter = filledIn(spoken(kRecordingSteps), {std::to_string(recorder.steps())});
    // The counter is already a phrase here, so it serves for speech unchanged.
    strip.counterSpoken = strip.counter;
    strip.textBox = {box.left, bottom + kLessonGap, box.right, box.bottom};
    return strip;
}

} // namespace vodogled::script
