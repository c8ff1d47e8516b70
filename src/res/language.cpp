/*
 * Keeps the program's current language and finds texts in the compiled-in catalogues. A text is
 * found by its context and its exact Slovene wording, and a failed search falls back to that
 * wording, so translation never reports an error. sloveneOf searches the other way, from a shown
 * text back to its Slovene source.
 */
#include "res/language.h"

namespace vodogled::res {

namespace {

// One program runs in one language at a time, whichever face shows it.
Language current = kSlovene;

// The template's entry that names the language in itself.
constexpr std::string_view kLanguageNameContext = "language name";
constexpr std::string_view kSloveneName = "Slovensko";

const catalogue::CatalogueTable& table() noexcept
{
    return catalogue::table();
}

bool valid(Language language) noexcept
{
    return language >= 0 && language < languageCount();
}

} // namespace

Language currentLanguage() noexcept
{
    return current;
}

void setCurrentLanguage(Language language) noexcept
{
    // An unknown language selects Slovene instead of keeping the previous one, so current stays a
    // valid index, on which nextLanguage relies.
    current = valid(language) ? language : kSlovene;
}

std::optional<Language> languageOfCode(std::string_view code) noexcept
{
    for (std::size_t n = 0; n < table().codes.size(); ++n) {
        if (table().codes[n] == code) {
            return static_cast<Language>(n);
        }
    }
    return std::nullopt;
}

std::string_view languageCode(Language language) noexcept
{
    return valid(language) ? table().codes[static_cast<std::size_t>(language)]
                           : std::string_view("sl");
}

int languageCount() noexcept
{
    return static_cast<int>(table().codes.size());
}

Language nextLanguage() noexcept
{
    // With two codes the order is 0, 1, 0. The table must hold at least one code, or this divides
    // by zero.
    return (current + 1) % languageCount();
}

std::string_view languageName(Language language) noexcept
{
    return translate(language, kLanguageNameContext, kSloveneName);
}

std::string_view translate(Language language, std::string_view context,
                           std::string_view slovene) noexcept
{
    return translateIn(table(), language, context, slovene);
}

std::string_view translateIn(const catalogue::CatalogueTable& table, Language language,
                             std::string_view context, std::string_view slovene) noexcept
{
    // Slovene and negative numbers leave here, before the language is used as an index.
    if (language <= kSlovene || static_cast<std::size_t>(language) >= table.codes.size()) {
        return slovene;
    }
    const auto entries = table.entries;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        if (entries[n].source == slovene && entries[n].context == context) {
            // The language indexes columns directly, so the table needs a place for Slovene at 0
            // although it is never read.
            const std::string_view text = table.columns[static_cast<std::size_t>(language)][n];
            return text.empty() ? slovene : text;
        }
    }
    return slovene;
}

std::optional<std::string_view> sloveneOf(Language language, std::string_view shown) noexcept
{
    if (!valid(language)) {
        return std::nullopt;
    }
    const auto entries = table().entries;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        // An untranslated entry matches by its Slovene wording; where two entries share a
        // translation, the first one wins.
        if (entries[n].context.empty() && translate(language, {}, entries[n].source) == shown) {
            return entries[n].source;
        }
    }
    return std::nullopt;
}

} // namespace vodogled::res
