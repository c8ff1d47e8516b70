#pragma once

#include "res/catalogue_table.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vodogled::res {

/// A language of the compiled-in catalogues, by its place in them: 0 is
/// Slovene, the program's own language, then one a catalogue file.
using Language = int;
inline constexpr Language kSlovene = 0;

/// The program's one language of the moment, which every face shows; the
/// program starts in Slovene.
[[nodiscard]] Language currentLanguage() noexcept;
void setCurrentLanguage(Language language) noexcept;

/// The language of a code ("sl", "en"), if the program has it.
[[nodiscard]] std::optional<Language> languageOfCode(std::string_view code) noexcept;
[[nodiscard]] std::string_view languageCode(Language language) noexcept;
[[nodiscard]] int languageCount() noexcept;
/// The language after the current one, Slovene again after the last: the
/// one the title screen's language button turns to.
[[nodiscard]] Language nextLanguage() noexcept;
/// The language's name in itself ("Slovensko", "English").
[[nodiscard]] std::string_view languageName(Language language) noexcept;

/// The Slovene text in the language; the Slovene itself where the language's
/// catalogue has no text for it, or where the text is not in the template.
[[nodiscard]] std::string_view translate(Language language, std::string_view context,
                                         std::string_view slovene) noexcept;

/// The same over another table of the same shape, such as the tests' own.
[[nodiscard]] std::string_view translateIn(const catalogue::CatalogueTable& table,
                                           Language language, std::string_view context,
                                           std::string_view slovene) noexcept;

/// The Slovene text in the current language.
[[nodiscard]] inline std::string_view tr(std::string_view slovene) noexcept
{
    return translate(currentLanguage(), {}, slovene);
}
[[nodiscard]] inline std::string_view trIn(std::string_view context,
                                           std::string_view slovene) noexcept
{
    return translate(currentLanguage(), context, slovene);
}

/// The Slovene template entry (with no context) whose text in `language` is
/// `shown`, if there is one: what a caption says in Slovene.
[[nodiscard]] std::optional<std::string_view> sloveneOf(Language language,
                                                        std::string_view shown) noexcept;

} // namespace vodogled::res
