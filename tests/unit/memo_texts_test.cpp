#include "app/form1.h"
#include "res/character_set.h"
#include "res/form_design.h"
#include "res/language.h"
#include "res/memo_texts.h"
#include "res/strings.h"
#include "support/every_language.h"
#include "support/fake_surface.h"
#include "toolkit/utf8.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace vodogled {
namespace {

using Lines = std::vector<std::string>;

// Serves two suites: for Heading, lines is the memo's whole text, for LongTextStart only its
// beginning. GoogleTest finds PrintTo by argument-dependent lookup and shows the memo's name for a
// failing case.
struct HeadingCase {
    const char* memo;
    Lines lines;
    friend void PrintTo(const HeadingCase& c, std::ostream* os) { *os << c.memo; }
};

class Heading : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(Heading, HoldsExactlyItsLines)
{
    EXPECT_EQ(res::memoLines(GetParam().memo), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    MemoTexts, Heading,
    ::testing::Values(
        HeadingCase{"Memo1",
                    {"                   1. skica:  Kje vidimo iz zraka sliko točkastega "
                     "predmeta P v vodi?"}},
        HeadingCase{"Memo3",
                    {"          2. skica:   Kako in kje vidimo iz zraka predmete v vodi?"}},
        HeadingCase{
            "Memo5",
            {"3. skica: Kje", "vidimo iz vode", "sliko točkastega ", "predmeta P v zraku?"}},
        // The last empty line is kept: every line of the file ends with a
        // line feed, and the file's last one starts no further line.
        HeadingCase{
            "Memo7",
            {"4. skica:", "Kako in kje ", "vidimo iz vode ", "predmete v zraku? ", "", " ", ""}}),
    [](const auto& row) { return std::string(row.param.memo); });

class LongTextStart : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(LongTextStart, BeginsWithTheRecommendedSettings)
{
    const Lines all = res::memoLines(GetParam().memo);
    const Lines& start = GetParam().lines;
    // Strictly greater, so the text has to go on after the settings. It must also stop the test on
    // failure, because the next line would otherwise step past the end of a shorter vector.
    ASSERT_GT(all.size(), start.size());
    EXPECT_EQ(Lines(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(start.size())), start);
}

INSTANTIATE_TEST_SUITE_P(
    MemoTexts, LongTextStart,
    ::testing::Values(
        // Numbers are separated by semicolons, so that none reads as a
        // decimal comma; buttons are named by their captions in brackets,
        // whose words a no-break space (\u00a0) keeps on one line.
        HeadingCase{
            "Memo2",
            {"Začetni podatki naj bodo: 150; 200; 400; 1°, [iz\u00a0zraka], [z\u00a0žarki], "
             "[gosteje]" +
             std::string(9, ' ')}},
        HeadingCase{"Memo4",
                    {"Začetni podatki naj bodo: 50; 150; 200; 400; [iz\u00a0zraka], "
                     "[zač.kot=48°], [z\u00a0žarki], [gosteje], [Slika\u00a0dna]" +
                     std::string(8, ' ')}},
        HeadingCase{"Memo6",
                    {"Začetni podatki:", "150; 200; 400; 1°,", "[iz\u00a0vode], [z\u00a0žarki],",
                     "[zač.kot=85°],", "[gosteje],", "[Slika\u00a0točke\u00a0P]."}},
        // The view comes first: clicking [iz vode] sets the start angle to 85°.
        HeadingCase{"Memo8",
                    {"Po nastavitvi", "[iz\u00a0vode],", "[zač.kot=45°],",
                     "[redkeje], [z\u00a0žarki]", "in številk", "50; 170; 160; 300", "ter kliku na",
                     "[Slika\u00a0stropa] vidiš,"}}),
    [](const auto& row) { return std::string(row.param.memo); });

/// The text with every no-break space (U+00A0) a plain space.
std::string withPlainSpaces(const std::string& text)
{
    // Built afresh rather than replaced in place: GCC 12 at -O3 warns of a
    // replace of two bytes by one (a false -Wrestrict), and the release
    // build makes warnings errors.
    static constexpr std::string_view kNoBreak = "\u00a0";
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, kNoBreak.size(), kNoBreak) == 0) {
            plain += ' ';
            at += kNoBreak.size();
        } else {
            plain += text[at++];
        }
    }
    return plain;
}

void expectEveryCharacterInCodePage1250();
void expectEveryBracketedWordACaption();

TEST(MemoTexts, EveryCharacterIsValidUtf8ThatCodePage1250Holds)
{
    test::inEveryLanguage([] { expectEveryCharacterInCodePage1250(); });
}

void expectEveryCharacterInCodePage1250()
{
    for (const char* memo :
         {"Memo1", "Memo2", "Memo3", "Memo4", "Memo5", "Memo6", "Memo7", "Memo8"}) {
        const Lines lines = res::memoLines(memo);
        ASSERT_FALSE(lines.empty()) << memo;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const std::optional<std::u32string> codes = fromUtf8(lines[n]);
            ASSERT_TRUE(codes.has_value()) << memo << " line " << n + 1 << " is not UTF-8";
            for (const char32_t cp : *codes) {
                EXPECT_TRUE(res::inTextCharacterSet(cp))
                    << memo << " line " << n + 1 << ": U+" << std::hex << static_cast<unsigned>(cp);
            }
        }
    }
}

TEST(MemoTexts, EveryBracketedWordIsACaptionAButtonShows)
{
    test::inEveryLanguage([] { expectEveryBracketedWordACaption(); });
}

void expectEveryBracketedWordACaption()
{
    // The captions of the design and those that the toggles and the start
    // angle button show after a click, in the panels' language.
    std::set<std::string> captions;
    for (const char* button : {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6",
                               "Button7", "Button8", "Button10", "Button11", "Button12"}) {
        captions.emplace(res::tr(res::buttonDesign(button).design.caption));
    }
    for (const std::string_view caption :
         {res::kRaysOn, res::kRaysOff, res::kViewFromAir, res::kViewFromWater, res::kSweepBottom,
          res::kSweepCeiling, res::kStepDense, res::kStepSparse, res::kStartAngle45,
          res::kStartAngle48, res::kStartAngle85}) {
        captions.emplace(res::tr(caption));
    }
    int bracketed = 0;
    for (const char* memo : {"Memo2", "Memo4", "Memo6", "Memo8"}) {
        const Lines lines = res::memoLines(memo);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const std::string& line = lines[n];
            for (std::size_t open = line.find('['); open != std::string::npos;
                 open = line.find('[', open + 1)) {
                const std::size_t close = line.find(']', open);
                ASSERT_NE(close, std::string::npos) << memo << " line " << n + 1;
                // A no-break space in the panel is a space of the caption.
                const std::string word = withPlainSpaces(line.substr(open + 1, close - open - 1));
                EXPECT_TRUE(captions.contains(word))
                    << memo << " line " << n + 1 << ": [" << word << "]";
                ++bracketed;
            }
        }
    }
    EXPECT_GT(bracketed, 0);
}

TEST(MemoTexts, AnUnknownNameHasNoLines)
{
    EXPECT_TRUE(res::memoLines("Memo9").empty());
    EXPECT_TRUE(res::memoLines("").empty());
}

TEST(MemoTexts, TheWindowsMemosHoldThem)
{
    test::FakeSurface s;
    TForm1 f(s, 1024);
    for (const Memo* memo : f.memos()) {
        EXPECT_EQ(memo->lines(), res::memoLines(memo->name())) << memo->name();
    }
}

} // namespace
} // namespace vodogled
