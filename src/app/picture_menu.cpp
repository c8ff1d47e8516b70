/*
 * Builds the picture's right-click menu from the state and experiments it is handed, and turns the
 * id of a language or overlay item back into a script line. Ids are joined from a prefix and a
 * name while the menu is built, and menuItemLine splits them by the same prefixes. pictureMenu
 * lays out the fixed entries first, then inserts the lessons near the end and a shown
 * explanation's experiments at the front. Nothing is kept between calls, so words and marks follow
 * the current language and the given state.
 */
#include "app/picture_menu.h"

#include "res/language.h"
#include "res/strings.h"

#include <array>

namespace vodogled {

namespace {

constexpr std::string_view kLanguagePrefix = "lang.";
constexpr std::string_view kShowPrefix = "show.";

std::string word(std::string_view slovene)
{
    return std::string(res::tr(slovene));
}

/// Each language by its name in itself, the one in use marked.
Menu languages()
{
    Menu items;
    for (res::Language n = 0; n < res::languageCount(); ++n) {
        items.push_back(menuRadio(std::string(kLanguagePrefix) + std::string(res::languageCode(n)),
                                  std::string(res::languageName(n)), n == res::currentLanguage()));
    }
    return items;
}

/// The choices beside the sketches, each a check item.
Menu shownItems(const OverlayChoices& shown)
{
    // The words stand in the order of OverlayChoice's values, because one index picks both. A new
    // choice needs its words at the same place: a shorter list still compiles and leaves the tail
    // empty.
    static constexpr std::string_view kWords[kOverlayChoiceCount] = {
        res::kShowSagittal, res::kShowDashed, res::kShowCaustic, res::kShowCritical,
        res::kShowReadout};
    Menu items;
    for (size_t i = 0; i < kOverlayChoiceCount; ++i) {
        const auto choice = static_cast<OverlayChoice>(i);
        items.push_back(menuCheck(std::string(kShowPrefix) + std::string(overlayChoiceName(choice)),
                                  word(kWords[i]), shown[choice]));
    }
    return items;
}

/// "1. skica" … "4. skica", each with its experiments in order.
Menu bySketch(const std::vector<MenuExperiment>& all)
{
    Menu sketches;
    for (int sketch = 1; sketch <= 4; ++sketch) {
        Menu items;
        // The whole list is scanned for each sketch, so experiments need not come grouped. One
        // whose sketch is outside 1 … 4 is listed nowhere here.
        for (const MenuExperiment& e : all) {
            if (e.sketch == sketch) {
                items.push_back(menuAction(e.id, e.title));
            }
        }
        if (!items.empty()) {
            // Built in parts: GCC 12 at -O3 warns falsely (-Wrestrict) of a
            // replace within a string.
            const std::string pattern = word(res::kMenuSketch);
            // For "%1. skica" and sketch 2, `at` is 0: the empty start, "2" and ". skica" are
            // joined. Without a "%1", substr takes the whole pattern and no number is added.
            const size_t at = pattern.find("%1");
            std::string words = pattern.substr(0, at);
            if (at != std::string::npos) {
                words += std::to_string(sketch);
                words.append(pattern, at + 2);
            }
            std::string id = "experiments.";
            id += std::to_string(sketch);
            sketches.push_back(menuSubmenu(std::move(id), words, std::move(items)));
        }
    }
    return sketches;
}

} // namespace

Menu pictureMenu(const PictureMenuState& state, const std::vector<MenuExperiment>& experiments)
{
    // The insertion of the lessons below counts on the last three entries: "show", a separator and
    // "language".
    Menu menu{
        menuAction(std::string(face_item::kSave), word(res::kMenuSave)),
        menuAction(std::string(face_item::kSaveCropped), word(res::kMenuSaveCropped)),
        menuAction(std::string(face_item::kCopy), word(res::kMenuCopy)),
        menuAction(std::string(face_item::kPrint), word(res::kMenuPrint)),
        menuSeparator(),
        menuAction(std::string(face_item::kDescribe), word(res::kMenuDescribe)),
        menuSeparator(),
        menuRadio(std::string(face_item::kFitToScreen), word(res::kMenuFitToScreen),
                  state.fitToScreen),
        menuRadio(std::string(face_item::kActualSize), word(res::kMenuActualSize),
                  !state.fitToScreen),
        menuSeparator(),
        menuSubmenu("show", word(res::kMenuShow), shownItems(state.shown)),
        menuSeparator(),
        menuSubmenu("language", word(res::kMenuLanguage), languages()),
    };
    // The lessons before what is shown beside the sketches and the
    // languages, which stay last: the experiments of the explanations, and a
    // teacher's own from a file.
    Menu lessons;
    // A lesson played while one is recorded would start the program anew
    // under the recording: only where the face asks first.
    const bool lessonsOffered = !state.recording || state.asksBeforeDroppingRecording;
    if (!experiments.empty()) {
        lessons.push_back(
            menuSubmenu("experiments", word(res::kMenuExperiments), bySketch(experiments)));
        // Greyed rather than left out, so the menu keeps its shape while a recording runs.
        lessons.back().enabled = lessonsOffered;
    }
    lessons.push_back(menuAction(std::string(lesson_menu_item::kOpen), word(res::kMenuOpenLesson),
                                 lessonsOffered));
    if (state.lessonLink) {
        lessons.push_back(
            menuAction(std::string(lesson_menu_item::kLink), word(res::kMenuCopyLessonLink)));
    }
    // This item does not depend on lessonsOffered: a running recording can be saved even where
    // opening a lesson is barred.
    lessons.push_back(
        state.recording
            ? menuAction(std::string(lesson_menu_item::kSaveRecorded), word(res::kMenuSaveLesson))
            : menuAction(std::string(lesson_menu_item::kRecord), word(res::kMenuRecordLesson)));
    lessons.push_back(menuSeparator());
    // Of the 13 fixed entries, end() - 3 is the "show" submenu at index 10. The separator before
    // it now precedes the lessons, and the one just pushed closes them. Adding or removing an
    // entry after "show" means changing the 3.
    menu.insert(menu.end() - 3, lessons.begin(), lessons.end());
    Menu panel;
    for (const MenuExperiment& e : experiments) {
        // With no panel shown this is 0, which matches nothing as long as sketches are numbered
        // from 1.
        if (e.sketch == state.explanationShown) {
            panel.push_back(menuAction(e.id, e.title));
        }
    }
    if (!panel.empty()) {
        const std::array first{menuSubmenu("showme", word(res::kMenuShowMe), std::move(panel)),
                               menuSeparator()};
        menu.insert(menu.begin(), first.begin(), first.end());
        // Set on the menu's own copy, since `first` is const and its items are copied in.
        menu.front().enabled = lessonsOffered;
    }
    return menu;
}

std::string menuItemLine(std::string_view id, const PictureMenuState& state)
{
    if (id.starts_with(kShowPrefix)) {
        const std::string_view name = id.substr(kShowPrefix.size());
        if (const auto choice = overlayChoiceNamed(name)) {
            // The line asks for the opposite of the given state, which must therefore be the
            // current one: "show.caustic" gives "show caustic off" while the caustic is shown.
            return "show " + std::string(name) + (state.shown[*choice] ? " off" : " on");
        }
    }
    if (id.starts_with(kLanguagePrefix)) {
        const std::string_view code = id.substr(kLanguagePrefix.size());
        // An unknown code falls through to the empty line, so no script line names a language the
        // program lacks.
        if (res::languageOfCode(code)) {
            return "lang " + std::string(code);
        }
    }
    return {};
}

} // namespace vodogled
