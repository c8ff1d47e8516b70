#pragma once

#include <span>
#include <string_view>

namespace vodogled::res::catalogue {

/// One text of the template: the Slovene the program shows, with the
/// context that tells apart two uses of the same words (empty for most).
struct CatalogueEntry {
    std::string_view context;
    std::string_view source;
};

/// The catalogues as compiled in: the language codes ("sl" first, then one a
/// catalogue file), the template's entries, and for every language but
/// Slovene its texts in the entries' order, empty where the catalogue has
/// none.
struct CatalogueTable {
    std::span<const std::string_view> codes;
    std::span<const CatalogueEntry> entries;
    std::span<const std::string_view* const> columns;
};

/// The program's catalogues, written at build time from src/res/lang.
const CatalogueTable& table() noexcept;

} // namespace vodogled::res::catalogue
