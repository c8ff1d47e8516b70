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

} // namespace vodogled::res
