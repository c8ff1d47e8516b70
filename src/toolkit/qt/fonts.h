#pragma once

#include "toolkit/font.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vodogled::qt {

/// The window's family: the design's "MS Sans Serif", for which a scalable
/// free sans-serif of the same proportions stands in. Liberation Sans is
/// loaded from Debian's font packages; where it is missing, Qt's font
/// substitution falls back to DejaVu Sans or whatever sans-serif the system
/// has.
inline constexpr const char* kDesignFamily = "MS Sans Serif";

/// Loads the stand-in font and registers the substitution. Call once, after
/// the application object exists; returns the family the program asks for.
QString installWindowFont();

/// The family that "MS Sans Serif" resolves to once the stand-in is
/// installed.
QString resolvedFamily();

/// Fonts by their pixel height, built once each: no font lookup happens on
/// a drawing path.
class FontBook {
public:
    /// `antialiased` false gives the crisp text of the picture and its
    /// labels, identical on every platform plugin; child widgets use the
    /// platform's own rendering.
    const QFont& font(const FontSpec& face, bool antialiased);
    const QFontMetrics& metrics(const FontSpec& face);
    /// The width of the UTF-8 `text` in the font, as its metrics give it,
    /// kept for the texts last asked: a sweep writes the same few words a
    /// hundred times, and each width is a shaping of the text.
    int advance(const FontSpec& face, std::string_view text);

private:
    using Key = std::pair<int, int>;
    static Key key(const FontSpec& face, bool antialiased)
    {
        return {face.pixelHeight, (face.bold ? 1 : 0) | (antialiased ? 2 : 0)};
    }
    std::map<Key, QFont> fonts_;
    std::map<Key, QFontMetrics> metrics_;
    struct Advance {
        Key font;
        std::string text;
        int width = 0;
    };
    std::vector<Advance> advances_;
    size_t nextAdvance_ = 0;
};

} // namespace vodogled::qt
