#pragma once

#include <string>
#include <string_view>

namespace vodogled::res {

// The words that a screen reader speaks: the controls' accessible names and
// descriptions and the picture told in words, for the desktop and the page
// alike. They are kept in this one table, apart from the captions the
// program shows, so that a catalogue of another language can take them over
// whole.

/// What a screen reader says of one control: its name (a caption read in
/// full) and what it does.
struct AccessibleWords {
    std::string name;
    std::string description;
};

/// The words of a button, a memo or an up-down, by the control's name and
/// its caption now (a toggle's caption names the state in force). A name
/// always holds the caption as shown; an abbreviated caption is read in
/// full at the start of the description ("zač.kot=48°": "začetni kot 48°").
[[nodiscard]] AccessibleWords accessibleWords(std::string_view control,
                                              std::string_view caption = {});

/// The names of an up-down's two arrows: "Povečaj …" and "Zmanjšaj …", and
/// for the horizontal one "Desno" and "Levo".
struct ArrowNames {
    std::string up;
    std::string down;
};
[[nodiscard]] ArrowNames arrowNames(std::string_view upDown);

/// A spoken word or sentence, by its Slovene, in the current language: the
/// catalogue keeps them under their own context, apart from the captions.
[[nodiscard]] std::string_view spoken(std::string_view slovene) noexcept;
/// A spoken sentence with its one placeholder "%1" filled.
[[nodiscard]] std::string spokenWith(std::string_view slovene, std::string_view value);

// The picture as an accessible image.
inline constexpr std::string_view kPictureName = "Slika";
// The page's landmarks and regions.
inline constexpr std::string_view kControlsStripName = "Nastavitve in gumbi";
inline constexpr std::string_view kDescriptionRegionName = "Opis slike";

// The picture in words; see describePicture. Each is a whole sentence or
// a part of one, shown through spoken().
inline constexpr std::string_view kTitleScreen =
    "Naslovna stran: štiri skice iz geometrijske optike. Gumb Začetek odpre prvo skico.";
/// By the sketch shown, 1 … 4.
[[nodiscard]] std::string_view sketchWords(int sketch) noexcept;
inline constexpr std::string_view kOpeningPicture =
    "Uvodna slika: mejna žarka popolnega odboja iz točke P.";
inline constexpr std::string_view kQuestion = "Vprašanje: ";
inline constexpr std::string_view kSettings = "Nastavitve: ";
inline constexpr std::string_view kPairAngle = "kot med žarkoma ";
inline constexpr std::string_view kAngleStep = "korak ";
inline constexpr std::string_view kStartAngle = "začetni kot ";
inline constexpr std::string_view kVertShift = "navpični premik P/T ";
inline constexpr std::string_view kTToSurface = "razdalja T - gladina ";
inline constexpr std::string_view kSurfaceToP = "razdalja gladina - P ";
inline constexpr std::string_view kHorShift = "vodoravni premik P/T ";
inline constexpr std::string_view kWithRays = "z žarki";
inline constexpr std::string_view kWithoutRays = "brez žarkov";
inline constexpr std::string_view kObjectDotsShown = "s črnimi krožci točk";
inline constexpr std::string_view kObjectDotsHidden = "brez črnih krožcev točk";
inline constexpr std::string_view kPairsDrawn = "Parov žarkov na sliki: ";
inline constexpr std::string_view kLastImage = "Zadnja slika, rdeči krožec: ";
inline constexpr std::string_view kBelowSurface = " pod gladino";
inline constexpr std::string_view kAboveSurface = " nad gladino";
inline constexpr std::string_view kRightOf = " desno od ";
inline constexpr std::string_view kLeftOf = " levo od ";
inline constexpr std::string_view kOnTheVerticalOf = "na navpičnici skozi ";
inline constexpr std::string_view kAboveThePicture = ", nad zgornjim robom slike";
/// By the number of the sketch explained.
inline constexpr std::string_view kExplanationOpen = "Odprta je razlaga skice %1.";
/// The decimal separator of the degrees told.
inline constexpr std::string_view kDecimalSeparator = ",";

// What the choices shown beside the sketch add to the picture's words.
inline constexpr std::string_view kSagittalShown = "Slika za dve očesi, modri obroček: ";
inline constexpr std::string_view kSagittalNone =
    "Za dve očesi zadnji par nima slike: njegov srednji žarek se popolnoma odbije.";
inline constexpr std::string_view kDashedShown = "Podaljški lomljenih žarkov do slike so črtkani.";
inline constexpr std::string_view kCausticShown =
    "Vijoličasta črta je kavstika: na njej ležijo slike vseh žarkov iz P.";
inline constexpr std::string_view kCriticalShown =
    "Zeleni črti kažeta žarka pod mejnim kotom 48,6°.";
inline constexpr std::string_view kCriticalWindow =
    "Zeleni črti kažeta stožec, v katerem T vidi ves zrak: mejni kot 48,6°.";
inline constexpr std::string_view kReadoutShown = "Številke zadnjega para so v okvirju na sliki.";

// What a screen reader is told after an action, beyond the focus it follows:
// what is now on the screen and what the keys do there, a pair's news, a
// setting's value. See announceAction. Each is a whole sentence or a part of
// one, shown through spoken().
inline constexpr std::string_view kTitleKeys =
    "Tab izbere gumb, preslednica ga pritisne. Jezik / Language je v meniju slike: tipka Meni "
    "ali Shift+F10.";
inline constexpr std::string_view kNewPicture = "Nova slika, še brez parov žarkov.";
inline constexpr std::string_view kFocusOnPicture = "Fokus je na sliki.";
inline constexpr std::string_view kKeyTraces = "Tipka N nariše naslednji par žarkov.";
inline constexpr std::string_view kKeyDescribes = "F2 opiše sliko.";
inline constexpr std::string_view kKeyTabs = "Tab izbere gumbe in nastavitve.";
inline constexpr std::string_view kPanelKeys = "Tab doseže besedilo razlage, puščice ga pomikajo.";
inline constexpr std::string_view kExplanationClosed = "Razlaga je zaprta.";
/// By the number of the sketch the next "Razlage" explains.
inline constexpr std::string_view kExplanationNext = "Gumb Razlage odpre razlago skice %1.";
/// By the number of pairs drawn since the picture began; the image's place
/// follows.
inline constexpr std::string_view kPairNews = "Par %1: slika ";
inline constexpr std::string_view kNothingNew = "Nič novega ni narisano.";
inline constexpr std::string_view kProgramEnded = "Program je končan.";

// A lesson's strip: its name, the step told (%1 the step, %2 of how many),
// what each button does and its keys, and what "Naprej" says as it drops
// the pupil's own actions.
inline constexpr std::string_view kLessonStripName = "Lekcija";
inline constexpr std::string_view kLessonStep = "Korak %1 od %2";
inline constexpr std::string_view kLessonBackSpoken =
    "Lekcija znova od začetka do prejšnjega koraka. Tipki Ctrl+Page Up ali Alt+Page Up.";
inline constexpr std::string_view kLessonNextSpoken =
    "Naslednji korak lekcije. Tipki Ctrl+Page Down ali Alt+Page Down.";
inline constexpr std::string_view kLessonEndSpoken =
    "Konča lekcijo, slika ostane. Tipki Ctrl+End ali Alt+End.";
inline constexpr std::string_view kLessonDropped = "Tvoja dejanja so izpuščena.";
inline constexpr std::string_view kLessonEnded = "Lekcija je končana.";

// The strip while a lesson is recorded: its name, the steps recorded told
// (%1 how many), and what is told once the lesson is saved.
inline constexpr std::string_view kRecordingStripName = "Zapis lekcije";
inline constexpr std::string_view kRecordingSteps = "Zapisani koraki: %1";
inline constexpr std::string_view kRecordingSaved = "Lekcija je shranjena.";

} // namespace vodogled::res
