#pragma once

namespace vodogled {

/// A held up-down arrow repeats its click: once at the press, again after
/// the first pause, then at every steady interval, in every face.
inline constexpr int kArrowRepeatDelayMs = 400;
inline constexpr int kArrowRepeatIntervalMs = 60;

} // namespace vodogled
