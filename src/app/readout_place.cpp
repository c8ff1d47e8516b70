#include "app/readout_place.h"

#include "res/form_design.h"
#include "res/lesson_strip_design.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vodogled {

namespace {

constexpr int kWidth = res::kReadoutWidth;
constexpr int kHeight = res::kReadoutHeight;
/// The lowest place's top: the box ends at row 744.
constexpr int kLowest = 744 - kHeight;
/// The highest, just inside the sketch's top (y 100).
constexpr int kHighest = 104;
constexpr int kStep = 8;
/// From the water nothing is drawn below its water, which ends at y 600.
constexpr Box kBelowTheWater{8, 616, 8 + kWidth, 616 + kHeight};

bool meet(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/// What a point run from the air draws, as boxes with a few pixels to
/// spare: the words at the left, the lines, the rays in the air (which
/// reach the picture's edges on both sides), P and its letter, and the
/// cone of P's light in the water, in which lie its rays, images, rings,
/// caustic and critical rays.
std::vector<Box> airSketch(const SceneState& s)
{
    const int64_t yS = int64_t{s.VertShift} + s.TToSurface;
    const int64_t yP = yS + s.SurfaceToP;
    const int64_t x = s.HorShift;
    // Where the rays at the critical angle meet the surface: tan 48.59° is
    // 1.1339, taken a little larger.
    const int64_t reach = int64_t{s.SurfaceToP} * 1134 / 1000 + 1;
    const int64_t yAir = (yS - 100) / 2 + 90;
    const int64_t yWater = yS + s.SurfaceToP / 2 - 7;
    const auto box = [](int64_t l, int64_t t, int64_t r, int64_t b) {
        const auto clamp = [](int64_t v) {
            return static_cast<int>(v < -100000 ? -100000 : v > 100000 ? 100000 : v);
        };
        return Box{clamp(l), clamp(t), clamp(r), clamp(b)};
    };
    return {
        box(1, s.VertShift - 4, 1024, yS + 3),         // the air's rays, the surface
        box(8, yS - 16, 64, yS),                       // its word
        box(8, yWater - 2, 64, yWater + 14),           // the water's
        box(96, yAir - 2, 150, yAir + 14),             // the air's
        box(96, 404, 270, 430),                        // "PRITISKAJ TIPKO N!"
        box(1, yP - 2, 801, yP + 3),                   // the bottom
        box(8, yP, 64, yP + 16),                       // its word
        box(x - 8, yP - 4, x + 16, yP + 28),           // P and its letter
        box(x - reach - 6, yS, x + reach + 7, yP + 4), // P's light in the water
    };
}

} // namespace

Box readoutPlace(const SceneState& scene, int screenWidth)
{
    if (scene.ViewMode != kViewFromAir) {
        return kBelowTheWater;
    }
    const bool wide = screenWidth == 1024;
    std::vector<Box> taken = airSketch(scene);
    if (!wide) {
        // The lesson's strip lies along the bottom there.
        taken.push_back(res::kLessonStripBand);
    }
    // Its left edge: right of the sketch's lines, or at the left.
    const std::array<int, 2> sides = wide ? std::array<int, 2>{790, 8} : std::array<int, 2>{8, 564};
    for (const int left : sides) {
        for (int top = kLowest; top >= kHighest; top -= kStep) {
            const Box place{left, top, left + kWidth, top + kHeight};
            bool free = true;
            for (const Box& t : taken) {
                free = free && !meet(place, t);
            }
            if (free) {
                return place;
            }
        }
    }
    // Nothing is free: the first place, over the sketch.
    return Box{sides[0], kLowest, sides[0] + kWidth, kLowest + kHeight};
}

} // namespace vodogled
