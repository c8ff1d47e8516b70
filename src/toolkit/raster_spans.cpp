#include "toolkit/raster_spans.h"

#include <cwchar>

namespace vodogled::raster_detail {

// Long runs of one colour (the backdrop clears a million pixels a click) go
// through the C library's vectorised fill of 32-bit units.
static_assert(sizeof(wchar_t) == sizeof(uint32_t));
void fillLongRun(uint32_t* from, size_t count, uint32_t colour)
{
    std::wmemset(reinterpret_cast<wchar_t*>(from), static_cast<wchar_t>(colour), count);
}

} // namespace vodogled::raster_detail
