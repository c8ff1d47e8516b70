#pragma once

#include <cstdint>
#include <stdexcept>

namespace vodogled {

/// An invalid operation, a division by zero or an overflow in the solver.
class ArithmeticFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Round to nearest, ties to even, as a signed 64-bit integer. Throws
/// ArithmeticFailure when the value is not finite or does not fit.
[[nodiscard]] int64_t roundHalfEven(long double value);

/// The low 32 bits of a rounded value, as the pixel fields keep it.
[[nodiscard]] constexpr int32_t lowWord(int64_t value) noexcept
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

} // namespace vodogled
