// The program in another language: the catalogues as compiled in, the
// switch, and the same lesson through the runner in Slovene and in English.

#include "app/form1.h"
#include "res/embedded_texts.h"
#include "res/form_design.h"
#include "res/language.h"
#include "res/memo_texts.h"
#include "res/placeholders.h"
#include "res/strings.h"
#include "script/null_picture.h"
#include "script/script_runner.h"
#include "support/fake_surface.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vodogled::test::incomplete {
// A second table of the same type as res::catalogue::table(), in a namespace of its own so that
// the two do not clash; translateIn takes the table as an argument.
const res::catalogue::CatalogueTable& table() noexcept;
} // namespace vodogled::test::incomplete

namespace vodogled {
namespace {

using Lines = std::vector<std::string>;

// Looks the language up by its code, so the tests do not depend on its index. A missing catalogue
// is recorded as a failure and Slovene is returned, so a caller gets a usable language instead of
// reading an empty optional.
res::Language english()
{
    const auto en = res::languageOfCode("en");
    EXPECT_TRUE(en.has_value());
    return en.value_or(res::kSlovene);
}

TEST(Language, TheProgramStartsInSloveneAndKnowsEnglishByCodeAndName)
{
    // Holds only while the tests run earlier in the process have put the language back, as the
    // current language is shared by the whole process.
    EXPECT_EQ(res::currentLanguage(), res::kSlovene);
    EXPECT_EQ(res::languageOfCode("sl"), res::kSlovene);
    EXPECT_FALSE(res::languageOfCode("de").has_value());
    EXPECT_FALSE(res::languageOfCode("").has_value());
    EXPECT_EQ(res::languageCode(english()), "en");
    EXPECT_EQ(res::languageName(res::kSlovene), "Slovensko");
    EXPECT_EQ(res::languageName(english()), "English");
    // The language button turns from each to the next, and from the last
    // back to Slovene.
    EXPECT_EQ(res::nextLanguage(), english());
    // The last language is taken from the count and not named, so the wrap-around is still tested
    // when a catalogue is added.
    res::setCurrentLanguage(res::languageCount() - 1);
    EXPECT_EQ(res::nextLanguage(), res::kSlovene);
    res::setCurrentLanguage(res::kSlovene);
}

// Looks through the template entries one by one for an exact match of both context and source
// text. The same text under another context does not count, so a caption is sought with an empty
// context and a panel's text with the panel's name.
bool inTemplate(std::string_view context, std::string_view text)
{
    for (const res::catalogue::CatalogueEntry& e : res::catalogue::table().entries) {
        if (e.context == context && e.source == text) {
            return true;
        }
    }
    return false;
}

// Gathers the words from the designs and string constants into one list, then checks them against
// the template and the English catalogue. A new string constant is covered only after it is added
// to the list below.
TEST(Language, EveryWordTheProgramShowsIsInTheTemplateAndHasItsEnglish)
{
    // Numbers, the credit line and the arrows' signs are the same in every
    // language and are not in the template.
    const std::set<std::string> notWords{"1°",  "50", "150", "200",
                                         "400", "o",  "<",   "TAVRIN  OLEDAR"};
    // In the template, and the same in English.
    const std::set<std::string_view> sameInEnglish{
        res::kPointP,   res::kEyeT,    res::kTypePng1,    res::kTypePng2,
        res::kTypePng4, res::kTypeSvg, res::kMenuLanguage};
    std::vector<std::string> words;
    for (int n = 1; n <= 24; ++n) {
        words.push_back(res::labelDesign("Label" + std::to_string(n)).design.caption);
    }
    for (const char* b : {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6",
                          "Button7", "Button8", "Button10", "Button11", "Button12"}) {
        words.push_back(res::buttonDesign(b).design.caption);
    }
    for (const std::string_view s : {res::kRaysOn,
                                     res::kRaysOff,
                                     res::kViewFromAir,
                                     res::kViewFromWater,
                                     res::kSweepBottom,
                                     res::kSweepCeiling,
                                     res::kStepDense,
                                     res::kStepSparse,
                                     res::kStartAngle45,
                                     res::kStartAngle48,
                                     res::kStartAngle85,
                                     res::kAir,
                                     res::kSurface,
                                     res::kWater,
                                     res::kBottom,
                                     res::kCeiling,
                                     res::kPointP,
                                     res::kEyeT,
                                     res::kPressN,
                                     res::kMenuSave,
                                     res::kMenuSaveCropped,
                                     res::kMenuCopy,
                                     res::kMenuPrint,
                                     res::kMenuFitToScreen,
                                     res::kMenuActualSize,
                                     res::kSaveTitle,
                                     res::kTypePng1,
                                     res::kTypePng2,
                                     res::kTypePng4,
                                     res::kTypeSvg,
                                     res::kPictureFileStem,
                                     res::kSaveFailedTitle,
                                     res::kSaveFailed,
                                     res::kNoFolder,
                                     res::kNoPermission,
                                     res::kDiskFull,
                                     res::kNotAFile,
                                     res::kSharedLink,
                                     res::kNotEncoded,
                                     res::kNotEncodedPdf,
                                     res::kReplaceTitle,
                                     res::kReplaceQuestion,
                                     res::kReplaceYes,
                                     res::kReplaceNo,
                                     res::kMenuLanguage,
                                     res::kPageEnded,
                                     res::kPageAgain,
                                     res::kAfreshQuestion,
                                     res::kAfreshYes,
                                     res::kAfreshNo,
                                     res::kPageCopyFailed,
                                     res::kPageTurn,
                                     res::kMenuDescribe,
                                     res::kLessonBack,
                                     res::kLessonNext,
                                     res::kLessonEnd,
                                     res::kLessonOwnActions,
                                     res::kMenuExperiments,
                                     res::kMenuSketch,
                                     res::kMenuShowMe,
                                     res::kMenuOpenLesson,
                                     res::kOpenLessonTitle,
                                     res::kLessonFileType,
                                     res::kLessonNotOpenedTitle,
                                     res::kLessonNotOpened,
                                     res::kLessonLinkNotOpened,
                                     res::kMessageOk,
                                     res::kMenuCopyLessonLink,
                                     res::kLessonLinkTitle,
                                     res::kLessonLinkCopied,
                                     res::kLessonLinkEndCopied,
                                     res::kLessonLinkNotCopied,
                                     res::kLessonLinkAddTo,
                                     res::kLessonLinkTooLong,
                                     res::kLessonSaveFile,
                                     res::kLessonFileName,
                                     res::kMenuRecordLesson,
                                     res::kMenuSaveLesson,
                                     res::kSaveLessonTitle,
                                     res::kRecordedLessonHeader,
                                     res::kRecordingText,
                                     res::kRecordingFull,
                                     res::kLessonSaveFailed,
                                     res::kRecordingUnsavedQuestion,
                                     res::kRecordingUnsavedCancel,
                                     res::kRecordingUnsavedSave,
                                     res::kRecordingUnsavedDrop}) {
        words.emplace_back(s);
    }
    for (const std::string& word : words) {
        if (notWords.contains(word)) {
            continue;
        }
        EXPECT_TRUE(inTemplate("", word)) << word;
        if (!sameInEnglish.contains(word)) {
            // translate gives the text itself back when it has no translation, so equality here
            // means the English is missing or was left in Slovene.
            EXPECT_NE(res::translate(english(), "", word), word) << word;
        }
    }
    // Each panel's text is one entry, with the panel's name as context and the whole embedded text
    // as source, for example Memo3 with the text memo3. Editing a memo's text therefore breaks its
    // lookup until the template has the same text.
    for (int n = 1; n <= 8; ++n) {
        const std::string memo = "Memo" + std::to_string(n);
        const std::string_view text = res::embeddedText("memo" + std::to_string(n));
        EXPECT_TRUE(inTemplate(memo, text)) << memo << " differs from its text file";
        EXPECT_NE(res::translate(english(), memo, text), text) << memo;
    }
}

TEST(Language, APlaceholderTakesItsOwnValueInAnyOrderAndOnlyOnce)
{
    // A translation may put the values in another order; a value is never
    // read again for placeholders, and one without a value stays visible.
    EXPECT_EQ(res::filledIn("%2 od %1", {"10", "3"}), "3 od 10");
    // The first value contains %2 itself. It has to come out as a%2b; filling the result a second
    // time would give axb.
    EXPECT_EQ(res::filledIn("»%1«: %2.", {"a%2b", "x"}), "»a%2b«: x.");
    // With one value given, %3 has none and stays as written, and so does the percent sign
    // followed by no digit.
    EXPECT_EQ(res::filledIn("%1 in %3, 100 %", {"5"}), "5 in %3, 100 %");
}

// Covers the cases in which a lookup falls back to the source text: an entry missing from the
// catalogue, a text not in the template, a wrong context, Slovene itself and a language number
// that does not exist.
TEST(Language, ATextACatalogueLacksIsShownInSlovene)
{
    // The tests' table is the English catalogue with "GLADINA" taken out.
    const auto& incomplete = test::incomplete::table();
    EXPECT_EQ(res::translateIn(incomplete, english(), "", res::kSurface), "GLADINA");
    EXPECT_EQ(res::translateIn(incomplete, english(), "", res::kWater), "WATER");
    // A text of no template entry, or with another context, is its own.
    EXPECT_EQ(res::translate(english(), "", "NI V PREDLOGI"), "NI V PREDLOGI");
    EXPECT_EQ(res::translate(english(), "Memo1", res::kWater), "VODA");
    EXPECT_EQ(res::translate(res::kSlovene, "", res::kWater), "VODA");
    EXPECT_EQ(res::translate(99, "", res::kWater), "VODA");
}

/// Every label's and button's caption and every panel's lines.
Lines shown(const TForm1& f)
{
    // The control's name leads each line, so two windows can be compared in one equality and a
    // difference names the control it is in. Hidden controls are included, so a text that was not
    // switched back is noticed even where it cannot be seen.
    Lines lines;
    for (const Label* l : f.labels()) {
        lines.push_back(l->name() + ' ' + l->caption());
    }
    for (const Button* b : f.buttons()) {
        lines.push_back(b->name() + ' ' + b->caption());
    }
    for (const Memo* m : f.memos()) {
        for (const std::string& line : m->lines()) {
            lines.push_back(m->name() + ' ' + line);
        }
    }
    return lines;
}

// Button12 comes first because it leaves the title screen, on which the other buttons clicked here
// are hidden. Both windows of the test take the same clicks, so a difference between them comes
// from the language.
void toSecondSketchWithTheViewAndRaysChanged(TForm1& f)
{
    f.clickButton(f.Button12);
    f.clickButton(f.Button2);
    f.clickButton(f.Button5);
    f.clickButton(f.Button7);
    f.clickButton(f.Button4);
    f.clickButton(f.Button10);
}

TEST(Language, TheSwitchChangesCaptionsAndOpenPanelsAtOnceAndBackAgainToTheSlovene)
{
    test::FakeSurface slovene;
    // This window is driven to its end before the language changes, because handlers take their
    // captions from the language current when they run. It is the pattern the switched window must
    // match after its return to Slovene.
    TForm1 before(slovene, 1024);
    before.create();
    toSecondSketchWithTheViewAndRaysChanged(before);

    test::FakeSurface s;
    TForm1 f(s, 1024);
    f.create();
    EXPECT_EQ(f.LanguageButton.caption(), "English");
    f.clickButton(f.LanguageButton);
    EXPECT_EQ(f.LanguageButton.caption(), "Slovensko");
    EXPECT_EQ(f.Button12.caption(), "Start");
    EXPECT_EQ(f.Label17.caption(), "Four sketches in geometrical optics");
    toSecondSketchWithTheViewAndRaysChanged(f);
    EXPECT_FALSE(f.LanguageButton.visible());
    // The handlers caption in English too.
    EXPECT_EQ(f.Button2.caption(), "no rays");
    EXPECT_EQ(f.Button5.caption(), "from water");
    EXPECT_EQ(f.Button4.caption(), "Ceiling view");
    EXPECT_EQ(f.Button7.caption(), "start=45°");
    ASSERT_TRUE(f.Memo8.visible());
    EXPECT_EQ(f.Memo8.lines().front(), "After setting");

    s.take();
    f.runHandler([&] { f.setLanguage(res::kSlovene); });
    EXPECT_EQ(shown(f), shown(before));
    // The labels it re-captioned are painted again at once.
    const Lines log = s.take();
    EXPECT_NE(std::find(log.begin(), log.end(), "paint Label20"), log.end());
}

/// The runner's log of a script, started in Slovene.
std::string logOf(const std::string& script)
{
    // Set before the runner is made, so each log begins in Slovene whatever ran before it; a
    // script wanting another language has to say so with a lang line.
    res::setCurrentLanguage(res::kSlovene);
    std::ostringstream log;
    std::ostringstream errors;
    script::ScriptRunner runner(log, errors, script::nullPictures());
    std::istringstream in(script);
    EXPECT_EQ(runner.run(in), 0) << errors.str();
    // A script may switch the language, which is the process's own.
    res::setCurrentLanguage(res::kSlovene);
    return log.str();
}

Lines split(const std::string& text)
{
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

/// A line of the Slovene log as the English log has it: captions and the
/// words drawn in English, all else the same.
std::string inEnglish(const std::string& line)
{
    // Gives the position just after the given number of spaces, where the free text begins. In
    // "caption Button4 Pogled" rest(2) steps from 0 to 8 and then to 16, so the part from 16 on is
    // looked up whole, spaces included.
    const auto rest = [&](std::size_t words) {
        std::size_t at = 0;
        for (std::size_t n = 0; n < words; ++n) {
            at = line.find(' ', at) + 1;
        }
        return at;
    };
    if (line.starts_with("caption ")) {
        const std::size_t at = rest(2);
        return line.substr(0, at) + std::string(res::translate(english(), "", line.substr(at)));
    }
    // Two fields stand between the word text and what is drawn. For a line "text 10 20 VODA"
    // rest(3) gives 11 and the result is "text 10 20 WATER".
    if (line.starts_with("text ")) {
        const std::size_t at = rest(3);
        return line.substr(0, at) + std::string(res::translate(english(), "", line.substr(at)));
    }
    return line;
}

// Runs one lesson twice, the second time with a lang line in front, and cuts the lines belonging
// to the switch out of the English log. What is left must equal the Slovene log with its captions
// and drawn texts translated, so numbers, order and drawing have to agree exactly.
TEST(LanguageLesson, TheEnglishLessonLogsWhatTheSloveneDoesInEnglishWords)
{
    const std::string lesson = "click Button12\n"
                               "key n 3\n"
                               "click Button1\n"
                               "key n 5\n"
                               "click Button2\n"
                               "click Button6\n"
                               "click Button10\n"
                               "click Button10\n"
                               "click Button5\n"
                               "click Button7\n"
                               "click Button4\n"
                               "click Button10\n";
    const Lines slovene = split(logOf(lesson));
    // From here on english is this log and hides the function of the same name; inEnglish, defined
    // outside, still calls the function.
    const Lines english = split(logOf("lang en\n" + lesson));

    // The language's own lines: the echo, then the captions and panels it
    // changed and the labels painted again.
    const auto echo = std::find(english.begin(), english.end(), "> lang en");
    // Stops the test when the echo is missing, as echo + 1 below would then step past the end.
    ASSERT_NE(echo, english.end());
    const auto next = std::find(echo, english.end(), "> click Button12");
    const Lines own(echo + 1, next);
    EXPECT_NE(std::find(own.begin(), own.end(), "caption Button12 Start"), own.end());
    EXPECT_NE(std::find(own.begin(), own.end(), "paint Label17"), own.end());
    EXPECT_NE(std::find(own.begin(), own.end(), "lines Memo8"), own.end());
    // A switch may change captions and panel texts and paint labels again; a line of another kind
    // would mean that it also drew or moved something.
    for (const std::string& line : own) {
        EXPECT_TRUE(line.starts_with("caption ") || line.starts_with("lines Memo") ||
                    line.starts_with("paint "))
            << line;
    }

    Lines rest(english.begin(), echo);
    rest.insert(rest.end(), next, english.end());
    Lines expected;
    const auto start = std::find(slovene.begin(), slovene.end(), "> click Button12");
    // Lines before the first click are taken as they are, since both runs create the window in
    // Slovene, before the lang line is read.
    expected.assign(slovene.begin(), start);
    for (auto it = start; it != slovene.end(); ++it) {
        expected.push_back(inEnglish(*it));
    }
    EXPECT_EQ(rest, expected);
    // The lesson drew words and captioned buttons, in English.
    EXPECT_NE(std::find(rest.begin(), rest.end(), "caption Button4 Ceiling view"), rest.end());
    // The equality above would hold as well if neither log had any words drawn, so one drawn
    // English word is required. The leading space makes it a whole word.
    EXPECT_NE(std::find_if(rest.begin(), rest.end(),
                           [](const std::string& l) { return l.ends_with(" SURFACE"); }),
              rest.end());
}

TEST(LanguageLesson, LangIsReadAndEchoedAndSloveneAgainChangesNothing)
{
    const Lines log = split(logOf("lang sl\nlang en\nlang en\n"));
    const auto sl = std::find(log.begin(), log.end(), "> lang sl");
    ASSERT_NE(sl, log.end());
    // The next echo follows at once, so choosing the language already in use logs nothing beyond
    // its own echo.
    EXPECT_EQ(*(sl + 1), "> lang en");
    EXPECT_EQ(log.back(), "> lang en");

    std::ostringstream out;
    std::ostringstream errors;
    script::ScriptRunner runner(out, errors, script::nullPictures());
    // No code, an unknown code and a word too many must each make run return 2, where a script
    // that succeeds returns 0. One runner takes all three, and its messages gather in errors,
    // which is searched after the loop.
    for (const char* bad : {"lang\n", "lang de\n", "lang en sl\n"}) {
        std::istringstream in(bad);
        EXPECT_EQ(runner.run(in), 2) << bad;
    }
    EXPECT_NE(errors.str().find("no language de"), std::string::npos) << errors.str();
}

} // namespace
} // namespace vodogled
