/*
 * Holds the main window's design as constant tables, one for each kind of control, and hands out
 * single entries by the control's name. The design getters share one search and throw
 * std::out_of_range for an unknown name, while the two name tests answer false. Entries are
 * returned by reference into the tables, so they stay valid and are shared by all callers. The
 * names are keys for other tables too, such as the focus orders and the value labels, so a control
 * must be renamed in all of them together.
 */
#include "res/form_design.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace vodogled::res {

namespace {

// The fields are the height in pixels, whether the font is bold, and the text colour.
constexpr FontSpec kPx13{13, false, clWindowText};
constexpr FontSpec kPx16{16, false, clWindowText};
constexpr FontSpec kPx16Bold{16, true, clWindowText};
// Text meets a contrast of 4.5 : 1 with what lies under it: the title's red
// question is a darker red on the window's face (7 : 1, where pure red
// gives 2.6 : 1), the heading of sketch 1 white on the desktop blue (5.3 : 1
// where black gives 3.9 : 1).
constexpr FontSpec kPx19Red{19, false, clMaroon};
constexpr FontSpec kPx16BoldWhite{16, true, clWhite};
constexpr FontSpec kPx19Blue{19, false, clBlue};

// Labels size themselves to their caption; the widths and heights here are
// those of the design captions.
const std::array<ControlDesignEntry, 24> kLabels{{
    {"Label1",
     {104, 72, 626, 20, "KJE OPAZOVALCI, KI SO  NAD GLADINO, VIDIJO SLIKO (rdeči krožec) TOČKE P ?",
      kPx16, true}},
    {"Label2", {560, 8, 16, 20, "1°", kPx16, true}},
    {"Label3", {616, 8, 137, 16, "- kot med žarkoma iz P ", kPx13, true}},
    {"Label4", {224, 48, 70, 13, "Vert.prem. P/T", kWindowFont, true}},
    {"Label5", {112, 48, 36, 13, "T -glad.", kWindowFont, false}},
    {"Label6", {376, 48, 39, 13, "glad. - P", kWindowFont, true}},
    {"Label7", {496, 49, 68, 13, "Hor.prem. P/T", kWindowFont, true}},
    {"Label8", {176, 48, 18, 13, "150", kWindowFont, true}},
    {"Label9", {64, 48, 12, 13, "50", kWindowFont, false}},
    {"Label10", {323, 48, 18, 13, "200", kWindowFont, true}},
    {"Label11", {440, 48, 18, 13, "400", kWindowFont, true}},
    {"Label12",
     {88, 72, 595, 20, "KJE OPAZOVALEC IZ T VIDI SLIKE (rdeči krožci)  TOČK NA DNU (črni krožci) ?",
      kPx16, false}},
    {"Label13", {24, 408, 161, 20, "PRITISKAJ TIPKO N !", kPx16, true}},
    {"Label14", {120, 160, 133, 20, "TAVRIN  OLEDAR", kPx16, true}},
    {"Label15", {272, 216, 438, 24, "KAKO IZ ZRAKA VIDIMO PREDMETE POD VODO -", kPx19Red, true}},
    {"Label16",
     {240, 248, 444, 24, "in - KAKO IZ VODE VIDIMO PREDMETE V ZRAKU ?", kPx19Blue, true}},
    {"Label17", {344, 312, 237, 20, "Štiri skice iz geometrijske optike", kPx16, true}},
    {"Label18", {344, 480, 231, 20, "Za pojasnila: klik na  [Razlage] !", kPx16, true}},
    {"Label19",
     {88, 72, 623, 20, "KJE OPAZOVALCI, KI SO POD GLADINO, VIDIJO SLIKO (rdeči krožec) TOČKE P ?",
      kPx16, false}},
    {"Label20",
     {56, 72, 688, 20,
      "KJE OPAZOVALEC IZ TOČKE T VIDI SLIKE (rdeči krožci) TOČK NA STROPU (črni krožci) ? ", kPx16,
      false}},
    {"Label21",
     {352, 344, 279, 16, "1. [Slika točke P] na dnu - pri pogledu [iz zraka].", kPx13, true}},
    {"Label22",
     {352, 368, 288, 16, "2. [Slika dna], točk na dnu - pri pogledu [iz zraka].", kPx13, true}},
    {"Label23",
     {352, 392, 292, 16, "3. [Slika točke P] na stropu - pri pogledu [iz vode].", kPx13, true}},
    {"Label24",
     {352, 416, 319, 16, "4. [Slika  stropa], točk na stropu - pri pogledu [iz vode].", kPx13,
      true}},
}};

// Each design gives left, top, width, height, caption, font and whether the control is visible at
// first. The top row advances by 88 pixels, a width of 75 and a gap of 13. There is no Button9, so
// a button's number is not its index. Button8 spans 712 to 737 and lies wholly within Button10,
// 688 to 763.
const std::array<ControlDesignEntry, 11> kButtons{{
    {"Button1", {112, 8, 75, 25, "Slika točke P", kWindowFont, true}},
    {"Button2", {376, 8, 75, 25, "z žarki", kWindowFont, true}},
    {"Button3", {24, 8, 75, 25, "Konec", kWindowFont, true}},
    {"Button4", {200, 8, 75, 25, "Slika dna", kWindowFont, true}},
    {"Button5", {288, 8, 75, 25, "iz zraka", kWindowFont, true}},
    {"Button6", {464, 8, 75, 25, "gosteje", kWindowFont, true}},
    {"Button7", {592, 40, 81, 25, "zač.kot=48,6°", kWindowFont, true}},
    {"Button8", {712, 40, 25, 25, "o", kWindowFont, false}},
    {"Button10", {688, 40, 75, 25, "Razlage", kPx16Bold, true}},
    {"Button11", {768, 40, 9, 25, "<", kWindowFont, true}},
    {"Button12", {616, 480, 75, 25, "Začetek", kWindowFont, true}},
}};

// The range gives minimum, maximum, starting position and orientation. Positions are not always
// the value shown: UpDown4 starts at 20 where Label10 reads 200, and UpDown5 at 14 where Label11
// reads 400. A changed start therefore needs its label's design caption changed as well.
const std::array<UpDownDesignEntry, 5> kUpDowns{{
    {"UpDown1", {592, 8, 16, 24, "", kWindowFont, true}, {1, 95, 1, Orientation::Vertical}},
    {"UpDown2", {200, 40, 16, 24, "", kWindowFont, true}, {115, 300, 150, Orientation::Vertical}},
    {"UpDown3", {88, 40, 16, 24, "", kWindowFont, false}, {0, 300, 50, Orientation::Vertical}},
    {"UpDown4", {352, 40, 16, 24, "", kWindowFont, true}, {1, 40, 20, Orientation::Vertical}},
    {"UpDown5", {464, 40, 25, 24, "", kWindowFont, true}, {0, 20, 14, Orientation::Horizontal}},
}};

// The memos come in pairs, a coloured heading without scroll bars and a scrolling text below it.
// Each text starts one pixel above its heading's lower edge: 432 + 25 = 457 against 456. Memo1 to
// Memo4 share the strip at the bottom and Memo5 to Memo8 the column at the right, so one pair must
// be hidden before another is shown in its place.
const std::array<MemoDesignEntry, 8> kMemos{{
    {"Memo1", {24, 432, 745, 25, "", kPx16BoldWhite, false}, clBackground, ScrollBars::None},
    {"Memo2", {24, 456, 761, 121, "", kPx16, false}, clWindow, ScrollBars::Vertical},
    {"Memo3", {24, 432, 745, 25, "", kPx16Bold, false}, clYellow, ScrollBars::None},
    {"Memo4", {24, 456, 761, 121, "", kPx16, false}, clWindow, ScrollBars::Vertical},
    {"Memo5", {600, 104, 185, 89, "", kPx16Bold, false}, clFuchsia, ScrollBars::None},
    {"Memo6", {600, 192, 185, 385, "", kPx16, false}, clWindow, ScrollBars::Vertical},
    {"Memo7", {600, 104, 169, 89, "", kPx16Bold, false}, clLime, ScrollBars::None},
    {"Memo8", {600, 192, 185, 385, "", kPx16, false}, clWindow, ScrollBars::Vertical},
}};

// Works on any table whose entries have a name, whatever their type or number. The comparison is
// exact, case included, and an unknown name gives the table's end.
template <typename Table> auto lookUp(const Table& table, std::string_view name) noexcept
{
    return std::find_if(table.begin(), table.end(),
                        [&](const auto& entry) { return entry.name == name; });
}

template <typename Table> const auto& find(const Table& table, std::string_view name)
{
    const auto it = lookUp(table, name);
    if (it == table.end()) {
        throw std::out_of_range("no control named " + std::string(name));
    }
    return *it;
}

} // namespace

// This button stands outside kButtons, so buttonDesign and isButtonName do not know it. Button12
// ends at 616 + 75 = 691, and starting at 704 keeps the top row's gap of 13 pixels.
ControlDesign languageButtonDesign()
{
    return {704, 480, 75, 25, "", kWindowFont, true};
}

const ControlDesignEntry& labelDesign(std::string_view name)
{
    return find(kLabels, name);
}
const ControlDesignEntry& buttonDesign(std::string_view name)
{
    return find(kButtons, name);
}
const UpDownDesignEntry& upDownDesign(std::string_view name)
{
    return find(kUpDowns, name);
}
const MemoDesignEntry& memoDesign(std::string_view name)
{
    return find(kMemos, name);
}

// Lets a caller test a name first, where buttonDesign would throw.
bool isButtonName(std::string_view name) noexcept
{
    return lookUp(kButtons, name) != kButtons.end();
}

bool isUpDownName(std::string_view name) noexcept
{
    return lookUp(kUpDowns, name) != kUpDowns.end();
}

} // namespace vodogled::res
