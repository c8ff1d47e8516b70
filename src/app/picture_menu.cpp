#include "app/picture_menu.h"

#include "res/language.h"
#include "res/strings.h"

namespace vodogled {

namespace {

constexpr std::string_view kLanguagePrefix = "lang.";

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

} // namespace

Menu pictureMenu(const PictureMenuState& state)
{
    return {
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
        menuSubmenu("language", word(res::kMenuLanguage), languages()),
    };
}

std::string menuItemLine(std::string_view id)
{
    if (id.starts_with(kLanguagePrefix)) {
        const std::string_view code = id.substr(kLanguagePrefix.size());
        if (res::languageOfCode(code)) {
            return "lang " + std::string(code);
        }
    }
    return {};
}

} // namespace vodogled
