#pragma once

#include <cstdint>
#include <string_view>

namespace vodogled {

/// The colours the program names. The system colours are fixed to the
/// classic Windows 2000 scheme the program was designed on, so every screen
/// shows the same picture:
///
/// | name           | RGB           | role                      |
/// |----------------|---------------|---------------------------|
/// | clBlack        | 0, 0, 0       |                           |
/// | clWhite        | 255, 255, 255 |                           |
/// | clRed          | 255, 0, 0     |                           |
/// | clBlue         | 0, 0, 255     |                           |
/// | clAqua         | 0, 255, 255   |                           |
/// | clYellow       | 255, 255, 0   |                           |
/// | clFuchsia      | 255, 0, 255   |                           |
/// | clLime         | 0, 255, 0     |                           |
/// | clMenu         | 212, 208, 200 | menu background           |
/// | clBtnFace      | 212, 208, 200 | button face, the window   |
/// | clWindow       | 255, 255, 255 | text-box background       |
/// | clBackground   | 58, 110, 165  | desktop                   |
/// | clWindowText   | 0, 0, 0       | text                      |
/// | clMaroon       | 128, 0, 0     | red text on the window    |
/// | clGreen        | 0, 128, 0     |                           |
/// | clPurple       | 128, 0, 128   |                           |
/// | clNavy         | 0, 0, 128     |                           |
enum Colour : uint8_t {
    clBlack,
    clWhite,
    clRed,
    clBlue,
    clAqua,
    clYellow,
    clFuchsia,
    clLime,
    clMenu,
    clBtnFace,
    clWindow,
    clBackground,
    clWindowText,
    clMaroon,
    clGreen,
    clPurple,
    clNavy,
};

/// 0xAARRGGBB with alpha 0xFF: the layout of a 32-bit RGB raster.
[[nodiscard]] uint32_t argb(Colour c) noexcept;

/// The name as the program spells it ("clRed").
[[nodiscard]] std::string_view colourName(Colour c) noexcept;

} // namespace vodogled
