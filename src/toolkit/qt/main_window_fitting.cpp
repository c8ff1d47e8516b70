// The main window fitted to its screen: the factor it is drawn at, the
// picture's place and scale, and the copy of what changed at them.
#include "toolkit/fit_factor.h"
#include "toolkit/qt/main_window.h"
#include "toolkit/qt/main_window_detail.h"
#include "toolkit/qt/scaled_style.h"

#include <QRegion>
#include <QScreen>

namespace vodogled::qt {

using window_detail::fontAt;
using window_detail::logicalSpan;

double workAreaFactor(DesignSize design, const QScreen* screen)
{
    if (screen == nullptr) {
        return 1.0;
    }
    const QRect area = screen->availableGeometry();
    return fitFactor(design, area.width(), area.height());
}

void MainWindow::flushPicture()
{
    // The strip follows what the handler changed (a lesson's step, the
    // language, the pupil's own action).
    refreshStrip();
    // Only the small rectangles that changed are repainted: the box that
    // holds a step's slanting lines is most of the picture.
    const QRegion damage = picture_.takeDamage();
    if (damage.isEmpty()) {
        return;
    }
    const PixelScale scale = picture_.scale();
    const PixelScale ratio = PixelScale::of(devicePixelRatioF());
    if (factor_ == PixelScale{} && ratio.whole()) {
        update(damage.translated(origin_));
        return;
    }
    // The device pixels of each rectangle, and the logical pixels that hold
    // them. At a fractional ratio Qt rounds each rectangle's edges to device
    // pixels its own way, which may leave out a device pixel of the
    // picture's own rounding: one pixel more each side keeps it in the
    // repaint.
    const int grow = ratio.whole() ? 0 : 1;
    QRegion logical;
    for (const QRect& r : damage) {
        const auto [left, right] =
            logicalSpan(scale.toDevice(r.left()), scale.toDevice(r.left() + r.width()), ratio);
        const auto [top, bottom] =
            logicalSpan(scale.toDevice(r.top()), scale.toDevice(r.top() + r.height()), ratio);
        logical += QRect(left - grow, top - grow, right - left + 2 * grow, bottom - top + 2 * grow);
    }
    update(logical.translated(origin_));
}

void MainWindow::setFitToScreen(bool fit)
{
    fit_ = fit;
    applyScale();
}

void MainWindow::measureScreen(bool screenChanged)
{
    const QScreen* s = screen();
    if (s == nullptr) {
        return;
    }
    // Maximised, the window's frame fills the work area, and the client is
    // the work area less the frame: the factor is known. Before the window
    // manager has maximised it, or once the user has made it smaller, the
    // frame may not be the maximised one's: only another screen changes the
    // factor then.
    const QRect area = s->availableGeometry();
    if (frameGeometry().size() == area.size() || screenChanged) {
        const QSize frame = frameGeometry().size() - size();
        screenFactor_ = fitFactor(picture_.geometry().design, area.width() - frame.width(),
                                  area.height() - frame.height());
    }
}

void MainWindow::applyScale()
{
    const PixelScale factor = PixelScale::of(fit_ ? screenFactor_ : 1.0);
    bool refitted = !(factor == factor_);
    if (refitted) {
        factor_ = factor;
        useStyleAt(factor_.ratio());
        setFont(fonts_.font(fontAt(kWindowFont, factor_.ratio()), true));
    }
    refitted = placePicture() || refitted;
    if (refitted) {
        for (const auto& [control, widget] : widgets_) {
            setGeometryOf(*control, widget);
            setFontOf(*control, widget);
        }
        placeStrip();
    }
    growPicture();
    const PixelScale scale = PixelScale::of(factor_.ratio() * devicePixelRatioF());
    const bool redrawn = !(scale == picture_.scale());
    if (redrawn) {
        // Drawn again from its record: as crisp as if drawn at this scale.
        picture_.setScale(scale);
    }
    if (refitted || redrawn) {
        picture_.takeDamage();
        update();
    }
}

bool MainWindow::placePicture()
{
    if (!centred_) {
        return false;
    }
    // On a whole number of device pixels, so that the picture's pixels are
    // copied one to one at a fractional device pixel ratio too.
    const int step = PixelScale::of(devicePixelRatioF()).den;
    const auto start = [step](int area, int design) {
        const int at = centredStart(area, design);
        return at - at % step;
    };
    const PictureGeometry& geometry = picture_.geometry();
    const QPoint origin(start(width(), factor_.toDevice(geometry.design.width)),
                        start(height(), factor_.toDevice(geometry.height)));
    const bool moved = origin != origin_;
    origin_ = origin;
    return moved;
}

void MainWindow::growPicture()
{
    // The design's own screen keeps its size; the window colour lies around
    // it.
    if (centred_) {
        return;
    }
    // A picture pixel is `factor` logical pixels; one cut by the window's
    // edge is kept whole.
    const auto design = [&](int logical) {
        return static_cast<int>((int64_t{logical} * factor_.den + factor_.num - 1) / factor_.num);
    };
    picture_.growTo(design(width()), design(height()));
}

} // namespace vodogled::qt
