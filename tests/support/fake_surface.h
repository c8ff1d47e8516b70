#pragma once

#include "toolkit/canvas_tap.h"
#include "toolkit/controls.h"
#include "toolkit/overlay.h"
#include "toolkit/stand_in_measure.h"
#include "toolkit/surface.h"

#include <string>
#include <vector>

namespace vodogled::test {

/// A surface with no pixels: every canvas operation and every label painted
/// becomes one line of `log`, in the scripted runner's words. Text is
/// measured by the stand-in measure. `inner` keeps the pen, brush and font
/// in force. The overlay's lines are the runner's too: `overlay ` and the
/// operation, `overlay clear`.
class FakeSurface : public Surface {
public:
    FakeSurface()
        : logged(inner, [this](const CanvasOp& op) { log.push_back(logLine(op)); }),
          loggedOverlay(
              innerOverlay, [this](const CanvasOp& op) { log.push_back("overlay " + logLine(op)); },
              [this] { log.push_back("overlay clear"); })
    {
    }

    Canvas& canvas() override { return logged; }
    Overlay& overlay() override { return loggedOverlay; }
    TextSize measure(const FontSpec& font, std::string_view text) const override
    {
        return standInTextSize(font, text);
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
    CanvasTap logged;
    NullOverlay innerOverlay;
    OverlayTap loggedOverlay;
    std::vector<std::string> log;
};

} // namespace vodogled::test
