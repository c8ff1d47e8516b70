#pragma once

#include "toolkit/canvas_log.h"
#include "toolkit/controls.h"
#include "toolkit/surface.h"

#include <string>
#include <vector>

namespace vodogled::test {

/// A canvas that only keeps its settings, for tests that read the log.
class NullCanvas : public Canvas {
public:
    void setPen(Colour c) override { pen = c; }
    void setBrush(Colour c) override { brush = c; }
    void setFontSize(int points) override { fontPoints = points; }
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void textOut(int, int, std::string_view) override {}

    Colour pen = clBlack;
    Colour brush = clWhite;
    int fontPoints = 8;
};

/// A surface with no pixels: every canvas operation and every label painted
/// becomes one line of `log`, in the scripted runner's words. Text is
/// measured as 7 pixels a byte, the font's height high.
class FakeSurface : public Surface {
public:
    FakeSurface() : logged(inner, [this](const std::string& line) { log.push_back(line); }) {}

    Canvas& canvas() override { return logged; }
    TextSize measure(const FontSpec& font, std::string_view text) const override
    {
        return {static_cast<int>(text.size()) * 7, font.pixelHeight + 2};
    }
    void paintLabel(const Label& label) override { log.push_back("paint " + label.name()); }
    void erasePaintedLabel(const Label&) override {}

    /// The lines logged since the last call.
    std::vector<std::string> take()
    {
        std::vector<std::string> lines;
        lines.swap(log);
        return lines;
    }

    NullCanvas inner;
    CanvasLog logged;
    std::vector<std::string> log;
};

} // namespace vodogled::test
