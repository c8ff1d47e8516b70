// The lessons that come with the program, as it has them compiled in: each
// an experiment of one sketch's explanation, read as any lesson is, titled
// and noted at every step in each language the program speaks, and a test
// of what its text promises (each is played as the ctest case lesson.NAME).

#include "res/language.h"
#include "res/shipped_lessons.h"
#include "script/lesson.h"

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

} // namespace
} // namespace vodogled::script
