#include "res/shipped_lessons.h"

namespace vodogled::res {

namespace {

// kEmbeddedFiles: data/lessons, in their names' order.
#include "vodogled_lessons.inc"

} // namespace

std::span<const ShippedLesson> shippedLessons() noexcept
{
    return kEmbeddedFiles;
}

} // namespace vodogled::res
