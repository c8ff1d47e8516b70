#include "res/accessible_words.h"

#include "res/language.h"
#include "res/placeholders.h"

#include <algorithm>
#include <array>
#include <string>

namespace vodogled::res {

namespace {

/// A control's words: a fixed name, or the caption where the name is empty
/// (a toggle names the state in force).
struct WordsEntry {
    std::string_view control;
    std::string_view name;
    std::string_view description;
};

constexpr std::array<WordsEntry, 25> kWords{{
    {"Button1", "", "Nariše ozadje s točko P; nato vsaka tipka nariše naslednji par žarkov."},
    {"Button2", "", "Vklopi ali izklopi risanje žarkov; napis pove, kaj velja."},
    {"Button3", "", "Konča program."},
    {"Button4", "", "Nariše slike vseh točk na dnu ali na stropu, kot jih vidi opazovalec v T."},
    {"Button5", "", "Preklopi pogled med zrakom in vodo in nariše novo ozadje."},
    {"Button6", "", "Preklopi korak vpadnega kota od para do para med 1° in 5°."},
    {"Button7", "", "Izbere naslednji začetni kot žarkov."},
    {"Button8", "črni krožci točk",
     "Prikaže ali skrije črne krožce točk pri naslednji sliki dna ali stropa."},
    {"Button10", "", "Odpre ali zapre razlago skice."},
    {"Button11", "prejšnja skica", "Naslednji klik na gumb Razlage odpre razlago prejšnje skice."},
    {"Button12", "", "Zapusti naslovno stran in pokaže prvo skico."},
    // Named by its caption, the next language's name in that language.
    {"LanguageButton", "", "Zamenja jezik programa."},
    {"UpDown1", "kot med žarkoma iz P", "Kot med žarkoma para v stopinjah, od 1 do 95."},
    {"UpDown2", "navpični premik P/T",
     "Navpična lega vse skice v slikovnih točkah: večja vrednost jo premakne niže."},
    {"UpDown3", "razdalja T - gladina", "Razdalja opazovalca T od gladine v slikovnih točkah."},
    {"UpDown4", "razdalja gladina - P",
     "Razdalja točke P od gladine v slikovnih točkah, po 10 na klik."},
    {"UpDown5", "vodoravni premik P/T",
     "Vodoravna lega točke P ali opazovalca T v slikovnih točkah, po 100 na klik."},
    {"Memo1", "Razlaga skice 1, naslov", ""},
    {"Memo2", "Razlaga skice 1, besedilo", ""},
    {"Memo3", "Razlaga skice 2, naslov", ""},
    {"Memo4", "Razlaga skice 2, besedilo", ""},
    {"Memo5", "Razlaga skice 3, naslov", ""},
    {"Memo6", "Razlaga skice 3, besedilo", ""},
    {"Memo7", "Razlaga skice 4, naslov", ""},
    {"Memo8", "Razlaga skice 4, besedilo", ""},
}};

/// Abbreviations of the captions, and the words read for them.
struct Spoken {
    std::string_view shown;
    std::string_view read;
};
// The equals sign belongs to the abbreviation and its reading ends in a space, so "zač.kot=45°"
// becomes "začetni kot 45°".
constexpr std::array<Spoken, 3> kSpoken{{
    {"zač.kot=", "začetni kot "},
    {"iz zraka", "pogled iz zraka"},
    {"iz vode", "pogled iz vode"},
}};

std::string readInFull(std::string_view caption)
{
    std::string text(caption);
    for (const Spoken& words : kSpoken) {
        // The abbreviation is searched for in the current language, so the caption must be in that
        // language too.
        const std::string_view shown = spoken(words.shown);
        if (const size_t at = text.find(shown); at != std::string::npos) {
            // Each abbreviation is looked for once, so the "iz zraka" inside the new "pogled iz
            // zraka" is not expanded again.
            text.replace(at, shown.size(), spoken(words.read));
        }
    }
    return text;
}

// Null means that the control has no entry; otherwise the pointer leads into the constant table
// and stays valid.
const WordsEntry* entryOf(std::string_view control) noexcept
{
    const auto it = std::find_if(kWords.begin(), kWords.end(),
                                 [&](const WordsEntry& e) { return e.control == control; });
    return it == kWords.end() ? nullptr : &*it;
}

/// The names of an up-down's two arrows, each a whole phrase of the
/// catalogue, so that another language words it whole (after the Slovene
/// verb "razdalja" turns "razdaljo").
struct ArrowEntry {
    std::string_view control;
    std::string_view up;
    std::string_view down;
};

constexpr std::array<ArrowEntry, 5> kArrows{{
    {"UpDown1", "Povečaj kot med žarkoma iz P", "Zmanjšaj kot med žarkoma iz P"},
    {"UpDown2", "Povečaj navpični premik P/T", "Zmanjšaj navpični premik P/T"},
    {"UpDown3", "Povečaj razdaljo T - gladina", "Zmanjšaj razdaljo T - gladina"},
    {"UpDown4", "Povečaj razdaljo gladina - P", "Zmanjšaj razdaljo gladina - P"},
    {"UpDown5", "Desno", "Levo"},
}};

constexpr std::array<std::string_view, 4> kSketches{{
    "Skica 1: slika točke P na dnu, pogled iz zraka.",
    "Skica 2: slika dna, točk na dnu, kot jih vidi opazovalec T iz zraka.",
    "Skica 3: slika točke P na stropu, pogled iz vode.",
    "Skica 4: slika stropa, točk na stropu, kot jih vidi opazovalec T iz vode.",
}};

} // namespace

// Where the catalogue has no text, the view returned is the argument itself, so a caller must not
// keep the result of passing a temporary string.
std::string_view spoken(std::string_view slovene) noexcept
{
    return trIn("spoken", slovene);
}

std::string spokenWith(std::string_view slovene, std::string_view value)
{
    return filledIn(spoken(slovene), {value});
}

AccessibleWords accessibleWords(std::string_view control, std::string_view caption)
{
    const WordsEntry* entry = entryOf(control);
    if (entry == nullptr) {
        return {readInFull(caption), {}};
    }
    // A fixed name wins over the caption, which is then ignored: Button11 is read as "prejšnja
    // skica", not as "<".
    if (!entry->name.empty()) {
        return {std::string(spoken(entry->name)), std::string(spoken(entry->description))};
    }
    // The name holds the caption as shown, so that one who names what he
    // sees (speech input) finds the control; where the caption is an
    // abbreviation, its reading in full opens the description.
    std::string full = readInFull(caption);
    // "iz zraka" is contained in "pogled iz zraka", so the full reading becomes the name.
    // "zač.kot=48°" is not contained in "začetni kot 48°", so it stays the name and the reading
    // goes before the description. An empty caption counts as contained.
    if (full.find(caption) != std::string::npos) {
        return {std::move(full), std::string(spoken(entry->description))};
    }
    return {std::string(caption), full + ". " + std::string(spoken(entry->description))};
}

ArrowNames arrowNames(std::string_view upDown)
{
    const auto it = std::find_if(kArrows.begin(), kArrows.end(),
                                 [&](const ArrowEntry& e) { return e.control == upDown; });
    if (it == kArrows.end()) {
        return {};
    }
    return {std::string(spoken(it->up)), std::string(spoken(it->down))};
}

std::string_view sketchWords(int sketch) noexcept
{
    // The range test comes first because sketches count from 1 and the array from 0; any other
    // number gives an empty view.
    return sketch >= 1 && sketch <= 4 ? spoken(kSketches[static_cast<size_t>(sketch - 1)])
                                      : std::string_view{};
}

} // namespace vodogled::res
