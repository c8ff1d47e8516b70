#include "optics/extended_math.h"

#include <cmath>

namespace vodogled {

int64_t roundHalfEven(long double value)
{
    return static_cast<int64_t>(std::nearbyint(value));
}

} // namespace vodogled
