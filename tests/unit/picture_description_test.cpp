// The picture in words: the sentence after each stage of a lesson, its
// numbers read off the drawing (the red dots) and the scene, and how often a
// screen reader is told it.

#include "app/form1.h"
#include "optics/picture_frame.h"
#include "res/accessible_words.h"
#include "res/language.h"
#include "support/case_name.h"
#include "support/fake_surface.h"
#include "support/script_lines.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vodogled {
namespace {

/// Counts what the window tells of the picture's words.
struct Announcements : WindowListener {
    [[nodiscard]] bool wantsPictureWords() const noexcept override { return true; }
    void pictureDescribed(const std::string& description) override { told.push_back(description); }
    std::vector<std::string> told;
};

class PictureWords : public testing::Test {
protected:
    PictureWords()
    {
        form.setListener(&listener);
        form.create();
    }

    void run(const std::string& script) { test::performScript(form, script); }

    /// The centres of the red dots drawn since the picture was last
    /// cleared, in the order drawn, and the pairs drawn: each takes the red
    /// pen for its image, whose dot is left out beyond the picture's edge.
    struct Dot {
        int x;
        int y;
    };
    [[nodiscard]] std::vector<Dot> redDots(int& pairs) const
    {
        std::vector<Dot> dots;
        bool red = false;
        pairs = 0;
        for (const std::string& line : surface.log) {
            pairs += line == "pen clRed" ? 1 : 0;
            int l = 0, t = 0, r = 0, b = 0;
            if (std::sscanf(line.c_str(), "rect %d %d %d %d", &l, &t, &r, &b) == 4 && l <= 1 &&
                r >= 1024 && t <= 100) {
                dots.clear(); // a backdrop over the whole picture: a new one
                pairs = 0;
            }
            if (line.rfind("brush ", 0) == 0) {
                red = line == "brush clRed";
            }
            if (red && std::sscanf(line.c_str(), "ellipse %d %d %d %d", &l, &t, &r, &b) == 4) {
                dots.push_back({(l + r) / 2, (t + b) / 2});
            }
        }
        return dots;
    }

    test::FakeSurface surface;
    TForm1 form{surface, 1024};
    Announcements listener;
};

struct Stage {
    const char* name;
    const char* script;
    /// The sentence, with {pairs} and {image} filled in from the drawing.
    const char* words;
    /// The last image is told from T (a sweep) rather than from P.
    bool fromEye;
};

class Stages : public PictureWords, public testing::WithParamInterface<Stage> {};

TEST_P(Stages, TellThePictureInOneSentence)
{
    const Stage& stage = GetParam();
    surface.take();
    run(stage.script);
    std::string expected = stage.words;
    const auto fill = [&](const std::string& hole, const std::string& value) {
        if (const size_t at = expected.find(hole); at != std::string::npos) {
            expected.replace(at, hole.size(), value);
        }
    };
    int pairs = 0;
    const std::vector<Dot> dots = redDots(pairs);
    fill("{pairs}", std::to_string(pairs));
    if (!dots.empty()) {
        // The last dot against the surface and against P (or T).
        const PictureFrame frame = pictureFrame(form.Scene);
        const int beyond =
            frame.fromAir ? dots.back().y - frame.surfaceY : frame.surfaceY - dots.back().y;
        const int right = dots.back().x - form.Scene.HorShift;
        const std::string side = right > 0 ? " desno od " : " levo od ";
        fill("{image}", " Zadnja slika, rdeči krožec: " + std::to_string(beyond) +
                            (frame.fromAir ? " pod gladino, " : " nad gladino, ") +
                            std::to_string(std::abs(right)) + side + (stage.fromEye ? "T." : "P."));
    }
    EXPECT_EQ(form.pictureDescription(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Stages,
    testing::Values(
        Stage{"Title", "",
              "Naslovna stran: štiri skice iz geometrijske optike. Gumb Začetek odpre prvo "
              "skico.",
              false},
        Stage{"OpeningPicture", "click Button12",
              "Skica 1: slika točke P na dnu, pogled iz zraka. Uvodna slika: mejna žarka "
              "popolnega odboja iz točke P. Vprašanje: KJE OPAZOVALCI, KI SO  NAD GLADINO, "
              "VIDIJO SLIKO (rdeči krožec) TOČKE P ? Nastavitve: kot med žarkoma 1°, korak 1°, "
              "začetni kot 48,6°, navpični premik P/T 150, razdalja gladina - P 200, vodoravni "
              "premik P/T 400, z žarki. Parov žarkov na sliki: {pairs}.",
              false},
        Stage{"PointRun", "click Button12\nclick Button1\nkey n 5",
              "Skica 1: slika točke P na dnu, pogled iz zraka. Vprašanje: KJE OPAZOVALCI, KI SO  "
              "NAD GLADINO, VIDIJO SLIKO (rdeči krožec) TOČKE P ? Nastavitve: kot med žarkoma "
              "1°, korak 1°, začetni kot 48,6°, navpični premik P/T 150, razdalja gladina - P "
              "200, vodoravni premik P/T 400, z žarki. Parov žarkov na sliki: {pairs}.{image}",
              false},
        // The arrows' values trail them by one click; the pair passes P.
        Stage{"SettingsAfterArrows",
              "click Button12\nup UpDown2 3\ndown UpDown5 3\nup UpDown1 3\nclick Button6\nclick "
              "Button7\nclick Button1\nkey n 40",
              "Skica 1: slika točke P na dnu, pogled iz zraka. Vprašanje: KJE OPAZOVALCI, KI SO  "
              "NAD GLADINO, VIDIJO SLIKO (rdeči krožec) TOČKE P ? Nastavitve: kot med žarkoma "
              "3°, korak 5°, začetni kot 48°, navpični premik P/T 152, razdalja gladina - P 200, "
              "vodoravni premik P/T 200, z žarki. Parov žarkov na sliki: {pairs}.{image}",
              false},
        Stage{"FromTheWater", "click Button12\nclick Button5\nclick Button1\nkey n 60",
              "Skica 3: slika točke P na stropu, pogled iz vode. Vprašanje: KJE OPAZOVALCI, KI "
              "SO POD GLADINO, VIDIJO SLIKO (rdeči krožec) TOČKE P ? Nastavitve: kot med "
              "žarkoma 1°, korak 1°, začetni kot 85°, navpični premik P/T 150, razdalja gladina "
              "- P 200, vodoravni premik P/T 400, z žarki. Parov žarkov na sliki: {pairs}.{image}",
              false},
        Stage{"SweepWithoutRays", "click Button12\nclick Button2\nclick Button8\nclick Button4",
              "Skica 2: slika dna, točk na dnu, kot jih vidi opazovalec T iz zraka. Vprašanje: "
              "KJE OPAZOVALEC IZ T VIDI SLIKE (rdeči krožci)  TOČK NA DNU (črni krožci) ? "
              "Nastavitve: korak 1°, začetni kot 48,6°, navpični premik P/T 150, razdalja T - "
              "gladina 50, razdalja gladina - P 200, vodoravni premik P/T 400, brez žarkov, s "
              "črnimi krožci točk. Parov žarkov na sliki: {pairs}.{image}",
              true},
        // The third pair from 85°: rays at 83° and 82° from P, 200 above the
        // surface, go on into the water with sines 3/4 as large; extended
        // back they cross 36011.9 above the surface and 38518.9 left of P,
        // far above the picture, so no dot shows it. The runner's log of
        // this script draws the pair's backward lines from (-38119,
        // -35512): P is at x 400, the surface at y 500.
        Stage{"FromTheWaterAboveThePicture",
              "click Button12\nclick Button5\nclick Button1\nkey n 3",
              "Skica 3: slika točke P na stropu, pogled iz vode. Vprašanje: KJE OPAZOVALCI, KI "
              "SO POD GLADINO, VIDIJO SLIKO (rdeči krožec) TOČKE P ? Nastavitve: kot med "
              "žarkoma 1°, korak 1°, začetni kot 85°, navpični premik P/T 150, razdalja gladina "
              "- P 200, vodoravni premik P/T 400, z žarki. Parov žarkov na sliki: {pairs}. "
              "Zadnja slika, rdeči krožec: 36012 nad gladino, 38519 levo od P, nad zgornjim "
              "robom slike.",
              false},
        // A new backdrop clears the picture, and with it the pairs.
        Stage{"ViewToggleClears", "click Button12\nclick Button1\nkey n 3\nclick Button5",
              "Skica 3: slika točke P na stropu, pogled iz vode. Vprašanje: KJE OPAZOVALCI, KI "
              "SO POD GLADINO, VIDIJO SLIKO (rdeči krožec) TOČKE P ? Nastavitve: kot med "
              "žarkoma 1°, korak 1°, začetni kot 85°, navpični premik P/T 150, razdalja gladina "
              "- P 200, vodoravni premik P/T 400, z žarki. Parov žarkov na sliki: 0.",
              false},
        Stage{"ExplanationOpen", "click Button12\nclick Button1\nclick Button10",
              "Skica 1: slika točke P na dnu, pogled iz zraka. Vprašanje: KJE OPAZOVALCI, KI SO  "
              "NAD GLADINO, VIDIJO SLIKO (rdeči krožec) TOČKE P ? Nastavitve: kot med žarkoma "
              "1°, korak 1°, začetni kot 48,6°, navpični premik P/T 150, razdalja gladina - P "
              "200, vodoravni premik P/T 400, z žarki. Parov žarkov na sliki: 0. Odprta je "
              "razlaga skice 1.",
              false}),
    test::ByName{});

TEST_F(PictureWords, AreToldOnceAnActionAndOnlyWhenTheyChange)
{
    ASSERT_EQ(listener.told.size(), 1u); // the title, at creation
    run("click Button12\nclick Button1");
    EXPECT_EQ(listener.told.size(), 3u);
    // A sweep of some ninety pairs is one announcement.
    run("click Button4");
    EXPECT_EQ(listener.told.size(), 4u);
    EXPECT_GT(form.tally().pairs, 50);
    // Tab and the first arrow click (whose value trails it) change nothing.
    run("tab\nup UpDown2");
    EXPECT_EQ(listener.told.size(), 4u);
    // A space on a focused button is a step and a click, told once.
    run("click Button1\nclick Button6");
    const size_t before = listener.told.size();
    run("key space");
    EXPECT_EQ(listener.told.size(), before + 1);
    EXPECT_EQ(listener.told.back(), form.pictureDescription());
}

// A face that is not told the words asks for them: the same words, made only
// when asked, and a generation that moves only where they changed.
TEST_F(PictureWords, AreMadeWhenAskedForAListenerThatIsNotTold)
{
    test::FakeSurface quietSurface;
    TForm1 quiet{quietSurface, 1024};
    WindowListener silent;
    quiet.setListener(&silent);
    quiet.create();
    const auto both = [&](const std::string& script) {
        run(script);
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            const script::Action action = script::parseAction(script::splitWords(line));
            for (int i = 0; i < action.count; ++i) {
                script::performOnce(quiet, action);
            }
        }
    };
    EXPECT_EQ(quiet.pictureDescription(), form.pictureDescription());
    const std::uint64_t title = quiet.descriptionGeneration();
    both("click Button12\nclick Button1\nkey n 3");
    EXPECT_EQ(quiet.pictureDescription(), listener.told.back());
    const std::uint64_t drawn = quiet.descriptionGeneration();
    EXPECT_EQ(drawn, title + 1); // three pairs, asked once: one change seen
    both("tab");
    EXPECT_EQ(quiet.descriptionGeneration(), drawn);
    both("key n");
    EXPECT_EQ(quiet.descriptionGeneration(), drawn + 1);
    EXPECT_EQ(quiet.pictureDescription(), listener.told.back());
}

TEST(AccessibleWords, ReadCaptionsInFullAndNameTheArrows)
{
    EXPECT_EQ(res::accessibleWords("UpDown2").name, "navpični premik P/T");
    // A name holds the caption as shown; the abbreviation is read in full
    // in the description.
    EXPECT_EQ(res::accessibleWords("Button7", "zač.kot=48,6°").name, "zač.kot=48,6°");
    EXPECT_EQ(res::accessibleWords("Button7", "zač.kot=48,6°")
                  .description.rfind("začetni kot 48,6°. ", 0),
              0u);
    EXPECT_EQ(res::accessibleWords("Button5", "iz vode").name, "pogled iz vode");
    EXPECT_EQ(res::accessibleWords("Button2", "brez žarkov").name, "brez žarkov");
    EXPECT_EQ(res::accessibleWords("Button11", "<").name, "prejšnja skica");
    EXPECT_EQ(res::arrowNames("UpDown4").up, "Povečaj razdaljo gladina - P");
    EXPECT_EQ(res::arrowNames("UpDown2").down, "Zmanjšaj navpični premik P/T");
    EXPECT_EQ(res::arrowNames("UpDown5").up, "Desno");
    EXPECT_EQ(res::arrowNames("UpDown5").down, "Levo");
    // Every control a screen reader reaches has a name of its own.
    for (const char* name : {"Button1", "Button3", "Button4", "Button6", "Button8", "Button10",
                             "Button12", "UpDown1", "UpDown3", "UpDown5", "Memo1", "Memo8"}) {
        EXPECT_FALSE(res::accessibleWords(name, "x").description.empty() &&
                     res::accessibleWords(name, "x").name == "x")
            << name;
    }
}

/// The program in English for one test, and in Slovene again after it.
struct InEnglish {
    InEnglish() { res::setCurrentLanguage(*res::languageOfCode("en")); }
    ~InEnglish() { res::setCurrentLanguage(res::kSlovene); }
};

TEST_F(PictureWords, AreToldInEnglishWithTheCaptionsNumbers)
{
    form.setLanguage(*res::languageOfCode("en"));
    // Slovene again even where an assertion ends the test early.
    struct BackInSlovene {
        ~BackInSlovene() { res::setCurrentLanguage(res::kSlovene); }
    } const backInSlovene;
    surface.take();
    run("click Button12\nclick Button1\nkey n 5\nclick Button10");
    int pairs = 0;
    const std::vector<Dot> dots = redDots(pairs);
    ASSERT_FALSE(dots.empty());
    const PictureFrame frame = pictureFrame(form.Scene);
    const int below = dots.back().y - frame.surfaceY;
    const int right = dots.back().x - form.Scene.HorShift;
    ASSERT_GT(below, 0);
    ASSERT_GT(right, 0);
    // The start angle as its English caption shows it, "start=48.6°".
    EXPECT_EQ(form.pictureDescription(),
              "Sketch 1: the image of a point P on the bottom, seen from the air. Question: WHERE "
              "DO OBSERVERS ABOVE THE SURFACE SEE THE IMAGE (red dot) OF POINT P? Settings: "
              "angle between the rays 1°, angle step 1°, start angle 48.6°, vertical shift P/T "
              "150, distance surface - P 200, horizontal shift P/T 400, with rays. Pairs of rays "
              "drawn: " +
                  std::to_string(pairs) + ". Last image, red dot: " + std::to_string(below) +
                  " below the surface, " + std::to_string(right) +
                  " right of P. The explanation of sketch 1 is open.");
}

TEST(AccessibleWords, AreEnglishInEnglish)
{
    const InEnglish english;
    EXPECT_EQ(res::accessibleWords("UpDown2").name, "vertical shift P/T");
    // The English caption's abbreviation, read in full.
    EXPECT_EQ(res::accessibleWords("Button7", "start=48.6°").name, "start=48.6°");
    EXPECT_EQ(res::accessibleWords("Button7", "start=48.6°").description,
              "start angle 48.6°. Picks the next start angle of the rays.");
    EXPECT_EQ(res::accessibleWords("Button5", "from water").name, "view from water");
    EXPECT_EQ(res::accessibleWords("Button11", "<").name, "previous sketch");
    EXPECT_EQ(res::arrowNames("UpDown3").down, "Decrease the distance T - surface");
    EXPECT_EQ(res::arrowNames("UpDown5").up, "Right");
    EXPECT_EQ(res::spoken(res::kTitleScreen).substr(0, 14), "Title screen: ");
}

// A spoken word left out of the catalogue would be heard in Slovene.
TEST(AccessibleWords, HaveTheirEnglishEveryOne)
{
    std::vector<std::string_view> words{
        res::kPictureName,      res::kControlsStripName, res::kDescriptionRegionName,
        res::kTitleScreen,      res::kOpeningPicture,    res::kQuestion,
        res::kSettings,         res::kPairAngle,         res::kAngleStep,
        res::kStartAngle,       res::kVertShift,         res::kTToSurface,
        res::kSurfaceToP,       res::kHorShift,          res::kWithRays,
        res::kWithoutRays,      res::kObjectDotsShown,   res::kObjectDotsHidden,
        res::kPairsDrawn,       res::kLastImage,         res::kBelowSurface,
        res::kAboveSurface,     res::kRightOf,           res::kLeftOf,
        res::kOnTheVerticalOf,  res::kAboveThePicture,   res::kExplanationOpen,
        res::kDecimalSeparator, res::kTitleKeys,         res::kNewPicture,
        res::kFocusOnPicture,   res::kKeyTraces,         res::kKeyDescribes,
        res::kKeyTabs,          res::kPanelKeys,         res::kExplanationClosed,
        res::kExplanationNext,  res::kPairNews,          res::kNothingNew,
        res::kProgramEnded};
    for (int sketch = 1; sketch <= 4; ++sketch) {
        words.push_back(res::sketchWords(sketch));
    }
    const std::vector<std::string> controls{
        "Button1", "Button2",  "Button3",  "Button4",       "Button5", "Button6", "Button7",
        "Button8", "Button10", "Button11", "Button12",      "UpDown1", "UpDown2", "UpDown3",
        "UpDown4", "UpDown5",  "Memo1",    "Memo2",         "Memo3",   "Memo4",   "Memo5",
        "Memo6",   "Memo7",    "Memo8",    "LanguageButton"};
    const auto heard = [&] {
        std::vector<std::string> all(words.begin(), words.end());
        for (const std::string& control : controls) {
            const res::AccessibleWords spoken = res::accessibleWords(control, "x");
            all.push_back(spoken.name + " | " + spoken.description);
            if (control.rfind("UpDown", 0) == 0) {
                all.push_back(res::arrowNames(control).up);
                all.push_back(res::arrowNames(control).down);
            }
        }
        return all;
    };
    const std::vector<std::string> slovene = heard();
    const InEnglish english;
    for (std::string_view& word : words) {
        word = res::spoken(word);
    }
    const std::vector<std::string> inEnglish = heard();
    ASSERT_EQ(inEnglish.size(), slovene.size());
    for (size_t i = 0; i < slovene.size(); ++i) {
        EXPECT_NE(inEnglish[i], slovene[i]);
    }
}

} // namespace
} // namespace vodogled
