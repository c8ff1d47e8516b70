#pragma once

#include "app/form1.h"
#include "painter_replay.h"
#include "primitives.h"
#include "recording_surface.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/raster_surface.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

namespace vodogled::bench {

/// What a benchmark drives: a run of key presses after "Slika točke P", or
/// one click of the sweep button, from the air or from the water.
struct Scenario {
    const char* name;
    bool fromWater;
    bool sweep;
    /// Key presses in a run; a sweep is one click.
    int presses;
    /// Ray pairs the run or the click should draw.
    int pairs;
    /// Every choice beside the sketches shown ("Pokaži"): the overlay drawn
    /// with each step, and the refracted rays dashed.
    bool shown = false;
};

/// The size of the backing image the program draws into on this screen.
[[nodiscard]] QSize pictureSize(QSize screen);

/// The program with no window: its form drawing into the backing image that
/// the real window copies from, set up as the real window sets it up.
class HeadlessProgram {
public:
    /// `ratio` is the screen's device pixel ratio: above 1 the picture holds
    /// the screen's own pixels, as on a high-density screen.
    HeadlessProgram(QSize screen, double ratio, bool recording);

    /// "Začetek", and for a scenario from the water the view toggle.
    void start(const Scenario& scenario);
    /// Before each run or click: "Slika točke P", which redraws the backdrop
    /// and restarts the run of pairs. Its drawing is copied to the window.
    void reset();
    /// One key press or one sweep click, and the copy of what it drew, as
    /// the user gets it.
    void act(const Scenario& scenario);

    /// The primitives drawn since the last call (recording programs only).
    Step takeStep() { return recorder_.take(); }
    /// What the copies to the window have moved so far.
    [[nodiscard]] const qt::CopyCount& copied() const noexcept { return copied_; }

    [[nodiscard]] TForm1& form() noexcept { return form_; }
    [[nodiscard]] qt::FontBook& fonts() noexcept { return fonts_; }
    [[nodiscard]] const QImage& picture() const noexcept { return picture_.image(); }

private:
    void flush();

    qt::FontBook fonts_;
    qt::RasterSurface picture_;
    RecordingSurface recorder_;
    TForm1 form_;
    QImage window_;
    qt::CopyCount copied_;
};

/// A run or click as the program drew it: the primitives of each step.
struct Recording {
    /// The picture the run or click started from, and its size in picture
    /// pixels.
    QImage before;
    QSize size;
    std::vector<Step> steps;
    /// Steps of a run that drew anything; pairs a sweep click drew.
    int pairsDrawn = 0;
};

Recording record(const Scenario& scenario, QSize screen, double ratio);

/// A window-sized image of the screen's own pixels, as the window's
/// backing store holds them.
[[nodiscard]] QImage windowImage(QSize screen, double ratio);

} // namespace vodogled::bench
