/*
 * Turns a toolkit colour into an opaque QColor by way of argb.
 */
#pragma once

#include "toolkit/colour.h"

#include <QColor>

namespace vodogled::qt {

[[nodiscard]] inline QColor qcolour(Colour c)
{
    return QColor::fromRgb(argb(c));
}

} // namespace vodogled::qt
