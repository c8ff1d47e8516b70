// A lesson played forwards and back on the program with the window's own
// pixels: "Nazaj" after k steps gives exactly the program of k − 1 steps
// played from its start (the picture byte for byte, at its scale and drawn
// again from its record, every control's record, the focus, the words), and
// "Naprej" after the pupil's own actions gives exactly the next step of the
// lesson, having said so. Every shipped lesson is walked so.

#include "res/accessible_words.h"
#include "res/language.h"
#include "res/shipped_lessons.h"
#include "res/strings.h"
#include "script/lesson_player.h"
#include "script/lesson_strip.h"
#include "script/qt/qt_pictures.h"
#include "script/scripted_program.h"
#include "toolkit/raster_picture.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vodogled::script {
namespace {

/// The program with the window's pixels, a lesson on it.
struct Played {
    explicit Played(const Lesson& lesson)
        : picture(qtPictures().make(1024)),
          program(std::make_unique<ScriptedProgram>(log, *picture, 1024))
    {
        program->start();
        player = std::make_unique<LessonPlayer>(
            program->form(), lesson,
            LessonPlayer::Face{[this] { program->restart(); },
                               [this](const Action& a) { program->perform(a); },
                               {}});
        player->start(true);
    }

    [[nodiscard]] const RasterPicture& raster() const
    {
        return dynamic_cast<const RasterPicture&>(picture->surface());
    }

    std::ostringstream log;
    std::unique_ptr<RunnerPicture> picture;
    std::unique_ptr<ScriptedProgram> program;
    std::unique_ptr<LessonPlayer> player;
};

/// All that a face shows of the program, and the picture's pixels.
struct Shown {
    std::vector<uint32_t> pixels;
    /// Drawn again from the picture's record at twice its scale.
    std::vector<uint32_t> redrawn;
    /// The overlay's pixels, none where nothing is drawn on it.
    std::vector<uint32_t> overlay;
    std::string controls;
    std::string description;

    friend bool operator==(const Shown&, const Shown&) = default;
};

std::vector<uint32_t> pixelsOf(const RasterPicture& p)
{
    const uint32_t* at = p.pixels();
    return {at, at + static_cast<size_t>(p.deviceWidth()) * static_cast<size_t>(p.deviceHeight())};
}

std::string recordOf(const Control& c)
{
    std::string line = c.name() + (c.visible() ? " 1 " : " 0 ") + std::to_string(c.left()) + ' ' +
                       std::to_string(c.top()) + ' ' + std::to_string(c.width()) + ' ' +
                       std::to_string(c.height()) + ' ' + c.caption();
    if (c.kind() == ControlKind::UpDown) {
        line += " @" + std::to_string(static_cast<const UpDown&>(c).position());
    }
    if (c.kind() == ControlKind::Memo) {
        line += " lines " + std::to_string(static_cast<const Memo&>(c).lines().size());
    }
    return line + '\n';
}

Shown shownOf(Played& played)
{
    TForm1& form = played.program->form();
    Shown shown;
    shown.pixels = pixelsOf(played.raster());
    shown.redrawn = pixelsOf(*played.raster().copyAt(PixelScale{2, 1}));
    if (const RasterPicture* layer = played.raster().layer()) {
        shown.overlay = pixelsOf(*layer);
    }
    for (const Control* c : form.labels()) {
        shown.controls += recordOf(*c);
    }
    for (const Control* c : form.buttons()) {
        shown.controls += recordOf(*c);
    }
    for (const Control* c : form.upDowns()) {
        shown.controls += recordOf(*c);
    }
    for (const Control* c : form.memos()) {
        shown.controls += recordOf(*c);
    }
    shown.controls += recordOf(form.LanguageButton);
    shown.controls += "focus " + (form.focus() != nullptr ? form.focus()->name() : "none");
    shown.description = form.pictureDescription();
    return shown;
}

/// The lesson played afresh to step `k`.
Shown afresh(const Lesson& lesson, size_t k)
{
    Played played(lesson);
    while (played.player->step() < k) {
        played.player->next();
    }
    return shownOf(played);
}

std::string differences(const Shown& a, const Shown& b)
{
    std::string why;
    if (a.pixels != b.pixels) {
        why += " the pixels differ;";
    }
    if (a.redrawn != b.redrawn) {
        why += " the picture drawn again from its record differs;";
    }
    if (a.overlay != b.overlay) {
        why += " the overlays differ;";
    }
    if (a.controls != b.controls) {
        why += " the controls differ:\n" + a.controls + "\n--- and ---\n" + b.controls;
    }
    if (a.description != b.description) {
        why += " the words differ: " + a.description + " / " + b.description;
    }
    return why;
}

/// Walks the lesson to its end and back a step at a time: each step as the
/// lesson played afresh to it.
void expectBackIsAfresh(std::string_view name, const Lesson& lesson)
{
    std::vector<Shown> expected;
    for (size_t k = 1; k <= lesson.steps.size(); ++k) {
        expected.push_back(afresh(lesson, k));
    }
    Played played(lesson);
    while (!played.player->atLast()) {
        played.player->next();
    }
    for (size_t k = lesson.steps.size(); k > 1; --k) {
        played.player->back();
        ASSERT_EQ(played.player->step(), k - 1) << name;
        const Shown now = shownOf(played);
        EXPECT_TRUE(now == expected[k - 2])
            << name << ": back from step " << k << ":" << differences(now, expected[k - 2]);
    }
    // Back at the first step does nothing; forwards again is the lesson.
    played.player->back();
    EXPECT_EQ(played.player->step(), 1U);
    played.player->next();
    EXPECT_TRUE(shownOf(played) == expected.at(1 < expected.size() ? 1 : 0)) << name;
}

TEST(LessonPlayer, BackAfterKStepsIsTheProgramOfKMinusOneStepsInEveryShippedLesson)
{
    for (const res::ShippedLesson& shipped : res::shippedLessons()) {
        expectBackIsAfresh(shipped.name, parseLesson(shipped.text));
    }
}

TEST(LessonPlayer, BackIsTheProgramOfTheStepBeforeWithTheChoicesBesideTheSketches)
{
    // The choices turned on and off among the steps, over pairs traced
    // before and after, in both views: the overlay of each step too.
    expectBackIsAfresh("choices", parseLesson("click Button12\nshow readout on\nstep\n"
                                              "click Button1\nkey n 3\nshow sagittal on\n"
                                              "show caustic on\nstep\n"
                                              "key n 4\nshow critical on\nshow dashed on\nstep\n"
                                              "show caustic off\nkey n 2\nstep\n"
                                              "click Button5\nclick Button1\nkey n 3\nstep\n"
                                              "click Button4\nstep\n"));
}

TEST(LessonPlayer, NextAfterThePupilsOwnActionsDropsThemAndSaysSo)
{
    const Lesson lesson = parseLesson("click Button12\nnote Začetek.\nstep\n"
                                      "click Button1\nkey n 3\nnote Trije pari.\nstep\n"
                                      "key n 2\nnote Še dva.\nstep\n");
    Played played(lesson);
    played.player->next();
    ASSERT_EQ(played.player->step(), 2U);
    EXPECT_FALSE(played.player->pupilActed());
    // The pupil's own: a setting, a sketch of another view, a pair, the
    // explanation opened and the focus on its text.
    for (const char* line : {"up UpDown1 4", "click Button5", "click Button1", "key n",
                             "show caustic on", "click Button10", "tab 5"}) {
        played.program->perform(parseAction(splitWords(line)));
    }
    EXPECT_TRUE(played.player->pupilActed());
    const Strip strip = lessonStrip(*played.player, 1024);
    EXPECT_NE(strip.text.find("Trije pari.\n" + std::string(res::tr(res::kLessonOwnActions))),
              std::string::npos)
        << strip.text;
    played.player->next();
    EXPECT_EQ(played.player->step(), 3U);
    EXPECT_FALSE(played.player->pupilActed());
    EXPECT_TRUE(shownOf(played) == afresh(lesson, 3))
        << differences(shownOf(played), afresh(lesson, 3));
    EXPECT_EQ(played.program->form().announcement(),
              std::string(res::spoken(res::kLessonDropped)) + " Korak 3 od 3. Še dva.");
    // A step's words and its note are told as it comes, without that.
    played.player->back();
    EXPECT_EQ(played.program->form().announcement(), "Korak 2 od 3. Trije pari.");
}

TEST(LessonPlayer, BackToTheTitleKeepsNothingOfTheDrawingForAnotherLanguage)
{
    // What the program keeps of its drawing, to draw it again in another
    // language, begins afresh with the program: back on the title screen,
    // which no rectangle has started, English draws none of the sketch.
    struct BackInSlovene {
        ~BackInSlovene() { res::setCurrentLanguage(res::kSlovene); }
    } const backInSlovene;
    const Lesson lesson =
        parseLesson("note Naslov.\nstep\nclick Button12\nclick Button1\nkey n 3\nstep\n");
    Played played(lesson);
    played.player->next();
    played.player->back();
    played.program->perform(parseAction(splitWords("lang en")));
    const Shown back = shownOf(played);
    res::setCurrentLanguage(res::kSlovene);
    Played fresh(lesson);
    fresh.program->perform(parseAction(splitWords("lang en")));
    EXPECT_TRUE(back == shownOf(fresh)) << differences(back, shownOf(fresh));
}

TEST(LessonPlayer, WhatNeitherChangesTheProgramNorIsThePupilsOwnLeavesTheLessonAsItIs)
{
    const Lesson lesson = parseLesson("click Button12\nstep\nclick Button1\nstep\n");
    Played played(lesson);
    TForm1& form = played.program->form();
    // Tab, a click on a hidden control, the picture's words asked for.
    played.program->perform(parseAction(splitWords("tab 2")));
    played.program->perform(parseAction(splitWords("click Button12")));
    form.announcePicture();
    EXPECT_FALSE(played.player->pupilActed());
}

TEST(LessonStrip, ItsButtonsByStepAndTheirKeys)
{
    const Lesson lesson = parseLesson("title Poskus\ntitle.en Experiment\nclick Button12\n"
                                      "note Prvi.\nnote.en First.\nstep\nclick Button1\nstep\n");
    Played played(lesson);
    Strip strip = lessonStrip(*played.player, 1024);
    EXPECT_TRUE(strip.shown);
    EXPECT_EQ(strip.name, "Lekcija: Poskus");
    EXPECT_EQ(strip.text, "Prvi.");
    EXPECT_EQ(strip.counter, "1 / 2");
    EXPECT_EQ(strip.counterSpoken, "Korak 1 od 2");
    ASSERT_NE(findStripButton(strip, lesson_item::kBack), nullptr);
    EXPECT_FALSE(findStripButton(strip, lesson_item::kBack)->enabled);
    EXPECT_TRUE(findStripButton(strip, lesson_item::kNext)->enabled);
    EXPECT_EQ(stripButtonOfKey(strip, "Ctrl+PageDown")->id, lesson_item::kNext);
    EXPECT_EQ(stripButtonOfKey(strip, "Alt+End")->id, lesson_item::kEnd);
    EXPECT_EQ(stripButtonOfKey(strip, "Ctrl+PageUp"), nullptr) << "back is off at the first step";
    EXPECT_EQ(stripButtonOfKey(strip, "PageDown"), nullptr);
    played.player->next();
    strip = lessonStrip(*played.player, 1024);
    EXPECT_EQ(strip.counter, "2 / 2");
    EXPECT_FALSE(findStripButton(strip, lesson_item::kNext)->enabled);
    EXPECT_EQ(stripButtonOfKey(strip, "Alt+PageUp")->id, lesson_item::kBack);
    // Every box within the strip's, none over another.
    std::vector<Box> boxes{strip.textBox, strip.counterBox};
    for (const StripButton& b : strip.buttons) {
        boxes.push_back(b.box);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        EXPECT_TRUE(b.left >= strip.box.left && b.right <= strip.box.right &&
                    b.top >= strip.box.top && b.bottom <= strip.box.bottom)
            << i;
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& c = boxes[j];
            EXPECT_TRUE(b.right <= c.left || c.right <= b.left || b.bottom <= c.top ||
                        c.bottom <= b.top)
                << i << " and " << j;
        }
    }
}

} // namespace
} // namespace vodogled::script
