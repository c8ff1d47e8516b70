// What the lesson recorder writes for what is done to the program, and that
// the lesson reader takes what it writes, full ones too.

#include "app/form1.h"
#include "res/language.h"
#include "script/lesson.h"
#include "script/lesson_recorder.h"
#include "script/perform.h"
#include "support/case_name.h"
#include "support/fake_surface.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace vodogled::script {
namespace {

struct Recording {
    Recording() { form.create(); }
    ~Recording() { res::setCurrentLanguage(res::kSlovene); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    /// Performs the lines of a script as every face performs them.
    void run(const std::string& script)
    {
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            perform(form, parseAction(splitWords(line)));
        }
    }

    /// The lesson without its first three lines (the comment and the title's
    /// places).
    [[nodiscard]] std::string body() const
    {
        std::string text = recorder.text();
        for (int n = 0; n < 3; ++n) {
            text.erase(0, text.find('\n') + 1);
        }
        return text;
    }

    test::FakeSurface surface;
    TForm1 form{surface, 1024};
    LessonRecorder recorder{form};
};

struct RecordCase {
    const char* name;
    const char* script;
    const char* lesson;
};

class RecordCases : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordCases, WritesTheRunnersLinesAndAStepAfterEachClick)
{
    const RecordCase& c = GetParam();
    Recording r;
    r.run(c.script);
    EXPECT_EQ(r.body(), c.lesson);
    // The reader takes it: as many actions as the lesson reads.
    EXPECT_NO_THROW(static_cast<void>(parseLesson(r.recorder.text()))) << r.recorder.text();
}

constexpr const char* kNotes = "note \nnote.en \nstep\n";

INSTANTIATE_TEST_SUITE_P(
    Table, RecordCases,
    testing::Values(
        RecordCase{"NothingIsAStepToo", "", "note \nnote.en \nstep\n"},
        // A click ends its step; the caption names it for the teacher.
        RecordCase{"ClickEndsAStep", "click Button12",
                   "# Začetek\nclick Button12\nnote \nnote.en \nstep\n"},
        // Repeated presses are one line with their count; another press
        // or a step ends the run.
        RecordCase{"RepeatsCounted", "click Button12\nkey n\nkey n 3\nkey x\ntab\ntab\nbacktab",
                   "# Začetek\nclick Button12\nnote \nnote.en \nstep\n"
                   "key n 4\nkey x\ntab 2\nbacktab\nnote \nnote.en \nstep\n"},
        RecordCase{"ArrowsAndNavigation",
                   "click Button12\nup UpDown2 2\ndown UpDown2\nup UpDown2\ntab 3\nkey up 2\nkey "
                   "pagedown",
                   "# Začetek\nclick Button12\nnote \nnote.en \nstep\n"
                   "# navpični premik P/T\nup UpDown2 2\ndown UpDown2\nup UpDown2\ntab 3\n"
                   "key up 2\nkey pagedown\nnote \nnote.en \nstep\n"},
        // A setting's name above its arrows, again after another action.
        RecordCase{"SettingsNamed", "up UpDown5\nup UpDown1 2\nkey n\nup UpDown1",
                   "# vodoravni premik P/T\nup UpDown5\n# kot med žarkoma iz P\nup UpDown1 2\n"
                   "key n\n# kot med žarkoma iz P\nup UpDown1\nnote \nnote.en \nstep\n"},
        // Keys the runner names are written by their names.
        RecordCase{"NamedKeys", "key space\nkey enter\nkey escape\nkey backspace\nkey č",
                   "key space\nkey enter\nkey escape\nkey backspace\nkey č\nnote \nnote.en \n"
                   "step\n"},
        // The yes to the offer to start the sketch afresh.
        RecordCase{"Afresh", "click Button12\nafresh",
                   "# Začetek\nclick Button12\nnote \nnote.en \nstep\nafresh\nnote \nnote.en \n"
                   "step\n"},
        // A space on a focused button clicks it: its step ends there too.
        RecordCase{"SpaceOnAFocusedButtonEndsAStep",
                   "click Button12\nclick Button6\nkey space\nkey n",
                   "# Začetek\nclick Button12\nnote \nnote.en \nstep\n"
                   "# gosteje\nclick Button6\nnote \nnote.en \nstep\n"
                   "key space\nnote \nnote.en \nstep\n"
                   "key n\nnote \nnote.en \nstep\n"},
        // The language and the choices beside the sketches, which no
        // control of the design changes, are written from what changed;
        // a choice set as it was changes nothing.
        RecordCase{"LanguageAndChoices",
                   "lang en\nlang en\nshow caustic on\nshow caustic on\nshow readout on\nshow "
                   "caustic off\nlang sl",
                   "lang en\nshow caustic on\nshow readout on\nshow caustic off\nlang sl\n"
                   "note \nnote.en \nstep\n"}),
    test::ByName{});

TEST(LessonRecorder, TheLanguageButtonIsWrittenAsTheLanguageItChose)
{
    Recording r;
    r.form.clickButton(r.form.LanguageButton);
    EXPECT_EQ(r.body(), "lang en\n" + std::string(kNotes));
    // The first lines name the title's places, in the language shown as
    // the recording started.
    EXPECT_EQ(r.recorder.text().find("# Lekcija"), 0U);
    EXPECT_NE(r.recorder.text().find("\ntitle \ntitle.en \n"), std::string::npos);
}

TEST(LessonRecorder, IsFullAtTheLessonsActionsAndSaysSoOnce)
{
    Recording r;
    int told = 0;
    r.recorder.filled = [&] { ++told; };
    // Tab and Shift+Tab alternate, each a line of its own.
    for (std::size_t n = 0; n < kMaxLessonActions + 5; ++n) {
        r.form.tab(n % 2 == 0);
    }
    EXPECT_TRUE(r.recorder.full());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(r.recorder.actions(), kMaxLessonActions);
    const Lesson lesson = parseLesson(r.recorder.text());
    EXPECT_EQ(lesson.steps.size(), 1U);
    EXPECT_EQ(lesson.steps[0].actions.size(), kMaxLessonActions);
}

TEST(LessonRecorder, IsFullAtTheLessonsBytes)
{
    Recording r;
    // A click on a hidden button is a step of its own, and changes nothing.
    r.run("click Button12");
    ASSERT_FALSE(r.form.Button8.visible());
    for (int n = 0; n < 40'000 && !r.recorder.full(); ++n) {
        r.form.clickButton(r.form.Button8);
    }
    EXPECT_TRUE(r.recorder.full());
    EXPECT_LT(r.recorder.actions(), kMaxLessonActions);
    const std::string text = r.recorder.text();
    EXPECT_LE(text.size(), kMaxLessonBytes);
    EXPECT_GT(text.size(), kMaxLessonBytes - 100);
    EXPECT_EQ(parseLesson(text).steps.size(), r.recorder.steps());
}

} // namespace
} // namespace vodogled::script
