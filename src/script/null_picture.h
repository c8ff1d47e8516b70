#pragma once

#include "script/script_runner.h"
#include "toolkit/canvas_tap.h"
#include "toolkit/utf8.h"

namespace vodogled::script {

/// A picture with no pixels, for a runner built without Qt: it only keeps
/// the canvas's settings, and measures text as half the font's height a
/// character, which is near the window's font but not its metrics.
class NullPicture final : public RunnerPicture, private Surface {
public:
    Surface& surface() override { return *this; }
    std::string savePng(const std::string&, double) override
    {
        return "this runner draws no pictures";
    }
    std::string savePicture(const std::string&, double) override
    {
        return "this runner draws no pictures";
    }

private:
    Canvas& canvas() override { return canvas_; }
    [[nodiscard]] TextSize measure(const FontSpec& font, std::string_view text) const override
    {
        const std::optional<std::u32string> codes = fromUtf8(text);
        const auto count = static_cast<int>(codes ? codes->size() : text.size());
        return {count * ((font.pixelHeight + 1) / 2), font.pixelHeight + 2};
    }
    void paintLabel(const Label&) override {}
    void erasePaintedLabel(const Label&) override {}

    NullCanvas canvas_;
};

[[nodiscard]] inline PictureMaker nullPictures()
{
    return {[](int) { return std::make_unique<NullPicture>(); }, false};
}

} // namespace vodogled::script
