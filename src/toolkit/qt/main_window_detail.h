#pragma once

// What the parts of the main window share (main_window.cpp and its
// widgets, fitting, keys and roles to assistive technology); not for use
// outside them.

#include "toolkit/controls.h"
#include "toolkit/floor_div.h"
#include "toolkit/font.h"
#include "toolkit/raster.h"

#include <QString>
#include <QWidget>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

class QAccessibleInterface;

namespace vodogled::qt::window_detail {

inline QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

/// A caption or a menu's words as a button or a menu item shows them: an
/// `&` stands as itself, as on the page and in the picture, never marks the
/// next letter as a shortcut.
inline QString shownAsWritten(const std::string& text)
{
    return fromUtf8(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

/// A font of the design at the factor, to the nearest pixel: Qt's widgets
/// take whole pixel sizes.
inline FontSpec fontAt(FontSpec font, double factor)
{
    font.pixelHeight = static_cast<int>(std::lround(font.pixelHeight * factor));
    return font;
}

/// The logical pixels that hold device pixels from..to−1 at the ratio.
inline std::pair<int, int> logicalSpan(int from, int to, PixelScale ratio)
{
    const auto down = [&](int64_t v) { return floorDiv<int64_t>(v * ratio.den, ratio.num); };
    return {static_cast<int>(down(from)), static_cast<int>(-down(-int64_t{to}))};
}

/// The window's names for the picture's stand-in and the announcer among
/// its children.
inline constexpr const char* kPictureObject = "picture";
inline constexpr const char* kAnnouncerObject = "announcement";

/// An up-down's box: its two arrows, and for assistive technology its value.
class UpDownBox final : public QWidget {
public:
    UpDownBox(const UpDown& upDown, QWidget* parent) : QWidget(parent), upDown_(upDown) {}

    [[nodiscard]] const UpDown& upDown() const noexcept { return upDown_; }
    /// The value in use, as the label beside the up-down shows it.
    [[nodiscard]] const QString& valueText() const noexcept { return valueText_; }
    void setValueText(const QString& text) { valueText_ = text; }

private:
    const UpDown& upDown_;
    QString valueText_;
};

/// To assistive technology the picture's stand-in is an image, an up-down's
/// box a spin box with its value, and the announcer a notification, not
/// plain client areas (main_window_accessible.cpp); Qt's own for any other.
QAccessibleInterface* roleOfOurOwn(const QString& className, QObject* object);

} // namespace vodogled::qt::window_detail
