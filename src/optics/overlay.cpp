#include "optics/overlay.h"

#include "optics/extended_math.h"
#include "optics/overlay_optics.h"
#include "res/accessible_words.h"
#include "res/language.h"
#include "res/placeholders.h"
#include "res/strings.h"
#include "scene/wrapping.h"

#include <initializer_list>
#include <string>

namespace vodogled {

namespace {

/// A canvas that counts what passes through it on the way to the overlay.
class CountingOverlay final : public Canvas {
public:
    explicit CountingOverlay(Overlay& overlay) : overlay_(overlay) {}
    void setPen(Colour c) override
    {
        ++count;
        overlay_.setPen(c);
    }
    void setBrush(Colour c) override
    {
        ++count;
        overlay_.setBrush(c);
    }
    void setPenStyle(PenStyle style) override
    {
        ++count;
        overlay_.setPenStyle(style);
    }
    void setFontSize(int points) override
    {
        ++count;
        overlay_.setFontSize(points);
    }
    void rectangle(int x1, int y1, int x2, int y2) override
    {
        ++count;
        overlay_.rectangle(x1, y1, x2, y2);
    }
    void ellipse(int x1, int y1, int x2, int y2) override
    {
        ++count;
        overlay_.ellipse(x1, y1, x2, y2);
    }
    void moveTo(int x, int y) override
    {
        ++count;
        overlay_.moveTo(x, y);
    }
    void lineTo(int x, int y) override
    {
        ++count;
        overlay_.lineTo(x, y);
    }
    void textOut(int x, int y, std::string_view text) override
    {
        ++count;
        overlay_.textOut(x, y, text);
    }

    size_t count = 0;

private:
    Overlay& overlay_;
};

// The overlay's own colours, none of the picture's: each reads on the
// water's aqua, on white and on paper.
constexpr Colour kSagittalPen = clBlue;
constexpr Colour kCausticPen = clPurple;
constexpr Colour kCriticalPen = clGreen;

/// The readout's lines: one every kReadoutLine rows, below a margin.
constexpr int kReadoutLine = 14;
constexpr int kReadoutMargin = 3;

/// The line where the water of the view from the water ends.
constexpr int32_t kWaterEdgeY = 600;

/// A value rounded to `decimals` places, with the language's decimal sign.
std::string decimal(const Extended& value, int decimals)
{
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    const int64_t scaled = roundHalfEven(value * scale);
    const uint64_t magnitude =
        scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    std::string digits = std::to_string(magnitude / static_cast<uint64_t>(scale));
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % static_cast<uint64_t>(scale));
        fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
        digits += res::spoken(res::kDecimalSeparator);
        digits += fraction;
    }
    return (scaled < 0 ? "-" : "") + digits;
}

std::string degrees(double radians)
{
    return decimal(degreesOf(radians), 1) + std::string(res::tr(res::kDegree));
}

std::string magnitude(int32_t value)
{
    return std::to_string(value < 0 ? -int64_t{value} : int64_t{value});
}

/// One side of the caustic as pixels, from its cusp outward, each point
/// once.
std::vector<std::pair<int32_t, int32_t>> causticPixels(const OverlayView& view, bool right)
{
    std::vector<std::pair<int32_t, int32_t>> points;
    for (const CausticPoint& point : causticSide(view.surfaceToP, view.indexRatio, view.far)) {
        const int32_t across = pixel(point.across);
        const std::pair<int32_t, int32_t> at{right ? add32(view.pointX, across)
                                                   : sub32(view.pointX, across),
                                             view.frame.beyondSurface(pixel(point.depth))};
        if (points.empty() || points.back() != at) {
            points.push_back(at);
        }
    }
    return points;
}

} // namespace

OverlayPair overlayPair(const SceneState& scene, int32_t shift, bool swept)
{
    OverlayPair pair;
    pair.angle1 = scene.Angle1;
    pair.angle2 = scene.Angle2;
    pair.sinOut1 = scene.SinOut1;
    pair.sinOut2 = scene.SinOut2;
    pair.indexRatio = scene.IndexRatio;
    pair.imageDX = scene.ImageDX;
    pair.imageDY = scene.ImageDY;
    pair.pointX = add32(scene.HorShift, shift);
    pair.surfaceToP = scene.SurfaceToP;
    pair.frame = pictureFrame(scene);
    pair.swept = swept;
    pair.eyeX = scene.HorShift;
    pair.tToSurface = scene.TToSurface;
    return pair;
}

std::optional<int32_t> sagittalDY(const OverlayPair& pair)
{
    const double angle = pair.swept ? rayReaching(pair.surfaceToP, pair.tToSurface,
                                                  sub32(pair.eyeX, pair.pointX), pair.indexRatio)
                                    : middleAngle(pair.angle1, pair.angle2);
    const std::optional<Extended> depth = sagittalDepth(angle, pair.surfaceToP, pair.indexRatio);
    if (!depth) {
        return std::nullopt;
    }
    const int64_t rounded = roundHalfEven(*depth);
    if (rounded < INT32_MIN || rounded > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(rounded);
}

OverlayView overlayView(const SceneState& scene, bool sketch, Box readout, bool readoutCovered,
                        int32_t far, uint64_t picture)
{
    OverlayView view;
    view.sketch = sketch;
    view.sweep = scene.SubjectMode == kSubjectSweep;
    view.pointX = scene.HorShift;
    view.surfaceToP = scene.SurfaceToP;
    view.tToSurface = scene.TToSurface;
    view.indexRatio = scene.IndexRatio;
    view.frame = pictureFrame(scene);
    view.far = far;
    view.readout = readout;
    view.readoutCovered = readoutCovered;
    view.language = res::currentLanguage();
    view.picture = picture;
    return view;
}

void drawSagittalRings(Canvas& canvas, const std::vector<OverlayPair>& pairs, size_t first)
{
    bool inked = false;
    for (size_t i = first; i < pairs.size(); ++i) {
        const OverlayPair& pair = pairs[i];
        std::optional<int32_t> depth;
        try {
            depth = sagittalDY(pair);
        } catch (const ArithmeticFailure&) {
            // A pair whose middle ray cannot be followed gets no ring.
        }
        if (!depth) {
            continue;
        }
        const int32_t x = pair.pointX;
        const int32_t y = pair.frame.beyondSurface(*depth);
        // As the image dots: none above the sketch's top from the water.
        if (!imageDotShown(pair.frame, y)) {
            continue;
        }
        if (!inked) {
            canvas.setPen(kSagittalPen);
            canvas.setBrush(clWhite);
            inked = true;
        }
        canvas.ellipse(sub32(x, 3), sub32(y, 3), add32(x, 3), add32(y, 3));
    }
}

void drawCaustic(Canvas& canvas, const OverlayView& view)
{
    if (!view.sketch || view.sweep) {
        return;
    }
    canvas.setPen(kCausticPen);
    for (const bool right : {true, false}) {
        const std::vector<std::pair<int32_t, int32_t>> points = causticPixels(view, right);
        if (points.size() < 2) {
            continue;
        }
        canvas.moveTo(points.front().first, points.front().second);
        for (size_t i = 1; i < points.size(); ++i) {
            canvas.lineTo(points[i].first, points[i].second);
        }
    }
}

void drawCriticalRays(Canvas& canvas, const OverlayView& view)
{
    if (!view.sketch || (view.sweep && view.frame.fromAir)) {
        return;
    }
    const Extended tangent = criticalTangent(view.indexRatio);
    const int32_t x = view.pointX;
    const int32_t yS = view.frame.surfaceY;
    canvas.setPen(kCriticalPen);
    // The two rays are mirror images about the vertical: rounding ties to
    // even is symmetric about zero.
    const auto pair = [&](int32_t fromY, int32_t toY, const Extended& run) {
        const int32_t offset = pixel(run * tangent);
        for (const int32_t to : {add32(x, offset), sub32(x, offset)}) {
            canvas.moveTo(x, fromY);
            canvas.lineTo(to, toY);
        }
        return offset;
    };
    if (!view.sweep && view.frame.fromAir) {
        // From P at the critical angle to the surface: beyond them its light
        // does not leave the water.
        pair(view.frame.beyondSurface(view.surfaceToP), yS, Extended(view.surfaceToP));
    } else if (!view.sweep) {
        // From the water the light of P enters at most at the critical
        // angle, the limit of grazing light: the two refracted rays from
        // the foot of P's vertical down to the water's edge.
        pair(yS, kWaterEdgeY, Extended(sub32(kWaterEdgeY, yS)));
    } else {
        // Snell's window: T sees the whole air within this cone.
        const int32_t offset = pair(view.frame.observerY, yS, Extended(view.tToSurface));
        for (const int32_t edge : {add32(x, offset), sub32(x, offset)}) {
            canvas.moveTo(edge, sub32(yS, 6));
            canvas.lineTo(edge, add32(yS, 7));
        }
    }
}

std::vector<std::string> readoutLines(const OverlayPair& last, bool twoEyes)
{
    const bool fromAir = last.frame.fromAir;
    std::vector<std::string> lines;
    lines.emplace_back(res::tr(res::kShowReadout));
    lines.push_back(
        res::filledIn(res::tr(res::kReadoutAngles), {degrees(last.angle1), degrees(last.angle2)}));
    lines.push_back(
        res::filledIn(res::tr(res::kReadoutRefracted),
                      {degrees(arcsine(last.sinOut1)), degrees(arcsine(last.sinOut2))}));
    // From the air the image lies under the water, from the water above it.
    const bool below = (last.imageDY >= 0) == fromAir;
    const std::string depth = res::filledIn(
        res::tr(below ? res::kReadoutBelow : res::kReadoutAbove), {magnitude(last.imageDY)});
    const std::string sideways =
        last.imageDX == 0
            ? std::string(res::tr(res::kReadoutOnVertical))
            : res::filledIn(res::tr(last.imageDX > 0 ? res::kReadoutRight : res::kReadoutLeft),
                            {magnitude(last.imageDX)});
    lines.push_back(res::filledIn(res::tr(res::kReadoutImage), {depth, sideways}));
    const Extended h = last.surfaceToP;
    const auto ratio = [&](int32_t dy) {
        return decimal(quotient(static_cast<Extended>(dy), h), 3);
    };
    lines.push_back(res::filledIn(
        res::tr(fromAir ? res::kReadoutDepthRatio : res::kReadoutHeightRatio),
        {std::to_string(last.imageDY), std::to_string(last.surfaceToP), ratio(last.imageDY)}));
    lines.push_back(
        res::filledIn(res::tr(fromAir ? res::kReadoutStraightDown : res::kReadoutStraightUp),
                      {decimal(quotient(Extended(1), static_cast<Extended>(last.indexRatio)), 3)}));
    if (twoEyes) {
        const std::optional<int32_t> two = sagittalDY(last);
        lines.push_back(two ? res::filledIn(res::tr(res::kReadoutTwoEyes),
                                            {std::to_string(*two), std::to_string(last.surfaceToP),
                                             ratio(*two)})
                            : std::string(res::tr(res::kReadoutTwoEyesNone)));
    }
    return lines;
}

void drawReadout(Canvas& canvas, const OverlayView& view, const std::vector<std::string>& lines,
                 const std::vector<std::string>& shown)
{
    const Box& box = view.readout;
    const auto top = [&](size_t line) {
        return box.top + kReadoutMargin + kReadoutLine * static_cast<int>(line);
    };
    if (shown.size() != lines.size()) {
        canvas.setPen(clBlack);
        canvas.setBrush(clWhite);
        canvas.rectangle(box.left, box.top, box.right, box.bottom);
        canvas.setFontSize(8);
        for (size_t i = 0; i < lines.size(); ++i) {
            canvas.textOut(box.left + 5, top(i), lines[i]);
        }
        return;
    }
    // Only the lines that changed, each on a white strip of its own inside
    // the frame: the rest stays as it is.
    bool inked = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == shown[i]) {
            continue;
        }
        if (!inked) {
            canvas.setPen(clWhite);
            canvas.setBrush(clWhite);
            canvas.setFontSize(8);
            inked = true;
        }
        canvas.rectangle(box.left + 1, top(i), box.right - 1, top(i) + kReadoutLine);
        canvas.textOut(box.left + 5, top(i), lines[i]);
    }
}

bool readoutShown(const OverlayChoices& choices, const OverlayView& view,
                  const std::vector<OverlayPair>& pairs)
{
    return view.sketch && choices[OverlayChoice::Readout] && !pairs.empty() &&
           !view.readoutCovered && !view.sweep;
}

size_t OverlayPainter::drawAll(Overlay& overlay, const OverlayChoices& choices,
                               const OverlayView& view, const std::vector<OverlayPair>& pairs)
{
    CountingOverlay counted(overlay);
    if (!view.sketch) {
        return 0;
    }
    if (choices[OverlayChoice::Caustic]) {
        drawCaustic(counted, view);
    }
    if (choices[OverlayChoice::Critical]) {
        drawCriticalRays(counted, view);
    }
    if (choices[OverlayChoice::Sagittal]) {
        drawSagittalRings(counted, pairs, 0);
    }
    readout_.clear();
    if (readoutShown(choices, view, pairs)) {
        const std::vector<std::string> lines =
            readoutLines(pairs.back(), choices[OverlayChoice::Sagittal]);
        drawReadout(counted, view, lines, readout_);
        readout_ = lines;
    }
    return counted.count;
}

void OverlayPainter::update(Overlay& overlay, const OverlayChoices& asked, const OverlayView& view,
                            const std::vector<OverlayPair>& pairs)
{
    // The dashed extensions are the picture's own: none of the overlay.
    OverlayChoices choices = asked;
    choices.set(OverlayChoice::Dashed, false);
    // What may be drawn on top of a fresh drawing before the next: as much
    // again as it, and some twenty thousand operations more (a run's
    // readouts and rings, some 1 500 key presses), so that the overlay's
    // record stays well inside its bound while a run never clears it.
    constexpr size_t kSlack = 20000;
    const bool onlyAdded = valid_ && choices == choices_ && view == view_ &&
                           pairs.size() >= pairs_ && sinceClear_ <= 2 * fresh_ + kSlack;
    if (onlyAdded && pairs.size() == pairs_) {
        return;
    }
    if (onlyAdded) {
        CountingOverlay counted(overlay);
        if (view.sketch && choices[OverlayChoice::Sagittal]) {
            drawSagittalRings(counted, pairs, pairs_);
        }
        if (readoutShown(choices, view, pairs)) {
            const std::vector<std::string> lines =
                readoutLines(pairs.back(), choices[OverlayChoice::Sagittal]);
            drawReadout(counted, view, lines, readout_);
            readout_ = lines;
        }
        sinceClear_ += counted.count;
        drawn_ = drawn_ || counted.count > 0;
    } else {
        if (drawn_) {
            overlay.clear();
        }
        fresh_ = drawAll(overlay, choices, view, pairs);
        sinceClear_ = fresh_;
        drawn_ = fresh_ > 0;
    }
    valid_ = true;
    choices_ = choices;
    view_ = view;
    pairs_ = pairs.size();
}

} // namespace vodogled
