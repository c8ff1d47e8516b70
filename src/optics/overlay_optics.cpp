#include "optics/overlay_optics.h"

#include "optics/extended_math.h"

namespace vodogled {

namespace {

Extended cube(const Extended& v)
{
    return v * v * v;
}

/// √(1 − s²): the cosine of an angle of sine s, none at or beyond |s| = 1.
std::optional<Extended> cosineOfSine(const Extended& s)
{
    const Extended room = Extended(1) - s * s;
    if (room <= Extended(0)) {
        return std::nullopt;
    }
    return squareRoot(room);
}

} // namespace

double middleAngle(double angle1, double angle2)
{
    return toDouble((static_cast<Extended>(angle1) + angle2) / 2);
}

std::optional<Extended> sagittalDepth(double angle, int32_t h, double n)
{
    const Extended cosTheta = cosine(angle);
    if (cosTheta <= Extended(0)) {
        return std::nullopt;
    }
    const Extended ratio = n;
    const std::optional<Extended> cosPhi = cosineOfSine(sine(angle) * ratio);
    if (!cosPhi) {
        return std::nullopt;
    }
    return quotient(static_cast<Extended>(h) * *cosPhi, ratio * cosTheta);
}

double rayReaching(int32_t h, int32_t d, int32_t across, double n)
{
    const Extended ratio = n;
    const Extended height = h;
    const Extended eye = d;
    const Extended wanted = across;
    // The rays that leave the surface: up to the critical angle from the
    // denser side, up to grazing from the other.
    const double limit =
        n > 1 ? arcsine(toDouble(quotient(Extended(1), ratio))) : toDouble(kPi / 2);
    double low = -limit;
    double high = limit;
    for (int step = 0; step < 80; ++step) {
        const double middle = toDouble((static_cast<Extended>(low) + high) / 2);
        if (middle == low || middle == high) {
            break;
        }
        const Extended sinPhi = sine(middle) * ratio;
        const std::optional<Extended> cosPhi = cosineOfSine(sinPhi);
        const Extended reach = cosPhi ? height * quotient(sine(middle), cosine(middle)) +
                                            eye * quotient(sinPhi, *cosPhi)
                                      : (middle < 0 ? -wanted - 1 : wanted + 1);
        (reach < wanted ? low : high) = middle;
    }
    return toDouble((static_cast<Extended>(low) + high) / 2);
}

CausticPoint causticPoint(Extended sinTheta, Extended cosTheta, Extended cosPhi, int32_t h,
                          Extended n)
{
    const Extended height = h;
    const Extended tanTheta = quotient(sinTheta, cosTheta);
    return {height * (n * n - 1) * cube(tanTheta),
            quotient(height * cube(cosPhi), n * cube(cosTheta))};
}

std::vector<CausticPoint> causticSide(int32_t h, double n, int32_t far)
{
    std::vector<CausticPoint> side;
    const Extended ratio = n;
    if (n > 1) {
        // Equal steps of φ, 1° each: the depth falls fastest near the
        // critical angle, where θ hardly moves.
        constexpr int kSteps = 90;
        for (int k = 0; k <= kSteps; ++k) {
            const double phi = toDouble(radians(Extended(k)));
            const Extended sinPhi = k == kSteps ? Extended(1) : sine(phi);
            const Extended cosPhi = k == kSteps ? Extended(0) : cosine(phi);
            const Extended sinTheta = quotient(sinPhi, ratio);
            const std::optional<Extended> cosTheta = cosineOfSine(sinTheta);
            if (!cosTheta) {
                break;
            }
            side.push_back(causticPoint(sinTheta, *cosTheta, cosPhi, h, ratio));
        }
        return side;
    }
    // Toward grazing rays the image runs off without end: half-degree steps
    // of θ until the curve has left the picture.
    const Extended limit = far;
    for (int k = 0; k < 180; ++k) {
        const double theta = toDouble(radians(Extended(k) / 2));
        const Extended sinTheta = sine(theta);
        const Extended cosTheta = cosine(theta);
        const Extended sinPhi = sinTheta * ratio;
        const std::optional<Extended> cosPhi = cosineOfSine(sinPhi);
        if (!cosPhi) {
            break;
        }
        const CausticPoint point = causticPoint(sinTheta, cosTheta, *cosPhi, h, ratio);
        side.push_back(point);
        const Extended across = point.across.isNegative() ? -point.across : point.across;
        if (across > limit || point.depth > limit) {
            break;
        }
    }
    return side;
}

Extended criticalTangent(double n)
{
    const Extended ratio = n;
    const Extended s = n > 1 ? quotient(Extended(1), ratio) : ratio;
    return quotient(s, squareRoot(Extended(1) - s * s));
}

double arcsine(double s)
{
    const Extended target = s;
    double low = toDouble(-kPi / 2);
    double high = toDouble(kPi / 2);
    // The sine rises over the whole range, so the angle stays between the
    // two: a few halvings bring it near, then Newton's steps, each kept
    // inside what is left of the range, or a halving where one would leave
    // it, until the angle no longer moves.
    double angle = 0;
    for (int step = 0; step < 6; ++step) {
        angle = toDouble((static_cast<Extended>(low) + high) / 2);
        (sine(angle) < target ? low : high) = angle;
    }
    angle = toDouble((static_cast<Extended>(low) + high) / 2);
    for (int step = 0; step < 40; ++step) {
        const Extended miss = sine(angle) - target;
        if (miss.isZero()) {
            break;
        }
        (miss < Extended(0) ? low : high) = angle;
        const Extended slope = cosine(angle);
        double next = slope > Extended(0)
                          ? toDouble(static_cast<Extended>(angle) - quotient(miss, slope))
                          : low;
        if (!(next >= low && next <= high)) {
            next = toDouble((static_cast<Extended>(low) + high) / 2);
        }
        if (next == angle) {
            break;
        }
        angle = next;
    }
    return angle;
}

Extended degreesOf(double radians)
{
    return static_cast<Extended>(radians) * 180 / kPi;
}

} // namespace vodogled
