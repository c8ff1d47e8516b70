#pragma once

#include "script/script_runner.h"
#include "toolkit/canvas_tap.h"
#include "toolkit/overlay.h"
#include "toolkit/stand_in_measure.h"

namespace vodogled::script {

/// A picture with no pixels, for a runner built without Qt: it only keeps
/// the canvas's settings, and measures text by the stand-in measure.
class NullPicture final : public RunnerPicture, private Surface {
public:
    Surface& surface() override { return *this; }
    std::string savePng(const std::string&, double, bool) override
    {
        return "this runner draws no pictures";
    }
    std::string savePicture(const std::string&, double, bool) override
    {
        return "this runner draws no pictures";
    }

private:
    Canvas& canvas() override { return canvas_; }
    Overlay& overlay() override { return overlay_; }
    [[nodiscard]] TextSize measure(const FontSpec& font, std::string_view text) const override
    {
        return standInTextSize(font, text);
    }
    void paintLabel(const Label&) override {}
    void erasePaintedLabel(const Label&) override {}
    void startBlank() override { canvas_ = NullCanvas{}; }

    NullCanvas canvas_;
    NullOverlay overlay_;
};

[[nodiscard]] inline PictureMaker nullPictures()
{
    return {[](int) { return std::make_unique<NullPicture>(); }, false};
}

} // namespace vodogled::script
