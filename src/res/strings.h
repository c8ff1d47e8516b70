#pragma once

#include <string_view>

namespace vodogled::res {

// The program's own words, apart from the code. Every text is UTF-8 and
// within what Windows code page 1250 can hold.

inline constexpr std::string_view kWindowCaption = "VODOGLED";

// Captions that the handlers write; the design captions of the controls are
// in the form's design table.
inline constexpr std::string_view kRaysOn = "z žarki";
inline constexpr std::string_view kRaysOff = "brez žarkov";
inline constexpr std::string_view kViewFromAir = "iz zraka";
inline constexpr std::string_view kViewFromWater = "iz vode";
inline constexpr std::string_view kSweepBottom = "Slika dna";
inline constexpr std::string_view kSweepCeiling = "Slika stropa";
inline constexpr std::string_view kStepDense = "gosteje";
inline constexpr std::string_view kStepSparse = "redkeje";
inline constexpr std::string_view kStartAngle45 = "zač.kot=45°";
inline constexpr std::string_view kStartAngle48 = "zač.kot=48°";
inline constexpr std::string_view kStartAngle85 = "zač.kot=85°";
inline constexpr std::string_view kDegree = "°";

// Words drawn on the picture.
inline constexpr std::string_view kAir = "ZRAK";
inline constexpr std::string_view kSurface = "GLADINA";
inline constexpr std::string_view kWater = "VODA";
inline constexpr std::string_view kBottom = "DNO";
inline constexpr std::string_view kCeiling = "STROP";
inline constexpr std::string_view kPointP = "P";
inline constexpr std::string_view kEyeT = "T";
inline constexpr std::string_view kPressN = "PRITISKAJ TIPKO N!";

// The picture's right-click menu, its file dialog and its one message.
inline constexpr std::string_view kMenuSave = "Shrani sliko …";
inline constexpr std::string_view kMenuSaveCropped = "Shrani obrezano";
inline constexpr std::string_view kMenuCopy = "Kopiraj sliko";
inline constexpr std::string_view kMenuPrint = "Natisni …";
inline constexpr std::string_view kMenuFitToScreen = "Prilagodi zaslonu";
inline constexpr std::string_view kMenuActualSize = "Dejanska velikost";
// Has a screen reader speak the picture's words whole, as F2 does.
inline constexpr std::string_view kMenuDescribe = "Opiši sliko";
inline constexpr std::string_view kSaveTitle = "Shrani sliko";
inline constexpr std::string_view kTypePng1 = "PNG, 1× (*.png)";
inline constexpr std::string_view kTypePng2 = "PNG, 2× (*.png)";
inline constexpr std::string_view kTypePng4 = "PNG, 4× (*.png)";
inline constexpr std::string_view kTypeSvg = "SVG (*.svg)";
inline constexpr std::string_view kPictureFileStem = "vodogled-skica-";
inline constexpr std::string_view kSaveFailedTitle = "Slika ni shranjena";
// %1 the file's name, %2 the reason.
inline constexpr std::string_view kSaveFailed = "Slike ni bilo mogoče shraniti v »%1«: %2.";
inline constexpr std::string_view kNoFolder = "mapa ne obstaja";
inline constexpr std::string_view kNoPermission = "ni dovoljenja za pisanje";
inline constexpr std::string_view kDiskFull = "na disku ni dovolj prostora";
inline constexpr std::string_view kNotAFile = "to ni navadna datoteka";
inline constexpr std::string_view kSharedLink =
    "simbolna povezava v skupni mapi pripada drugemu uporabniku";
inline constexpr std::string_view kNotEncoded = "slike ni bilo mogoče zapisati kot PNG";
inline constexpr std::string_view kNotEncodedPdf = "slike ni bilo mogoče zapisati kot PDF";
// The question before a file is replaced; %1 the file's name.
inline constexpr std::string_view kReplaceTitle = "Datoteka že obstaja";
inline constexpr std::string_view kReplaceQuestion =
    "Datoteka »%1« že obstaja. Jo želite zamenjati?";
inline constexpr std::string_view kReplaceYes = "&Zamenjaj";
inline constexpr std::string_view kReplaceNo = "&Prekliči";
// The menu's choice of language, in both languages so that anyone finds it.
inline constexpr std::string_view kMenuLanguage = "Jezik / Language";

// The page's own words, once the program has ended and when a copy fails.
inline constexpr std::string_view kPageEnded = "Program je končan.";
inline constexpr std::string_view kPageAgain = "Začni znova";
// A change of language where the picture's oldest words are only pixels.
inline constexpr std::string_view kAfreshQuestion =
    "Najstarejših besed na sliki ni več mogoče prevesti, ostale so le točke. Naj skico "
    "začnem znova?";
inline constexpr std::string_view kAfreshYes = "Začni znova";
inline constexpr std::string_view kAfreshNo = "Pusti tako";
inline constexpr std::string_view kPageCopyFailed = "Slike ni bilo mogoče kopirati: ";
// Above a design too small on a phone held upright.
inline constexpr std::string_view kPageTurn = "Za večjo sliko obrni napravo.";

// What a teacher may show beside the sketches: the picture menu's group and
// its items, and the lines of the box of the last pair's numbers (%1, %2, %3
// its numbers).
inline constexpr std::string_view kMenuShow = "Pokaži";
inline constexpr std::string_view kShowSagittal = "Slika za dve očesi";
inline constexpr std::string_view kShowDashed = "Podaljški črtkano";
inline constexpr std::string_view kShowCaustic = "Kavstika";
inline constexpr std::string_view kShowCritical = "Mejni kot";
inline constexpr std::string_view kShowReadout = "Številke zadnjega para";
inline constexpr std::string_view kReadoutAngles = "žarka pri P: %1 in %2";
inline constexpr std::string_view kReadoutRefracted = "po lomu: %1 in %2";
inline constexpr std::string_view kReadoutImage = "slika: %1, %2";
inline constexpr std::string_view kReadoutBelow = "%1 pod gladino";
inline constexpr std::string_view kReadoutAbove = "%1 nad gladino";
inline constexpr std::string_view kReadoutRight = "%1 desno";
inline constexpr std::string_view kReadoutLeft = "%1 levo";
inline constexpr std::string_view kReadoutOnVertical = "na navpičnici";
inline constexpr std::string_view kReadoutDepthRatio = "globina/h: %1/%2 = %3";
inline constexpr std::string_view kReadoutHeightRatio = "višina/h: %1/%2 = %3";
inline constexpr std::string_view kReadoutStraightDown = "pogled navpično navzdol: %1";
inline constexpr std::string_view kReadoutStraightUp = "pogled navpično navzgor: %1";
inline constexpr std::string_view kReadoutTwoEyes = "za dve očesi: %1/%2 = %3";
inline constexpr std::string_view kReadoutTwoEyesNone = "za dve očesi: ni slike";

// A lesson's strip: its buttons, and what it says under the note once the
// pupil has acted while a step is shown.
inline constexpr std::string_view kLessonBack = "Nazaj";
inline constexpr std::string_view kLessonNext = "Naprej";
inline constexpr std::string_view kLessonEnd = "Končaj lekcijo";
inline constexpr std::string_view kLessonOwnActions =
    "Naprej izpusti tvoja dejanja in lekcijo spet odigra do tega koraka.";
// The picture's menu of the explanations' experiments, by sketch; %1 its
// number.
inline constexpr std::string_view kMenuExperiments = "Poskusi";
inline constexpr std::string_view kMenuSketch = "%1. skica";
// The picture's menu, first while an explanation panel is shown: that
// panel's experiments, each played as a lesson.
inline constexpr std::string_view kMenuShowMe = "Pokaži mi";
// Opening a lesson file: the menu's item, the dialog's title and its type,
// and the message where the lesson cannot be read; %1 the file's name.
inline constexpr std::string_view kMenuOpenLesson = "Odpri lekcijo …";
inline constexpr std::string_view kOpenLessonTitle = "Odpri lekcijo";
inline constexpr std::string_view kLessonFileType = "Lekcije (*.vodogled)";
inline constexpr std::string_view kLessonNotOpenedTitle = "Lekcija ni odprta";
inline constexpr std::string_view kLessonNotOpened = "Lekcije »%1« ni bilo mogoče odpreti.";
// The page's: a lesson in its address that cannot be read, and the button
// that closes its message.
inline constexpr std::string_view kLessonLinkNotOpened =
    "Lekcije iz povezave ni bilo mogoče odpreti.";
inline constexpr std::string_view kMessageOk = "V redu";
// The page's link to the lesson open: the menu's item, and what its message
// says: the link or the end of it (the fragment) copied, or not, where a page
// that is not served should have it added, a link too long (%1 its
// characters) with the file offered instead, and the name a lesson file is
// given (".vodogled" after it).
inline constexpr std::string_view kMenuCopyLessonLink = "Kopiraj povezavo do lekcije";
inline constexpr std::string_view kLessonLinkTitle = "Povezava do lekcije";
inline constexpr std::string_view kLessonLinkCopied = "Povezava do lekcije je v odložišču.";
inline constexpr std::string_view kLessonLinkEndCopied =
    "Konec povezave do lekcije je v odložišču.";
inline constexpr std::string_view kLessonLinkNotCopied =
    "Brskalnik ni dovolil kopiranja v odložišče: povezavo spodaj kopiraj sam.";
inline constexpr std::string_view kLessonLinkAddTo =
    "Ta stran ni odprta s spleta: zapisano spodaj dodaj naslovu, kjer šola hrani stran.";
inline constexpr std::string_view kLessonLinkTooLong =
    "Povezava do lekcije bi bila predolga za naslov v brskalniku (znakov: %1, največ 32 000). "
    "Pošlji raje datoteko lekcije.";
inline constexpr std::string_view kLessonSaveFile = "Shrani datoteko";
inline constexpr std::string_view kLessonFileName = "lekcija";
// Recording a lesson: the menu's items (the second while recording), the
// save dialog's title, the first line of a recorded lesson, the strip's
// text while recording and once full, and the message where the lesson
// cannot be saved; %1 the file's name, %2 why.
inline constexpr std::string_view kMenuRecordLesson = "Zapiši lekcijo …";
inline constexpr std::string_view kMenuSaveLesson = "Shrani lekcijo …";
inline constexpr std::string_view kSaveLessonTitle = "Shrani lekcijo";
inline constexpr std::string_view kRecordedLessonHeader =
    "Lekcija, zapisana v programu Vodogled. Naslov vpiši za title, opombo koraka pa za note pred "
    "njegovo vrstico step (angleško: title.en, note.en).";
inline constexpr std::string_view kRecordingText =
    "Zapisujem lekcijo: vsak klik gumba konča korak. Ko končaš, jo shrani z »Shrani lekcijo …« v "
    "meniju slike.";
inline constexpr std::string_view kRecordingFull =
    "Lekcija je polna (100 000 dejanj ali 1 MiB): kar narediš zdaj, ni več zapisano. Shrani jo z "
    "»Shrani lekcijo …« v meniju slike.";
inline constexpr std::string_view kLessonSaveFailed = "Lekcije ni bilo mogoče shraniti v »%1«: %2.";
// The question before the program ends or another lesson opens while a
// recording holds what is not saved yet, and its answers but Cancel.
inline constexpr std::string_view kRecordingUnsavedQuestion =
    "Zapisana lekcija še ni shranjena. Jo shranim?";
inline constexpr std::string_view kRecordingUnsavedSave = "Shrani";
inline constexpr std::string_view kRecordingUnsavedDrop = "Zavrzi";
// Its Cancel, where the face has no Cancel of its own (the page).
inline constexpr std::string_view kRecordingUnsavedCancel = "Prekliči";

} // namespace vodogled::res
