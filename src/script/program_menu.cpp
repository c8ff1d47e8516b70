#include "script/program_menu.h"

#include "res/language.h"
#include "res/shipped_lessons.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vodogled::script {

namespace {

constexpr std::string_view kLessonPrefix = "lesson.";

/// The sketch a shipped lesson belongs to, by its panel's name ("memo4-2":
/// the text of sketch 2); 0 for another name.
int sketchOf(std::string_view name)
{
    if (name.size() < 6 || !name.starts_with("memo") || name[5] != '-') {
        return 0;
    }
    const int memo = name[4] - '0';
    return memo == 2 || memo == 4 || memo == 6 || memo == 8 ? memo / 2 : 0;
}

/// The experiment's number within its sketch, for their order ("memo4-10"
/// after "memo4-9").
int numberOf(std::string_view name)
{
    int n = 0;
    for (const char c : name.substr(6)) {
        n = c >= '0' && c <= '9' && n < 1000 ? n * 10 + (c - '0') : n;
    }
    return n;
}

} // namespace

Menu programMenu(const PictureMenuState& state)
{
    const std::string_view code = res::languageCode(res::currentLanguage());
    std::vector<std::pair<int, MenuExperiment>> found;
    for (const res::ShippedLesson& shipped : res::shippedLessons()) {
        const int sketch = sketchOf(shipped.name);
        if (sketch == 0) {
            continue;
        }
        // Shipped lessons are tested to read; one that did not would only
        // be left out.
        try {
            const Lesson lesson = parseLesson(shipped.text);
            std::string title = lesson.titleIn(code);
            found.push_back({numberOf(shipped.name),
                             {sketch, std::string(kLessonPrefix) + std::string(shipped.name),
                              title.empty() ? std::string(shipped.name) : std::move(title)}});
        } catch (const LessonError&) {
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.second.sketch != b.second.sketch ? a.second.sketch < b.second.sketch
                                                  : a.first < b.first;
    });
    std::vector<MenuExperiment> experiments;
    experiments.reserve(found.size());
    for (auto& [number, experiment] : found) {
        experiments.push_back(std::move(experiment));
    }
    return pictureMenu(state, experiments);
}

std::optional<std::string_view> menuLesson(std::string_view id)
{
    if (!id.starts_with(kLessonPrefix)) {
        return std::nullopt;
    }
    const std::string_view name = id.substr(kLessonPrefix.size());
    for (const res::ShippedLesson& shipped : res::shippedLessons()) {
        if (shipped.name == name) {
            return shipped.text;
        }
    }
    return std::nullopt;
}

} // namespace vodogled::script
