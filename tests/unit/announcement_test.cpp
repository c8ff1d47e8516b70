// What a screen reader is told after each action: what is now on the screen
// and what the keys do there, a pair's news, a setting's value; once an
// action, in its language, and the picture's words whole when asked.

#include "app/form1.h"
#include "res/accessible_words.h"
#include "res/language.h"
#include "script/perform.h"
#include "support/case_name.h"
#include "support/fake_surface.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vodogled {
namespace {

/// Keeps every announcement the window tells.
struct Listener : WindowListener {
    [[nodiscard]] bool wantsAnnouncements() const noexcept override { return true; }
    void announced(const std::string& words) override { told.push_back(words); }
    std::vector<std::string> told;
};

class Announcements : public testing::Test {
protected:
    Announcements()
    {
        form.setListener(&listener);
        form.create();
    }
    ~Announcements() override { res::setCurrentLanguage(res::kSlovene); }

    /// The lines of a script, each performed as every face performs it.
    void run(const std::string& script)
    {
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            script::perform(form, script::parseAction(script::splitWords(line)));
        }
    }

    test::FakeSurface surface;
    TForm1 form{surface, 1024};
    Listener listener;
};

constexpr const char* kSketch1 = "Skica 1: slika točke P na dnu, pogled iz zraka.";
constexpr const char* kPictureKeys =
    "Fokus je na sliki. Tipka N nariše naslednji par žarkov. F2 opiše sliko. Tab izbere gumbe "
    "in nastavitve.";

struct Told {
    const char* name;
    const char* script;
    /// What the script's last action has spoken.
    std::string words;
};

class ToldAfter : public Announcements, public testing::WithParamInterface<Told> {};

TEST_P(ToldAfter, TheLastAction)
{
    run(GetParam().script);
    EXPECT_EQ(form.announcement(), GetParam().words);
    EXPECT_EQ(listener.told.back(), GetParam().words);
}

// The images' places are those of the picture's words after the same script,
// which the drawing pins.
INSTANTIATE_TEST_SUITE_P(
    Table, ToldAfter,
    testing::Values(
        Told{"TitleScreen", "",
             "Naslovna stran: štiri skice iz geometrijske optike. Gumb Začetek odpre prvo "
             "skico. Tab izbere gumb, preslednica ga pritisne. Jezik / Language je v meniju "
             "slike: tipka Meni ali Shift+F10."},
        // The focused "Začetek" is hidden: no control keeps the focus.
        Told{"Start", "click Button12",
             std::string(kSketch1) + " Uvodna slika: mejna žarka popolnega odboja iz točke P. " +
                 kPictureKeys},
        // The space's step drew a pair on the title screen, which Start clears.
        Told{"StartBySpace", "tab 2\nkey space",
             std::string(kSketch1) + " Uvodna slika: mejna žarka popolnega odboja iz točke P. " +
                 kPictureKeys},
        // "Slika točke P" keeps the focus.
        Told{"PointRun", "click Button12\nclick Button1",
             std::string(kSketch1) +
                 " Nova slika, še brez parov žarkov. Tipka N nariše naslednji par žarkov. F2 "
                 "opiše sliko."},
        Told{"Pair", "click Button12\nclick Button1\nkey n 3",
             "Par 3: slika 9 pod gladino, 175 desno od P."},
        Told{"PairAboveThePicture", "click Button12\nclick Button5\nclick Button1\nkey n 3",
             "Par 3: slika 36012 nad gladino, 38519 levo od P, nad zgornjim robom slike."},
        Told{"SweepThenNothingNew", "click Button12\nclick Button4",
             "Skica 2: slika dna, točk na dnu, kot jih vidi opazovalec T iz zraka. Parov "
             "žarkov na sliki: 97. Zadnja slika, rdeči krožec: 1 pod gladino, 472 desno od T. "
             "F2 opiše sliko."},
        Told{"NothingNew", "click Button12\nclick Button4\nkey n", "Nič novega ni narisano."},
        // A key press after a sweep traces from P again.
        Told{"PairAfterSweep", "click Button12\nclick Button4\nclick Button5\nkey n",
             "Par 1: slika 89955 nad gladino, 98833 levo od P, nad zgornjim robom slike."},
        // The value label trails the arrows by one click.
        Told{"FirstArrow", "click Button12\nup UpDown1", "kot med žarkoma 1°"},
        Told{"SecondArrow", "click Button12\nup UpDown1 2", "kot med žarkoma 2°"},
        Told{"ArrowKey", "click Button12\ntab 8\nkey down\nkey down", "navpični premik P/T 149"},
        Told{"HorizontalArrow", "click Button12\ndown UpDown5 2", "vodoravni premik P/T 300"},
        Told{"Rays", "click Button12\nclick Button2", "brez žarkov"},
        Told{"Step", "click Button12\nclick Button6", "korak 5°"},
        Told{"StartAngle", "click Button12\nclick Button7", "začetni kot 48°"},
        Told{"Dots", "click Button12\nclick Button4\nclick Button8", "brez črnih krožcev točk"},
        // A space on a focused toggle: the step's pair, then the toggle.
        Told{"SpaceOnToggle", "click Button12\nclick Button1\nkey n 2\nclick Button2\nkey space",
             "Par 3: slika 0 pod gladino, 219 desno od P. z žarki"},
        // A step that drew nothing is not told before the click it gave way to.
        Told{"SpaceAfterSweep", "click Button12\nclick Button4\nclick Button11\nkey space",
             "Gumb Razlage odpre razlago skice 1."},
        Told{"ExplanationOpen", "click Button12\nclick Button10",
             "Odprta je razlaga skice 1. Tab doseže besedilo razlage, puščice ga pomikajo."},
        Told{"ExplanationClosed", "click Button12\nclick Button10\nclick Button10",
             std::string("Razlaga je zaprta. ") + kSketch1 +
                 " Nova slika, še brez parov žarkov. Tipka N nariše naslednji par žarkov. F2 "
                 "opiše sliko."},
        Told{"NextExplanation", "click Button12\nclick Button5\nclick Button1\nclick Button11",
             "Gumb Razlage odpre razlago skice 2."},
        // A change of language tells the screen again, in the new language.
        Told{"Language", "lang en\nclick Button12\nclick Button1\nkey n\nlang sl",
             std::string(kSketch1) +
                 " Parov žarkov na sliki: 1. Zadnja slika, rdeči krožec: 0 pod gladino, 219 "
                 "desno od P. Tipka N nariše naslednji par žarkov. F2 opiše sliko."},
        Told{"End", "click Button3", "Program je končan."}),
    test::ByName{});

TEST_F(Announcements, AreToldOnceAnActionThatHasSomethingSpoken)
{
    ASSERT_EQ(listener.told.size(), 1u); // the title screen, at creation
    std::uint64_t generation = form.announcementGeneration();
    const auto spoke = [&](const std::string& script) {
        const size_t before = listener.told.size();
        run(script);
        const bool moved = form.announcementGeneration() != generation;
        generation = form.announcementGeneration();
        EXPECT_EQ(listener.told.size() - before, moved ? 1u : 0u) << script;
        return moved;
    };
    EXPECT_TRUE(spoke("click Button12"));
    // Tab moves the focus, which a screen reader follows of its own.
    EXPECT_FALSE(spoke("tab"));
    // A sweep of ninety-seven pairs is one announcement.
    EXPECT_TRUE(spoke("click Button4"));
    // The same words again are spoken again.
    EXPECT_TRUE(spoke("key n"));
    EXPECT_TRUE(spoke("key n"));
    EXPECT_EQ(listener.told.end()[-1], listener.told.end()[-2]);
    // A click on a hidden control does nothing, and tells nothing.
    EXPECT_FALSE(spoke("click Button12"));
}

// A "Konec" that an end guard holds (a recording would be lost) tells no
// end: the program goes on, and ends with its words once let.
TEST_F(Announcements, TellNoEndWhileItIsHeld)
{
    struct Holding : EndGuard {
        [[nodiscard]] bool wouldLose() const override { return holds; }
        void endHeld() override {}
        bool holds = true;
    } guard;
    form.setEndGuard(&guard);
    run("click Button12");
    const size_t before = listener.told.size();
    run("click Button3");
    EXPECT_FALSE(form.terminated());
    EXPECT_EQ(listener.told.size(), before);
    guard.holds = false;
    run("click Button3");
    EXPECT_TRUE(form.terminated());
    EXPECT_EQ(listener.told.back(), "Program je končan.");
    form.setEndGuard(nullptr);
}

// A face that is not told asks: the same words, made when asked.
TEST_F(Announcements, AreMadeWhenAskedForAListenerThatIsNotTold)
{
    test::FakeSurface quietSurface;
    TForm1 quiet{quietSurface, 1024};
    WindowListener silent;
    quiet.setListener(&silent);
    quiet.create();
    EXPECT_EQ(quiet.announcement(), listener.told.back());
    for (const char* line : {"click Button12", "click Button1", "key n", "up UpDown2"}) {
        run(line);
        script::perform(quiet, script::parseAction(script::splitWords(line)));
        EXPECT_EQ(quiet.announcement(), listener.told.back()) << line;
        EXPECT_EQ(quiet.announcementGeneration(), form.announcementGeneration()) << line;
    }
}

TEST_F(Announcements, TellThePictureWholeWhenAsked)
{
    run("click Button12\nclick Button1\nkey n 4");
    surface.take();
    const std::uint64_t before = form.announcementGeneration();
    form.announcePicture();
    EXPECT_EQ(form.announcementGeneration(), before + 1);
    EXPECT_EQ(listener.told.back(), form.pictureDescription());
    // Asking draws and changes nothing.
    EXPECT_TRUE(surface.take().empty());
    run("key n");
    EXPECT_EQ(listener.told.back().substr(0, 7), "Par 5: ");
}

TEST_F(Announcements, AreToldInEnglish)
{
    run("lang en");
    EXPECT_EQ(listener.told.back(),
              std::string(res::spoken(res::kTitleScreen)) +
                  " Tab selects a button, Space presses it. Jezik / Language is in the picture's "
                  "menu: the Menu key or Shift+F10.");
    run("click Button12\nclick Button1\nkey n 3");
    EXPECT_EQ(listener.told.back(), "Pair 3: image 9 below the surface, 175 right of P.");
    run("click Button4\nkey n");
    EXPECT_EQ(listener.told.back(), "Nothing new is drawn.");
    run("up UpDown2");
    EXPECT_EQ(listener.told.back(), "vertical shift P/T 150");
}

} // namespace
} // namespace vodogled
