#pragma once

#include "toolkit/canvas.h"
#include "toolkit/canvas_op.h"
#include "toolkit/canvas_tap.h"

#include <functional>

namespace vodogled {

/// A layer drawn over the picture and kept apart from it: what is drawn on
/// it shows over the picture, the picture's own drawing (its erasing
/// strokes among it) never reaches it, and a clear shows the picture as it
/// is. It is clipped as the picture is, and holds no labels.
class Overlay : public Canvas {
public:
    /// Takes everything drawn on the layer off it again.
    virtual void clear() = 0;
};

/// A layer with nothing under it, for a surface that shows none: it keeps
/// only the settings in force.
class NullOverlay final : public Overlay {
public:
    void setPen(Colour c) override { canvas_.setPen(c); }
    void setBrush(Colour c) override { canvas_.setBrush(c); }
    void setPenStyle(PenStyle style) override { canvas_.setPenStyle(style); }
    void setFontSize(int points) override { canvas_.setFontSize(points); }
    void rectangle(int, int, int, int) override {}
    void ellipse(int, int, int, int) override {}
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void textOut(int, int, std::string_view) override {}
    void clear() override {}

private:
    NullCanvas canvas_;
};

/// Hands every operation of a layer, and every clear, to sinks on their way
/// to another layer: the runner's log listens here.
class OverlayTap final : public Overlay {
public:
    OverlayTap(Overlay& target, CanvasTap::Sink sink, std::function<void()> cleared)
        : target_(target), canvas_(target, std::move(sink)), cleared_(std::move(cleared))
    {
    }

    void setPen(Colour c) override { canvas_.setPen(c); }
    void setBrush(Colour c) override { canvas_.setBrush(c); }
    void setPenStyle(PenStyle style) override { canvas_.setPenStyle(style); }
    void setFontSize(int points) override { canvas_.setFontSize(points); }
    void rectangle(int x1, int y1, int x2, int y2) override { canvas_.rectangle(x1, y1, x2, y2); }
    void ellipse(int x1, int y1, int x2, int y2) override { canvas_.ellipse(x1, y1, x2, y2); }
    void moveTo(int x, int y) override { canvas_.moveTo(x, y); }
    void lineTo(int x, int y) override { canvas_.lineTo(x, y); }
    void textOut(int x, int y, std::string_view text) override { canvas_.textOut(x, y, text); }
    void clear() override
    {
        cleared_();
        target_.clear();
    }

private:
    Overlay& target_;
    CanvasTap canvas_;
    std::function<void()> cleared_;
};

} // namespace vodogled
