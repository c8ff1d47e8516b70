#include "toolkit/svg_picture.h"

#include "toolkit/colour.h"
#include "toolkit/utf8.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace vodogled {

namespace {

// The window's family first, then the stand-ins the program itself uses,
// so that a reader without it still shows the proportions of the picture.
constexpr std::string_view kFamilies = "MS Sans Serif, Liberation Sans, Arimo, Arial, sans-serif";

/// A coordinate as SVG reads it: whole numbers and halves exactly, other
/// values to four places.
std::string number(double v)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.4f", v);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

std::string hex(Colour c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(argb(c) & 0xFFFFFFu));
    return text;
}

/// The UTF-8 that XML holds for a character it does not: a control other
/// than tab, line feed and carriage return, U+FFFE and U+FFFF, a byte that
/// is not UTF-8. A character reference to one is not well-formed either.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

void escaped(std::string& out, std::string_view text)
{
    while (!text.empty()) {
        const std::optional<CodePoint> code = firstCodePoint(text);
        const std::string_view point = text.substr(0, code ? code->bytes : 1);
        text.remove_prefix(point.size());
        if (!code ||
            (code->code < 0x20 && code->code != '\t' && code->code != '\n' && code->code != '\r') ||
            code->code == 0xFFFE || code->code == 0xFFFF) {
            out += kReplacement;
            continue;
        }
        if (point.size() > 1) {
            out += point;
            continue;
        }
        switch (point[0]) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // A reader takes a carriage return for a line feed unless it is
        // referred to.
        case '\r':
            out += "&#13;";
            break;
        default:
            out += point;
        }
    }
}

std::string base64(const std::string& bytes)
{
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k) {
            group = group << 8 | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
        }
        for (size_t k = 0; k < 4; ++k) {
            out += k <= n ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return out;
}

/// One element a line, so that a reader (or a test) can follow the record
/// through the file.
class SvgWriter final : public VectorTarget {
public:
    SvgWriter(std::string& out, const PngEncoder& png) : out_(out), png_(png) {}

    void image(const uint32_t* pixels, int deviceWidth, int deviceHeight, PixelScale scale,
               int left, int top) override
    {
        const std::string bytes = png_ ? png_(pixels, deviceWidth, deviceHeight) : std::string();
        out_ += "<image x=\"" + number(left) + "\" y=\"" + number(top) + "\" width=\"" +
                number(deviceWidth / scale.ratio()) + "\" height=\"" +
                number(deviceHeight / scale.ratio()) +
                "\" preserveAspectRatio=\"none\" style=\"image-rendering:pixelated\" "
                "xlink:href=\"data:image/png;base64," +
                base64(bytes) + "\"/>\n";
    }
    void fill(double x, double y, double width, double height, Colour colour) override
    {
        out_ += "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(width) +
                "\" height=\"" + number(height) + "\" fill=\"" + hex(colour) + "\"/>\n";
    }
    void outlinedBox(double x, double y, double width, double height, Colour pen,
                     Colour brush) override
    {
        out_ += "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(width) +
                "\" height=\"" + number(height) + "\" fill=\"" + hex(brush) + "\" stroke=\"" +
                hex(pen) + "\"/>\n";
    }
    void ellipse(double cx, double cy, double rx, double ry, Colour pen, Colour brush,
                 bool outlined) override
    {
        out_ += "<ellipse cx=\"" + number(cx) + "\" cy=\"" + number(cy) + "\" rx=\"" + number(rx) +
                "\" ry=\"" + number(ry) + "\" fill=\"" + hex(brush) + '"' +
                (outlined ? " stroke=\"" + hex(pen) + '"' : std::string()) + "/>\n";
    }
    void line(double x1, double y1, double x2, double y2, Colour pen, LineDash dash) override
    {
        out_ += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
                "\" y2=\"" + number(y2) + "\" stroke=\"" + hex(pen) + '"';
        if (dash.dashed()) {
            out_ += " stroke-dasharray=\"" + number(dash.on) + ' ' + number(dash.off) + '"';
        }
        out_ += "/>\n";
    }
    // The picture area's clip path is defined once, at the top.
    void clipTo(const Box& /*area*/) override { out_ += "<g clip-path=\"url(#picture-area)\">\n"; }
    void unclip() override { out_ += "</g>\n"; }
    void text(double x, double y, double width, std::string_view text,
              const FontSpec& font) override
    {
        out_ += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" font-size=\"" +
                std::to_string(font.pixelHeight) + '"' +
                (font.bold ? " font-weight=\"bold\"" : "") + " fill=\"" + hex(font.colour) + '"';
        // Stretched or squeezed to its cell, so that whatever font the reader
        // has, a word covers what it covers in the picture.
        if (width > 0) {
            out_ += " textLength=\"" + number(width) + "\" lengthAdjust=\"spacingAndGlyphs\"";
        }
        out_ += " xml:space=\"preserve\">";
        escaped(out_, text);
        out_ += "</text>\n";
    }

private:
    std::string& out_;
    const PngEncoder& png_;
};

} // namespace

std::string svgPicture(const PictureRecord& record, const PictureGeometry& geometry,
                       const TextMetrics& metrics, const PngEncoder& png,
                       const PictureRecord* overlay)
{
    const Box& area = geometry.saved;
    const std::string x = number(area.left);
    const std::string y = number(area.top);
    const std::string w = number(area.width());
    const std::string h = number(area.height());
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"" +
                      w + "\" height=\"" + h + "\" viewBox=\"" + x + ' ' + y + ' ' + w + ' ' + h +
                      "\">\n";
    // The canvas draws inside the picture area only, as on the screen.
    const Box& clip = geometry.area;
    out += "<defs><clipPath id=\"picture-area\"><rect x=\"" + number(clip.left) + "\" y=\"" +
           number(clip.top) + "\" width=\"" + number(clip.width()) + "\" height=\"" +
           number(clip.height()) + "\"/></clipPath></defs>\n";
    // Edges are not smoothed: the program takes a line off by drawing it
    // again in the window's colour, which leaves a smoothed line's fringe.
    out += "<g font-family=\"";
    out += kFamilies;
    out += "\" stroke-width=\"1\" shape-rendering=\"crispEdges\">\n";
    // The window colour, on which every picture starts.
    out += "<rect x=\"" + x + "\" y=\"" + y + "\" width=\"" + w + "\" height=\"" + h +
           "\" fill=\"" + hex(clBtnFace) + "\"/>\n";
    SvgWriter writer(out, png);
    drawVectors(record, geometry.area, metrics, writer);
    if (overlay != nullptr) {
        // Drawn over the picture and kept apart from it, as on the screen.
        out += "<g id=\"overlay\">\n";
        drawVectors(*overlay, geometry.area, metrics, writer);
        out += "</g>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

} // namespace vodogled
