// A lesson file: read whole, refused with its line and why where it is
// hostile or asks for what a lesson may not do, and played by the runner
// as the same lines played as a script, with its notes and its expects.

#include "res/language.h"
#include "script/lesson.h"
#include "script/null_picture.h"
#include "script/script_runner.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace vodogled::script {
namespace {

// The text mixes both line endings and holds a comment, a blank line, titles, notes in two
// languages and one `step` line, so a single parse shows how they sort into two steps.
TEST(Lesson, ReadsStepsNotesInEachLanguageAndExpects)
{
    const Lesson lesson = parseLesson("# sketch 1\r\n"
                                      "title Poskus 1\n"
                                      "title.en Experiment 1\n"
                                      "click Button12\n"
                                      "note Pritisni N.\n"
                                      "note  in še enkrat.\n"
                                      "note.en Press N.\n"
                                      "\n"
                                      "step\n"
                                      "key n 3\n"
                                      "expect Parov žarkov na sliki: 3\n");
    // An assertion that ends the test, since the checks below index both steps.
    ASSERT_EQ(lesson.steps.size(), 2U);
    EXPECT_EQ(lesson.steps[0].actions.size(), 1U);
    // Two `note` lines make one note joined by a line feed, and the extra space after the second
    // `note` is dropped.
    EXPECT_EQ(lesson.steps[0].noteIn("sl"), "Pritisni N.\nin še enkrat.");
    EXPECT_EQ(lesson.steps[0].noteIn("en"), "Press N.");
    // No note of its own: the Slovene stands for every language, and none for none.
    EXPECT_EQ(lesson.steps[0].noteIn("de"), "Pritisni N.\nin še enkrat.");
    EXPECT_EQ(lesson.steps[1].noteIn("en"), "");
    // `key n 3` stays one action that carries its count; it is not spread into three actions.
    EXPECT_EQ(lesson.steps[1].actions.at(0).count, 3);
    ASSERT_EQ(lesson.steps[1].expects.size(), 1U);
    EXPECT_EQ(lesson.steps[1].expects[0].words, "Parov žarkov na sliki: 3");
    // Lines are counted as in the file, from one, with the comment, the blank line and `step`
    // included: the expect is the eleventh.
    EXPECT_EQ(lesson.steps[1].expects[0].line, 11);
    EXPECT_EQ(lesson.titleIn("en"), "Experiment 1");
    // Titles fall back as notes do: with no `title.de`, the plain `title` is given.
    EXPECT_EQ(lesson.titleIn("de"), "Poskus 1");
}

TEST(Lesson, ReadsAFileThatAnEditorBeganWithAByteOrderMark)
{
    // The three bytes EF BB BF stand right before the `#`; were they kept, the first line would
    // not start as a comment. The title must also come out without the carriage return that ends
    // its line.
    const Lesson lesson = parseLesson("\xEF\xBB\xBF# Lekcija\r\ntitle Moja\r\nclick Button12\r\n");
    EXPECT_EQ(lesson.titleIn("sl"), "Moja");
    ASSERT_EQ(lesson.steps.size(), 1U);
    EXPECT_EQ(lesson.steps[0].actions.size(), 1U);
    // Only at the start: elsewhere it is a line's first word.
    EXPECT_THROW(static_cast<void>(parseLesson("tab\n\xEF\xBB\xBFtab\n")), LessonError);
}

// Each row is a text with one fault and the start of the message it must give. Most messages begin
// with the line at fault; the two about the lesson as a whole, its size and its lack of steps,
// name no line.
TEST(Lesson, RefusesWhatALessonMayNotHoldWithItsLineAndWhy)
{
    struct Case {
        const char* what;
        // A std::string and not a char pointer, because a text may hold a NUL byte and some are
        // built at run time.
        std::string text;
        const char* error;
    };
    const std::string longNote = "note " + std::string(kMaxLessonLineBytes, 'a') + '\n';
    std::string manyActions;
    // The `<=` writes one `tab` more than a lesson may hold, so the refusal falls on the line
    // after the last allowed one: 100001 for a limit of 100000.
    for (size_t n = 0; n <= kMaxLessonActions; ++n) {
        manyActions += "tab\n";
    }
    // The lengths given with the first two texts count their bytes, as 5 for `tab`, NUL and line
    // feed; without a length the string would end at the NUL.
    const Case cases[] = {
        {"binary", std::string("click Button12\n\x89PNG\x1A\n", 21), "line 2: not UTF-8 text"},
        {"a NUL", std::string("tab\0\n", 5), "line 1: not UTF-8 text"},
        {"huge", std::string(kMaxLessonBytes + 1, '\n'), "a lesson is at most 1048576 bytes"},
        {"a note of a megabyte", "tab\n" + longNote, "line 2: a line is at most 65536 bytes"},
        {"an unknown verb", "tab\nfly away\n", "line 2: unknown action: fly"},
        {"a count too big", "key n 1000001\n", "line 1: the count"},
        {"too many actions", manyActions, "line 100001: a lesson holds at most 100000 actions"},
        {"a picture written", "png out.png\n", "line 1: png: a lesson writes no file"},
        {"a save", "save out.svg\n", "line 1: save: a lesson writes no file"},
        {"a report line", "describe\n", "line 1: describe: the runner's report lines"},
        {"the controls", "controls\n", "line 1: controls: the runner's report lines"},
        {"a screen", "screen 1920\n", "line 1: a lesson starts from the program as it starts"},
        {"a forced click", "force click Button1\n", "line 1: force: a lesson clicks only"},
        {"a note in no language", "note.xx Hi\n", "line 1: no language xx"},
        {"a title in no language", "title.xx Hi\n", "line 1: no language xx"},
        // The page's font and the panels hold code page 1250 alone.
        {"a note the texts cannot show", "tab\nnote približno \u2248 84\n",
         "line 2: note: a character the texts do not hold (U+2248)"},
        {"a tab in a title", "title a\tb\n",
         "line 1: title: a character the texts do not hold (U+0009)"},
        {"an empty expect", "expect\n", "line 1: expect: the words"},
        {"step with words", "step 2\n", "line 1: step: no arguments"},
        {"nothing", "# only a comment\n\n", "a lesson has at least one step"},
    };
    // A text that is read without an error is reported and the loop goes on, so one run shows all
    // the rows that fail. Only LessonError is caught: an exception of another type fails the test.
    for (const Case& c : cases) {
        try {
            static_cast<void>(parseLesson(c.text));
            ADD_FAILURE() << c.what << ": read";
        } catch (const LessonError& e) {
            // A search backwards from position 0 can match only at the start, so this asks whether
            // the message begins with the expected words; the rest of it is free to differ.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0U) << c.what << ": " << e.what();
        }
    }
}

// What a run leaves behind. In the tests below the status is 0 when all went well, 1 when an
// expect did not hold and 2 when the lesson was refused.
struct Played {
    int status;
    std::string log;
    std::string errors;
};

Played playLesson(const std::string& text)
{
    std::istringstream in(text);
    std::ostringstream log;
    std::ostringstream errors;
    ScriptRunner runner(log, errors, nullPictures());
    const int status = runner.runLesson(in);
    return {status, log.str(), errors.str()};
}

// Differs from playLesson only in calling run, so that the two logs can be compared as text.
Played playScript(const std::string& text)
{
    std::istringstream in(text);
    std::ostringstream log;
    std::ostringstream errors;
    ScriptRunner runner(log, errors, nullPictures());
    const int status = runner.run(in);
    return {status, log.str(), errors.str()};
}

TEST(LessonRunner, LogsAsTheSameLinesPlayedAsAScriptWithEachStepsNote)
{
    // The language outlives the runner that set it. Restoring it in a destructor also covers the
    // early return of the ASSERT below, so later tests find Slovene again.
    struct BackInSlovene {
        ~BackInSlovene() { res::setCurrentLanguage(res::kSlovene); }
    } const backInSlovene;
    const Played script = playScript("click Button12\nlang en\nkey n 2\n");
    ASSERT_EQ(script.status, 0);
    // Played after the script, which left the program in English: a lesson
    // starts in Slovene all the same.
    const Played lesson = playLesson("click Button12\n"
                                     "note.en Press N.\n"
                                     "note Pritisni N.\n"
                                     "step\n"
                                     "lang en\n"
                                     "key n 2\n"
                                     "note Zdaj dva para.\n"
                                     "note.en Two pairs now.\n"
                                     "note.en What do you see?\n"
                                     "expect Pairs of rays drawn: 2\n");
    EXPECT_EQ(lesson.status, 0) << lesson.errors;
    // The note of each step in the language shown then, after its actions.
    std::string expected = script.log;
    // The first step's note belongs after its click and before the next step's first action, which
    // the log echoes as `> lang en`. If that echo were absent, insert would throw and the test
    // would fail.
    expected.insert(expected.find("> lang en"), "note Pritisni N.\n");
    // A note of two lines is two `note` lines, as in the lesson.
    expected += "note Two pairs now.\nnote What do you see?\n";
    // The whole logs are equal, so neither `step` nor an expect that holds leaves a line of its
    // own.
    EXPECT_EQ(lesson.log, expected);
}

TEST(LessonRunner, AnExpectThatDoesNotHoldFailsWithItsLineAndTheWordsThere)
{
    const Played played = playLesson("click Button12\nkey n\nexpect Parov žarkov na sliki: 5\n");
    EXPECT_EQ(played.status, 1);
    // The message names the line in the file and the step, counted from one, then quotes the words
    // looked for; what follows the colon is checked separately below.
    EXPECT_EQ(played.errors.rfind("line 3: step 1: the picture's description does not hold "
                                  "\"Parov žarkov na sliki: 5\": ",
                                  0),
              0U)
        << played.errors;
    // One `key n` drew one pair, so the description quoted in the error says 1 where the lesson
    // asked for 5.
    EXPECT_NE(played.errors.find("Parov žarkov na sliki: 1."), std::string::npos) << played.errors;
}

// The fault is on the last line, yet the log is empty: the whole lesson is read before its first
// action is played, so the two good lines above it do nothing either.
TEST(LessonRunner, AHostileLessonPlaysNothing)
{
    const Played played = playLesson("click Button12\nkey n\nsave /tmp/x.svg\n");
    EXPECT_EQ(played.status, 2);
    EXPECT_EQ(played.log, "");
    EXPECT_EQ(played.errors, "line 3: save: a lesson writes no file\n");
}

} // namespace
} // namespace vodogled::script
