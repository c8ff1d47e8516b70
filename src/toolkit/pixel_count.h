#pragma once

#include <cstdint>

namespace vodogled {

namespace detail {
inline thread_local uint64_t pixelsWritten = 0;
} // namespace detail

/// Device pixels this thread has written into pictures and into the drawing
/// kept under their labels: every fill of the rasterizer and every copy the
/// picture makes of its own pixels, not the glyphs of text. The benchmark
/// weighs what a drawing costs the memory by it, which unlike its time does
/// not depend on the processor.
[[nodiscard]] inline uint64_t pixelsWritten() noexcept
{
    return detail::pixelsWritten;
}

inline void countPixelsWritten(uint64_t pixels) noexcept
{
    detail::pixelsWritten += pixels;
}

} // namespace vodogled
