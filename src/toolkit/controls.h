#pragma once

#include "toolkit/colour.h"
#include "toolkit/font.h"

#include <functional>
#include <string>
#include <vector>

namespace vodogled {

class Control;

enum class ControlKind { Label, Button, UpDown, Memo };

/// What a handler assigned. Every assignment is reported, also one that
/// leaves the value as it was.
enum class ControlChange { Visible, Caption, Left, Height, Lines };

class ControlObserver {
public:
    virtual ~ControlObserver() = default;
    virtual void controlChanged(Control& control, ControlChange change) = 0;
};

/// A window's place and size on the screen, in the design's pixels.
struct WindowBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ControlDesign {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string caption;
    FontSpec font;
    bool visible = true;
};

/// A control as the program's handlers see it: a plain record whose
/// assignments are reported to the window that shows it.
class Control {
public:
    Control(ControlKind kind, std::string name, ControlDesign design);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    [[nodiscard]] ControlKind kind() const noexcept { return kind_; }
    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    [[nodiscard]] bool visible() const noexcept { return visible_; }
    [[nodiscard]] const std::string& caption() const noexcept { return caption_; }
    [[nodiscard]] int left() const noexcept { return left_; }
    [[nodiscard]] int top() const noexcept { return top_; }
    [[nodiscard]] int width() const noexcept { return width_; }
    [[nodiscard]] int height() const noexcept { return height_; }
    [[nodiscard]] const FontSpec& font() const noexcept { return font_; }

    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void setCaption(std::string caption);
    void setLeft(int left);
    void setHeight(int height);
    /// What a handler may change of the control made as designed again: its
    /// visibility, caption, left and height (a label's follows its caption),
    /// each assigned (and reported) only where it differs. The rest never
    /// changes.
    void restore(const ControlDesign& design);

    void setObserver(ControlObserver* observer) noexcept { observer_ = observer; }

protected:
    /// For a label, whose box follows its caption.
    void setSize(int width, int height) noexcept
    {
        width_ = width;
        height_ = height;
    }
    void changed(ControlChange change);

private:
    ControlKind kind_;
    std::string name_;
    bool visible_;
    std::string caption_;
    int left_;
    int top_;
    int width_;
    int height_;
    FontSpec font_;
    ControlObserver* observer_ = nullptr;
};

/// Painted onto the window's surface itself, opaque in clBtnFace, sized to
/// its caption.
class Label : public Control {
public:
    Label(std::string name, ControlDesign design);
    void fitCaption(int width, int height) noexcept { setSize(width, height); }
};

class Button : public Control {
public:
    Button(std::string name, ControlDesign design);
    std::function<void()> onClick;
};

enum class Orientation { Vertical, Horizontal };
/// Up is the up arrow of a vertical up-down and the right arrow of a
/// horizontal one; it raises the position.
enum class Arrow { Up, Down };

struct UpDownRange {
    int min = 0;
    int max = 0;
    int position = 0;
    Orientation orientation = Orientation::Vertical;
};

/// Two arrows and nothing else: no companion box, no wrap, step 1.
class UpDown : public Control {
public:
    UpDown(std::string name, ControlDesign design, UpDownRange range);

    [[nodiscard]] int min() const noexcept { return range_.min; }
    [[nodiscard]] int max() const noexcept { return range_.max; }
    [[nodiscard]] int position() const noexcept { return range_.position; }
    [[nodiscard]] Orientation orientation() const noexcept { return range_.orientation; }

    /// One arrow click: the changing event comes first, so that the handler
    /// reads the position from before the click; then the position moves by
    /// one, and stays where it is at either end of the range.
    void click(Arrow arrow);
    /// As designed again, its position among the rest (reported by none).
    void restore(const ControlDesign& design, UpDownRange range);

    std::function<void()> onChanging;

private:
    UpDownRange range_;
};

enum class ScrollBars { None, Vertical };

struct MemoLook {
    Colour colour = clWindow;
    ScrollBars scrollBars = ScrollBars::None;
    std::vector<std::string> lines;
};

/// A read-only, word-wrapped multi-line text box.
class Memo : public Control {
public:
    Memo(std::string name, ControlDesign design, MemoLook look);

    [[nodiscard]] Colour colour() const noexcept { return look_.colour; }
    [[nodiscard]] ScrollBars scrollBars() const noexcept { return look_.scrollBars; }
    [[nodiscard]] const std::vector<std::string>& lines() const noexcept { return look_.lines; }
    /// New lines, as when the program changes its language.
    void setLines(std::vector<std::string> lines);
    /// As designed again, with these lines (assigned where they differ).
    void restore(const ControlDesign& design, const std::vector<std::string>& lines);

private:
    MemoLook look_;
};

} // namespace vodogled
