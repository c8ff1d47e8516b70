/*
 * Checks the picture's menu as a tree of items: what it holds for a given state and list of
 * lessons, which runner line an item's id turns into, how an item is found by id, and how a menu
 * is written as JSON. The tests of the menu's contents flatten it to text with outline and compare
 * the whole text or a run of its lines, so order and neighbours count as well as words. The
 * current language is shared by the whole process. Several tests expect Slovene words without
 * setting it, so the test that switches to English must switch back.
 */
#include "app/picture_menu.h"
#include "res/language.h"
#include "toolkit/menu_json.h"

#include <gtest/gtest.h>
#include <string>

namespace vodogled {
namespace {

/// The menu as lines: the kind's mark, the id, the words; a submenu's items
/// indented below it.
std::string outline(const Menu& menu, const std::string& indent = "")
{
    std::string text;
    for (const MenuItem& item : menu) {
        // A kind with no case here would still get its line below, with its id and words but no
        // mark.
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            text += indent + "---\n";
            // This continues the loop, not the switch: a separator gets only its dashes, without
            // the id, words and nested items added below.
            continue;
        case MenuItem::Kind::Action:
            text += indent + "  ";
            break;
        case MenuItem::Kind::Check:
            text += indent + (item.checked ? "[x]" : "[ ]");
            break;
        case MenuItem::Kind::Radio:
            text += indent + (item.checked ? "(*)" : "( )");
            break;
        case MenuItem::Kind::Submenu:
            text += indent + " >";
            break;
        }
        // The disabled note stands last, so a newline straight after the words means the item is
        // enabled. Searches below rely on that.
        text += ' ' + item.id + ' ' + item.words + (item.enabled ? "" : " (disabled)") + '\n';
        // An item with nothing nested adds an empty string, which ends the recursion. Each level
        // moves four columns right, so a lesson two submenus deep starts after 8 spaces of indent,
        // 2 of mark and 1 before its id.
        text += outline(item.items, indent + "    ");
    }
    return text;
}

TEST(PictureMenu, ListsTheItemsInTheLanguageOfTheMomentWithTheFacesMarks)
{
    // The destructor runs however the test is left, so the later tests that compare Slovene words
    // don't inherit English.
    struct BackInSlovene {
        ~BackInSlovene() { res::setCurrentLanguage(res::kSlovene); }
    } const backInSlovene;
    OverlayChoices shown;
    // The first menu is built before any language is set here, so it relies on Slovene being
    // current when the test starts. With no lessons passed, there is no experiments entry at all.
    EXPECT_EQ(outline(pictureMenu({.fitToScreen = true, .shown = shown})),
              "   save Shrani sliko …\n"
              "   save.cropped Shrani obrezano\n"
              "   copy Kopiraj sliko\n"
              "   print Natisni …\n"
              "---\n"
              "   describe Opiši sliko\n"
              "---\n"
              "(*) fit Prilagodi zaslonu\n"
              "( ) actual Dejanska velikost\n"
              "---\n"
              "   lesson-open Odpri lekcijo …\n"
              "   lesson-record Zapiši lekcijo …\n"
              "---\n"
              " > show Pokaži\n"
              "    [ ] show.sagittal Slika za dve očesi\n"
              "    [ ] show.dashed Podaljški črtkano\n"
              "    [ ] show.caustic Kavstika\n"
              "    [ ] show.critical Mejni kot\n"
              "    [ ] show.readout Številke zadnjega para\n"
              "---\n"
              " > language Jezik / Language\n"
              "    (*) lang.sl Slovensko\n"
              "    ( ) lang.en English\n");
    // The words are picked when the menu is built, so only the menu built after this line is
    // English. The language submenu reads the same in both; just its mark moves.
    res::setCurrentLanguage(*res::languageOfCode("en"));
    shown.set(OverlayChoice::Caustic, true);
    shown.set(OverlayChoice::Readout, true);
    EXPECT_EQ(outline(pictureMenu({.fitToScreen = false, .shown = shown})),
              "   save Save picture…\n"
              "   save.cropped Save cropped\n"
              "   copy Copy picture\n"
              "   print Print…\n"
              "---\n"
              "   describe Describe picture\n"
              "---\n"
              "( ) fit Fit to screen\n"
              "(*) actual Actual size\n"
              "---\n"
              "   lesson-open Open lesson …\n"
              "   lesson-record Record lesson …\n"
              "---\n"
              " > show Show\n"
              "    [ ] show.sagittal Image for two eyes\n"
              "    [ ] show.dashed Dashed extensions\n"
              "    [x] show.caustic Caustic\n"
              "    [ ] show.critical Critical angle\n"
              "    [x] show.readout The last pair's numbers\n"
              "---\n"
              " > language Jezik / Language\n"
              "    ( ) lang.sl Slovensko\n"
              "    (*) lang.en English\n");
}

TEST(PictureMenu, ListsTheExperimentsBySketchBeforeWhatIsShown)
{
    // The lessons come in the order 1, 3, 1 to show the grouping: both of sketch 1 land in one
    // submenu, in the order given, and sketch 2, which has none, gets no submenu.
    const Menu menu = pictureMenu({}, {{1, "lesson.a", "Poskus 1"},
                                       {3, "lesson.c", "Poskus 1 ob 3. skici"},
                                       {1, "lesson.b", "Poskus 2"}});
    const std::string text = outline(menu);
    // One unbroken run of text is sought, so this also pins the place of the experiments: straight
    // after a separator and before the item that opens a lesson.
    EXPECT_NE(text.find("---\n"
                        " > experiments Poskusi\n"
                        "     > experiments.1 1. skica\n"
                        "           lesson.a Poskus 1\n"
                        "           lesson.b Poskus 2\n"
                        "     > experiments.3 3. skica\n"
                        "           lesson.c Poskus 1 ob 3. skici\n"
                        "   lesson-open Odpri lekcijo …\n"
                        "   lesson-record Zapiši lekcijo …\n"
                        "---\n"
                        " > show Pokaži\n"),
              std::string::npos)
        << text;
    // A face that can copy a lesson's link offers it while one is open.
    const std::string linked = outline(
        pictureMenu({.fitToScreen = true, .shown = {}, .lessonLink = true, .recording = false}));
    // The link item stands between opening and recording. The full outlines in the first test,
    // where no link is asked for, don't have it.
    EXPECT_NE(linked.find("   lesson-open Odpri lekcijo …\n"
                          "   lesson-link Kopiraj povezavo do lekcije\n"
                          "   lesson-record Zapiši lekcijo …\n"
                          "---\n"),
              std::string::npos)
        << linked;
}

TEST(PictureMenu, WhileALessonIsRecordedItIsSavedAndOthersOpenOnlyWhereTheFaceAsks)
{
    const Menu menu =
        pictureMenu({.fitToScreen = true, .shown = {}, .lessonLink = false, .recording = true},
                    {{1, "lesson.a", "Poskus 1"}, {2, "lesson.b", "Poskus 2"}});
    const std::string text = outline(menu);
    // The lessons are still passed in, and their entry stays in the menu but disabled.
    EXPECT_NE(text.find(" > experiments Poskusi (disabled)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("   lesson-open Odpri lekcijo … (disabled)\n"
                        "   lesson-save Shrani lekcijo …\n"
                        "---\n"),
              std::string::npos)
        << text;
    // The search above shows only that saving follows opening; this one shows that the record item
    // is nowhere else in the menu.
    EXPECT_EQ(text.find("lesson-record"), std::string::npos) << text;
    // A face that asks before the recording is dropped offers the lessons.
    const std::string asked = outline(pictureMenu({.fitToScreen = true,
                                                   .shown = {},
                                                   .lessonLink = false,
                                                   .recording = true,
                                                   .asksBeforeDroppingRecording = true},
                                                  {{1, "lesson.a", "Poskus 1"}}));
    // The newline right after the words is what proves the entry enabled: with " (disabled)" in
    // between, the search would fail.
    EXPECT_NE(asked.find(" > experiments Poskusi\n"), std::string::npos) << asked;
    EXPECT_NE(asked.find("   lesson-open Odpri lekcijo …\n"
                         "   lesson-save Shrani lekcijo …\n"),
              std::string::npos)
        << asked;
}

TEST(PictureMenu, TheProgramsItemsAreLinesOfTheRunnerAndTheFacesAreNone)
{
    // An empty line means that the id gives the runner nothing to perform.
    struct Case {
        const char* id;
        const char* line;
    };
    // A choice shown beside the sketches turns to what it is not: here the
    // caustic is on.
    PictureMenuState state;
    state.shown.set(OverlayChoice::Caustic, true);
    // Besides the face's own items, the rows with an empty line cover an unknown language or
    // choice, a prefix with nothing after it, a submenu's own id and an empty id. The caustic,
    // being on, gives "off"; the other two choices, being off, give "on".
    const Case cases[] = {
        {"lang.en", "lang en"},
        {"lang.sl", "lang sl"},
        {"lang.xx", ""},
        {"lang.", ""},
        {"show.sagittal", "show sagittal on"},
        {"show.caustic", "show caustic off"},
        {"show.readout", "show readout on"},
        {"show.glasses", ""},
        {"show", ""},
        {"save", ""},
        {"fit", ""},
        {"describe", ""},
        {"lesson-link", ""},
        {"language", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menuItemLine(c.id, state), c.line) << c.id;
    }
}

TEST(PictureMenu, AnItemIsFoundInsideASubmenu)
{
    const Menu menu = pictureMenu({});
    // An assertion that ends the test, because the next line dereferences the result.
    ASSERT_NE(findMenuItem(menu, "lang.en"), nullptr);
    EXPECT_EQ(findMenuItem(menu, "lang.en")->words, "English");
    EXPECT_EQ(findMenuItem(menu, "nothing"), nullptr);
    // A separator has no id to be found by.
    EXPECT_EQ(findMenuItem(menu, ""), nullptr);
}

TEST(MenuJson, WritesEveryFieldAndEscapesWhatJsonMust)
{
    // The words hold a quote, a backslash, a control character and a two-byte UTF-8 letter. The
    // space after \x01 matters: a hex escape takes in every hex digit that follows it.
    const Menu menu = {
        menuAction("a", "Say \"hi\" \\ \x01 \xC5\xA1", false),
        menuSeparator(),
        menuSubmenu("s", "Sub", {menuCheck("c", "On", true)}),
    };
    // The quote, backslash and control character are escaped, while the UTF-8 bytes pass through
    // unchanged. Fields are written even at their defaults, down to a separator's empty id and an
    // action's empty items. The text is compared exactly, so key order and the lack of spaces
    // count too.
    EXPECT_EQ(menuJson(menu),
              "[{\"id\":\"a\",\"words\":\"Say \\\"hi\\\" \\\\ \\u0001 \xC5\xA1\","
              "\"kind\":\"action\",\"checked\":false,\"enabled\":false,\"items\":[]},"
              "{\"id\":\"\",\"words\":\"\",\"kind\":\"separator\",\"checked\":false,"
              "\"enabled\":true,\"items\":[]},"
              "{\"id\":\"s\",\"words\":\"Sub\",\"kind\":\"submenu\",\"checked\":false,"
              "\"enabled\":true,\"items\":[{\"id\":\"c\",\"words\":\"On\",\"kind\":"
              "\"check\",\"checked\":true,\"enabled\":true,\"items\":[]}]}]");
}

} // namespace
} // namespace vodogled
