#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vodogled {

/// What a teacher may show beside the sketches, each off until turned on,
/// for the rest of the program's run: all but `Dashed` are drawn over the
/// picture and kept apart from it; `Dashed` changes how the picture draws
/// the refracted rays.
enum class OverlayChoice : std::size_t {
    /// The image two eyes see: on the vertical through the point.
    Sagittal,
    /// The backward extensions of the refracted rays dashed.
    Dashed,
    /// The locus of the images of all rays from P.
    Caustic,
    /// The rays at the critical angle.
    Critical,
    /// The last pair's numbers in a box.
    Readout,
};

inline constexpr std::size_t kOverlayChoiceCount = 5;

/// The names the runner's `show` lines, the page's address and the menu's
/// ids use, in the order of OverlayChoice.
inline constexpr std::array<std::string_view, kOverlayChoiceCount> kOverlayChoiceNames{
    "sagittal", "dashed", "caustic", "critical", "readout"};

[[nodiscard]] constexpr std::optional<OverlayChoice> overlayChoiceNamed(std::string_view name)
{
    for (std::size_t i = 0; i < kOverlayChoiceCount; ++i) {
        if (kOverlayChoiceNames[i] == name) {
            return static_cast<OverlayChoice>(i);
        }
    }
    return std::nullopt;
}

[[nodiscard]] constexpr std::string_view overlayChoiceName(OverlayChoice choice)
{
    return kOverlayChoiceNames[static_cast<std::size_t>(choice)];
}

/// Which of the choices are on.
struct OverlayChoices {
    std::array<bool, kOverlayChoiceCount> on{};

    [[nodiscard]] constexpr bool operator[](OverlayChoice choice) const
    {
        return on[static_cast<std::size_t>(choice)];
    }
    constexpr void set(OverlayChoice choice, bool shown)
    {
        on[static_cast<std::size_t>(choice)] = shown;
    }
    friend constexpr bool operator==(const OverlayChoices&, const OverlayChoices&) = default;
};

} // namespace vodogled
