#include "toolkit/colour.h"

#include <array>

namespace vodogled {

namespace {

struct Entry {
    std::string_view name;
    uint32_t rgb;
};

constexpr std::array<Entry, 17> kColours{{
    {"clBlack", 0x000000},
    {"clWhite", 0xFFFFFF},
    {"clRed", 0xFF0000},
    {"clBlue", 0x0000FF},
    {"clAqua", 0x00FFFF},
    {"clYellow", 0xFFFF00},
    {"clFuchsia", 0xFF00FF},
    {"clLime", 0x00FF00},
    {"clMenu", 0xD4D0C8},
    {"clBtnFace", 0xD4D0C8},
    {"clWindow", 0xFFFFFF},
    {"clBackground", 0x3A6EA5},
    {"clWindowText", 0x000000},
    {"clMaroon", 0x800000},
    {"clGreen", 0x008000},
    {"clPurple", 0x800080},
    {"clNavy", 0x000080},
}};

// Every Colour names an entry; a value cast from elsewhere reads as black
// rather than beyond the table.
const Entry& entry(Colour c) noexcept
{
    return c < kColours.size() ? kColours[c] : kColours[clBlack];
}

} // namespace

uint32_t argb(Colour c) noexcept
{
    return 0xFF000000u | entry(c).rgb;
}

std::string_view colourName(Colour c) noexcept
{
    return entry(c).name;
}

} // namespace vodogled
