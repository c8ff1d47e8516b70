#pragma once

#include "toolkit/canvas.h"

#include <functional>
#include <string>

namespace vodogled {

/// Passes every operation on to another canvas and writes it as one line of
/// the scripted runner's log: `pen clRed`, `brush clAqua`, `font 14`,
/// `rect X1 Y1 X2 Y2`, `ellipse X1 Y1 X2 Y2`, `move X Y`, `line X Y`,
/// `text X Y text`. A setting is written every time it is made, also when it
/// repeats the value in force.
class CanvasLog : public Canvas {
public:
    using Sink = std::function<void(const std::string&)>;

    CanvasLog(Canvas& target, Sink sink);

    void setPen(Colour c) override;
    void setBrush(Colour c) override;
    void setFontSize(int points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, std::string_view text) override;

private:
    Canvas& target_;
    Sink sink_;
};

} // namespace vodogled
