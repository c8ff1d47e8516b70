#pragma once

#include "res/embedded_file.h"

#include <span>

namespace vodogled::res {

/// A lesson that comes with the program: one experiment of a sketch's
/// explanation, by its file's name ("memo4-2": the panel Memo4, its second
/// experiment) and its text as the file holds it.
using ShippedLesson = EmbeddedFile;

/// The shipped lessons, compiled in from data/lessons, in their names'
/// order: by panel, then by experiment.
[[nodiscard]] std::span<const ShippedLesson> shippedLessons() noexcept;

} // namespace vodogled::res
