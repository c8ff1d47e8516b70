#include "app/form1.h"
#include "res/form_design.h"
#include "res/language.h"
#include "res/memo_texts.h"
#include "res/strings.h"
#include "support/every_language.h"
#include "support/fake_surface.h"
#include "toolkit/utf8.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace vodogled {
namespace {

using Lines = std::vector<std::string>;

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

/// The characters above ASCII that Windows code page 1250 holds.
constexpr std::array<char32_t, 123> kCp1250Upper{
    0x00A0, 0x00A4, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00B0, 0x00B1,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00BB, 0x00C1, 0x00C2, 0x00C4, 0x00C7, 0x00C9, 0x00CB,
    0x00CD, 0x00CE, 0x00D3, 0x00D4, 0x00D6, 0x00D7, 0x00DA, 0x00DC, 0x00DD, 0x00DF, 0x00E1, 0x00E2,
    0x00E4, 0x00E7, 0x00E9, 0x00EB, 0x00ED, 0x00EE, 0x00F3, 0x00F4, 0x00F6, 0x00F7, 0x00FA, 0x00FC,
    0x00FD, 0x0102, 0x0103, 0x0104, 0x0105, 0x0106, 0x0107, 0x010C, 0x010D, 0x010E, 0x010F, 0x0110,
    0x0111, 0x0118, 0x0119, 0x011A, 0x011B, 0x0139, 0x013A, 0x013D, 0x013E, 0x0141, 0x0142, 0x0143,
    0x0144, 0x0147, 0x0148, 0x0150, 0x0151, 0x0154, 0x0155, 0x0158, 0x0159, 0x015A, 0x015B, 0x015E,
    0x015F, 0x0160, 0x0161, 0x0162, 0x0163, 0x0164, 0x0165, 0x016E, 0x016F, 0x0170, 0x0171, 0x0179,
    0x017A, 0x017B, 0x017C, 0x017D, 0x017E, 0x02C7, 0x02D8, 0x02D9, 0x02DB, 0x02DD, 0x2013, 0x2014,
    0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039,
    0x203A, 0x20AC, 0x2122};

bool inCodePage1250Text(char32_t cp)
{
    // Printable ASCII only: a tab or another control character has no place
    // in a memo line.
    return (cp >= 0x20 && cp < 0x7F) ||
           std::binary_search(kCp1250Upper.begin(), kCp1250Upper.end(), cp);
}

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
                EXPECT_TRUE(inCodePage1250Text(cp))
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
