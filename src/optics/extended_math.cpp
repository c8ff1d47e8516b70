/*
 * Handles the divisors 0 and -1 separately, so that the built-in division is always defined.
 */
#include "optics/extended_math.h"

#include "scene/wrapping.h"

namespace vodogled {

int32_t truncatingQuotient(int32_t dividend, int32_t divisor)
{
    if (divisor == 0) {
        throw ArithmeticFailure("integer division by zero");
    }
    // INT32_MIN / -1 would be 2^31, one past INT32_MAX, which is undefined behaviour for `/`.
    if (divisor == -1) {
        return neg32(dividend);
    }
    return dividend / divisor;
}

} // namespace vodogled
