// The larger targets of the main window's buttons that are too small to be
// hit easily: a hit area under the button, clear of the other controls,
// that presses it.
#include "toolkit/qt/main_window.h"

#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace vodogled::qt {

namespace {

/// The smallest target a pointer is given, in logical pixels: a button
/// smaller than this one way has a hit area around it that presses it.
constexpr int kSmallestTarget = 24;

/// A larger target for a button too small to be hit easily: a press on it is
/// a press of the button. It paints nothing.
class HitArea final : public QWidget {
public:
    HitArea(QPushButton* button, QWidget* parent) : QWidget(parent), button_(button)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            button_->setDown(true);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) {
            return;
        }
        button_->setDown(false);
        if (rect().contains(event->position().toPoint())) {
            button_->click();
        }
    }

private:
    QPushButton* button_;
};

/// Where a hit area of at least `smallest` each way lies around `box`: the
/// nearest to centred on it that meets none of `others`; none where every
/// place meets one.
std::optional<QRect> hitAreaAround(const QRect& box, int smallest, const std::vector<QRect>& others)
{
    const QSize size = box.size().expandedTo(QSize(smallest, smallest));
    const QPoint centred = box.center() - QPoint((size.width() - 1) / 2, (size.height() - 1) / 2);
    const QPoint spare(size.width() - box.width(), size.height() - box.height());
    std::optional<QRect> best;
    int bestShift = 0;
    for (int dx = -spare.x(); dx <= spare.x(); ++dx) {
        for (int dy = -spare.y(); dy <= spare.y(); ++dy) {
            const QRect area(centred + QPoint(dx, dy), size);
            const int shift = std::abs(dx) + std::abs(dy);
            if (!area.contains(box) || (best && shift >= bestShift) ||
                std::any_of(others.begin(), others.end(),
                            [&](const QRect& other) { return other.intersects(area); })) {
                continue;
            }
            best = area;
            bestShift = shift;
        }
    }
    return best;
}

} // namespace

void MainWindow::makeHitAreas(const std::vector<Button*>& buttons)
{
    for (Button* button : buttons) {
        if (button->width() >= kSmallestTarget && button->height() >= kSmallestTarget) {
            continue;
        }
        auto* widget = static_cast<QPushButton*>(widgetOf(*button));
        auto* area = new HitArea(widget, this);
        area->setObjectName(widget->objectName() + QStringLiteral("-hit"));
        area->stackUnder(widget);
        hitAreas_[button] = area;
        placeHitArea(*button);
    }
}

void MainWindow::placeHitArea(const Control& control)
{
    const auto it = hitAreas_.find(&control);
    if (it == hitAreas_.end()) {
        return;
    }
    // Clear of every other control that takes the pointer, wherever it is
    // shown.
    std::vector<QRect> others;
    for (const auto& [other, widget] : widgets_) {
        if (other != &control) {
            others.push_back(boxOf(*other));
        }
    }
    for (const Memo* memo : window_.memos()) {
        others.push_back(boxOf(*memo));
    }
    const std::optional<QRect> area = hitAreaAround(boxOf(control), kSmallestTarget, others);
    if (area) {
        it->second->setGeometry(*area);
    }
    it->second->setVisible(area.has_value() && control.visible());
}

} // namespace vodogled::qt
