// The lessons that come with the program, as it has them compiled in: each
// an experiment of one sketch's explanation, read as any lesson is, titled
// and noted at every step in each language the program speaks, and a test
// of what its text promises (each is played as the ctest case lesson.NAME).

#include "res/language.h"
#include "res/shipped_lessons.h"
#include "script/lesson.h"
#include "script/program_menu.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace vodogled::script {
namespace {

TEST(ShippedLessons, EachAnExperimentOfAPanelNotedInEveryLanguage)
{
    ASSERT_FALSE(res::shippedLessons().empty());
    // The texts of the four sketches: Memo2, Memo4, Memo6 and Memo8.
    const std::regex name("memo[2468]-[1-9][0-9]*");
    for (const res::ShippedLesson& shipped : res::shippedLessons()) {
        const std::string what(shipped.name);
        EXPECT_TRUE(std::regex_match(what, name)) << what;
        Lesson lesson;
        try {
            lesson = parseLesson(shipped.text);
        } catch (const LessonError& e) {
            ADD_FAILURE() << what << ": " << e.what();
            continue;
        }
        size_t expects = 0;
        for (res::Language l = 0; l < res::languageCount(); ++l) {
            const std::string code(res::languageCode(l));
            EXPECT_TRUE(lesson.titles.contains(code)) << what << ": no title in " << code;
            for (size_t n = 0; n < lesson.steps.size(); ++n) {
                EXPECT_TRUE(lesson.steps[n].notes.contains(code))
                    << what << ": step " << n + 1 << " has no note in " << code;
            }
        }
        for (const LessonStep& step : lesson.steps) {
            expects += step.expects.size();
        }
        EXPECT_GT(expects, 0U) << what << " tests nothing";
    }
}

TEST(ShippedLessons, PoskusiListsEachBySketchInOrderAndPlaysIt)
{
    const Menu menu = programMenu({});
    const MenuItem* experiments = findMenuItem(menu, "experiments");
    ASSERT_NE(experiments, nullptr);
    size_t listed = 0;
    for (const MenuItem& sketch : experiments->items) {
        int last = 0;
        for (const MenuItem& item : sketch.items) {
            ++listed;
            // "lesson.memo4-2" under "2. skica", after "lesson.memo4-1".
            const std::string name = item.id.substr(std::string("lesson.").size());
            EXPECT_EQ(sketch.id, "experiments." + std::to_string((name[4] - '0') / 2)) << item.id;
            const int number = std::stoi(name.substr(6));
            EXPECT_GT(number, last) << item.id;
            last = number;
            const std::optional<std::string_view> lesson = menuLesson(item.id);
            ASSERT_TRUE(lesson.has_value()) << item.id;
            EXPECT_EQ(item.words, parseLesson(*lesson).titleIn("sl"));
        }
    }
    EXPECT_EQ(listed, res::shippedLessons().size());
    EXPECT_FALSE(menuLesson("lesson.memo9-1").has_value());
    EXPECT_FALSE(menuLesson("lang.en").has_value());
}

TEST(ShippedLessons, PokaziMiComesFirstWithThePanelsOwnExperiments)
{
    struct BackInSlovene {
        ~BackInSlovene() { res::setCurrentLanguage(res::kSlovene); }
    } const backInSlovene;
    for (const char* code : {"sl", "en"}) {
        res::setCurrentLanguage(*res::languageOfCode(code));
        const Menu none = programMenu({});
        ASSERT_FALSE(none.empty());
        EXPECT_EQ(none.front().id, "save") << code;
        EXPECT_EQ(findMenuItem(none, "showme"), nullptr) << code;
        for (int sketch = 1; sketch <= 4; ++sketch) {
            const Menu menu = programMenu({.fitToScreen = true,
                                           .shown = {},
                                           .lessonLink = false,
                                           .recording = false,
                                           .asksBeforeDroppingRecording = false,
                                           .explanationShown = sketch});
            const MenuItem* listed = findMenuItem(none, "experiments." + std::to_string(sketch));
            ASSERT_NE(listed, nullptr) << sketch;
            ASSERT_GE(menu.size(), 2U);
            // The same items as under "Poskusi", so the same lessons play;
            // the rest of the menu as it is without a panel.
            EXPECT_EQ(menu[0],
                      menuSubmenu("showme", std::string(code) == "sl" ? "Pokaži mi" : "Show me",
                                  listed->items))
                << code << " " << sketch;
            EXPECT_EQ(menu[1].kind, MenuItem::Kind::Separator);
            EXPECT_EQ(Menu(menu.begin() + 2, menu.end()), none) << code << " " << sketch;
        }
    }
}

} // namespace
} // namespace vodogled::script
