#!/usr/bin/env python3
"""An exact model of the ray-pair solver, written from its formulas alone.

Every value is an exact rational (fractions.Fraction). Each operation is
rounded to a 64-bit significand, nearest with ties to even; each stored field
to a double; sines and cosines of a double are correctly rounded to 64 bits
by a series in integers at a precision that grows until the rounding is
decided (Ziv's test); pi is pi rounded to 64 bits, from Machin's formula. No
floating point of the machine and nothing of the program takes part, except
that a double written as Python's float is an exact binary64 value.

  pair_solver_model.py                prints the rows of the solver's table,
                                      the pixels of the drawings it pins and
                                      the backdrops from their layout
  pair_solver_model.py --check ROOT   checks the numbers in the tests under
                                      the source tree ROOT against the model

Each pair is also checked against the geometry in plain floating point (the
image where the two refracted rays, followed back, meet): the model's pixels
must be that point rounded. The check also holds the model's sine to MPFR's
values on the sine's hard cases (tests/sine_hard_cases).
"""

import math
import re
import sys
from fractions import Fraction as F


class Failure(Exception):
    """An arithmetic failure of the solver."""


def round_bits(x, bits):
    """x rounded to `bits` significant bits, to nearest with ties to even."""
    if x == 0:
        return F(0)
    negative = x < 0
    a = -x if negative else x
    # 2^e <= a < 2^(e+1)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if a < F(2) ** e:
        e -= 1
    scale = F(2) ** (bits - 1 - e)
    scaled = a * scale
    q, r = divmod(scaled.numerator, scaled.denominator)
    twice = 2 * r
    if twice > scaled.denominator or (twice == scaled.denominator and q % 2 == 1):
        q += 1
    result = F(q) / scale
    return -result if negative else result


def ext(x):
    return round_bits(x, 64)


DOUBLE_OVERFLOW = (F(2) - F(2) ** -53) * F(2) ** 1023


def store(x):
    """A named result, stored as a double."""
    d = round_bits(x, 53)
    if abs(d) >= DOUBLE_OVERFLOW:
        raise Failure("overflow")
    return d


def quotient(a, b):
    if b == 0:
        raise Failure("division by zero")
    return ext(F(a) / F(b))


def square_root(x):
    if x < 0:
        raise Failure("square root of a negative number")
    if x == 0:
        return F(0)
    k = 200
    n = x * F(4) ** k
    whole = n.numerator // n.denominator
    root = math.isqrt(whole)
    inexact = root * root != n
    # The root has some 200 bits: half a unit as the sticky bit rounds it
    # as the exact root would.
    return ext((F(root) + (F(1, 2) if inexact else 0)) / F(2) ** k)


def round_half_even(x):
    n = x.numerator // x.denominator
    rest = x - n
    if rest > F(1, 2) or (rest == F(1, 2) and n % 2 == 1):
        n += 1
    if not -(2**63) <= n < 2**63:
        raise Failure("rounding beyond 64 bits")
    return n


def wrap32(n):
    return (n + 2**31) % 2**32 - 2**31


def pi_fixed(bits):
    """pi · 2^bits within 4 units, from pi = 16 atan(1/5) − 4 atan(1/239)."""
    guard = bits + 20

    def atan_inverse(n):
        total, term, k, sign = 0, (1 << guard) // n, 1, 1
        while term:
            total += sign * (term // k)
            term //= n * n
            k += 2
            sign = -sign
        return total

    return (16 * atan_inverse(5) - 4 * atan_inverse(239)) >> 20


PI = ext(F(pi_fixed(200), 2**200))


def sine_cosine(x, cosine):
    """sin or cos of the double x (|x| < 8), correctly rounded to 64 bits."""
    if x == 0:
        return F(1) if cosine else F(0)
    # Enough fraction bits to hold x exactly, and 64 beyond its last.
    precision = max(128, x.denominator.bit_length() + 64)
    while True:
        p = precision
        X = (x * F(2) ** p).numerator
        half_pi = pi_fixed(p) // 2
        n = (2 * X + half_pi) // (2 * half_pi)
        r = X - n * half_pi
        # sin or cos of r by its series, truncating at every step.
        odd = (n + (1 if cosine else 0)) % 2 == 1
        term = (1 << p) if odd else r
        total, k, terms = 0, (1 if odd else 2), 0
        while term:
            total += term
            term = -(term * r * r >> (2 * p)) // (k * (k + 1))
            k += 2
            terms += 1
        quadrant = (n + (1 if cosine else 0)) % 4
        if quadrant >= 2:
            total = -total
        error = 16 + 4 * abs(n) + 4 * terms
        low = ext(F(total - error, 2**p))
        high = ext(F(total + error, 2**p))
        if low == high:
            return low
        precision *= 2


def sine(angle):
    return sine_cosine(angle, False)


def cosine(angle):
    return sine_cosine(angle, True)


def angles(scene):
    """The angle stage: the incidence angles and the refracted sines."""
    s = scene
    degrees1 = ext(F(s["StartAngleDeg"]) - wrap32(s["AngleStepDeg"] * s["StepIndex"]))
    s["Angle1"] = store(ext(ext(degrees1 * PI) / 180))
    degrees2 = ext(degrees1 - s["PairAngleDeg"])
    s["Angle2"] = store(ext(ext(degrees2 * PI) / 180))
    s["SinOut1"] = store(ext(sine(s["Angle1"]) * F(s["IndexRatio"])))
    s["SinOut2"] = store(ext(sine(s["Angle2"]) * F(s["IndexRatio"])))


def refracted_tangent(sin_out):
    return store(quotient(sin_out, square_root(ext(1 - ext(sin_out * sin_out)))))


def surface_offset(angle, surface_to_p):
    return store(quotient(ext(sine(angle) * surface_to_p), cosine(angle)))


def image(scene):
    """The image stage: crossings, image and ends on the observer line."""
    s = scene
    s["TanOut1"] = refracted_tangent(s["SinOut1"])
    s["TanOut2"] = refracted_tangent(s["SinOut2"])
    tan1 = quotient(sine(s["Angle1"]), cosine(s["Angle1"]))
    tan2 = quotient(sine(s["Angle2"]), cosine(s["Angle2"]))
    s["CrossGap"] = store(ext(ext(tan1 - tan2) * s["SurfaceToP"]))
    s["ImageRun"] = store(
        quotient(ext(s["CrossGap"] * s["TanOut1"]), ext(s["TanOut1"] - s["TanOut2"]))
    )
    s["SurfDX1"] = surface_offset(s["Angle1"], s["SurfaceToP"])
    s["SurfDX2"] = surface_offset(s["Angle2"], s["SurfaceToP"])
    s["ImageDX"] = pixels(ext(s["SurfDX1"] - s["ImageRun"]))
    if s["TanOut1"] == 0:
        depth = quotient(-s["CrossGap"], s["TanOut2"])
    else:
        depth = quotient(s["ImageRun"], s["TanOut1"])
    s["ImageDY"] = pixels(depth)
    run = wrap32(s["ImageDY"] + s["TToSurface"])
    image_x = wrap32(s["HorShift"] + s["ImageDX"])
    s["EndX1"] = store(ext(ext(run * s["TanOut1"]) + image_x))
    s["EndX2"] = store(ext(ext(run * s["TanOut2"]) + image_x))


def pixels(value):
    n = round_half_even(value)
    if not -(2**31) <= n < 2**31:
        raise Failure("the image lies beyond the 32-bit range")
    return n


def scene(view, start=48.59, pair_index=0, pair_angle=1, step=1):
    return {
        "StartAngleDeg": start,
        "StepIndex": pair_index,
        "PairAngleDeg": pair_angle,
        "AngleStepDeg": step,
        "IndexRatio": 4.0 / 3.0 if view == 1 else 0.75,
        "SurfaceToP": 200,
        "TToSurface": 50,
        "HorShift": 400,
        "VertShift": 150,
        "View": view,
    }


def solved(view, start=48.59, pair_index=0, pair_angle=1, step=1):
    s = scene(view, start, pair_index, pair_angle, step)
    angles(s)
    image(s)
    check_geometry(s)
    return s


def check_geometry(s):
    """The image of the pair by the geometry in floating point: each ray
    leaves P at theta, crosses the surface SurfaceToP·tan(theta) across and
    leaves it at phi with sin(phi) = ratio·sin(theta); followed back, the two
    refracted rays meet where the model's rounded image lies."""
    start, step, k = s["StartAngleDeg"], s["AngleStepDeg"], s["StepIndex"]
    theta1 = math.radians(start - step * k)
    theta2 = math.radians(start - step * k - s["PairAngleDeg"])
    h, n = s["SurfaceToP"], s["IndexRatio"]
    x1, x2 = h * math.tan(theta1), h * math.tan(theta2)
    t1 = math.tan(math.asin(n * math.sin(theta1)))
    t2 = math.tan(math.asin(n * math.sin(theta2)))
    depth = (x1 - x2) / (t1 - t2)
    image_x = x1 - depth * t1
    for name, value in (("ImageDX", image_x), ("ImageDY", depth)):
        if abs(s[name] - value) > 0.5 + 1e-9 * abs(value):
            raise SystemExit(f"{name} {s[name]} is not the geometry's {value} rounded")


FIELDS = ["Angle1", "Angle2", "SinOut1", "SinOut2", "TanOut1", "TanOut2", "CrossGap",
          "ImageRun", "SurfDX1", "SurfDX2", "ImageDX", "ImageDY", "EndX1", "EndX2"]

# name, view, start angle, pair index, pair angle, angle step
TABLE = [
    ("AirDefaultsPair0", 1, 48.59, 0, 1, 1),
    ("AirDefaultsPair1", 1, 48.59, 1, 1, 1),
    ("AirStraightDown", 1, 48.59, 48, 1, 1),
    ("AirPastTheNormal", 1, 48.59, 90, 1, 1),
    ("AirRay1OnTheNormal", 1, 45, 45, 1, 1),
    ("WaterRay1OnTheNormal", 2, 45, 45, 1, 1),
    ("WaterGrazing", 2, 85, 0, 1, 1),
    ("WaterStep5Pair5", 2, 45, 5, 5, 5),
]


def show(value):
    return str(value) if isinstance(value, int) else repr(float(value))


def table_rows():
    rows = {}
    for name, view, start, k, pair, step in TABLE:
        s = solved(view, start, k, pair, step)
        rows[name] = [view, start, k, pair, step] + [s[f] for f in FIELDS]
    return rows


def opening_ray():
    """The opening picture's ray: pair 0's ray 1 and its crossing."""
    s = scene(1)
    s["StepIndex"] = 0
    angles(s)
    return surface_offset(s["Angle1"], s["SurfaceToP"])


def point_drawings():
    """The pixels that the point tracing draws, pair by pair, from the air:
    the image dot, the two crossings and the two ends on the observer line."""
    y_eye = 150
    y_surface = y_eye + 50
    pairs = [solved(1, pair_index=k) for k in range(3)]

    def drawn(s):
        x, y = s["HorShift"] + s["ImageDX"], y_surface + s["ImageDY"]
        return {
            "dot": f"ellipse {x - 3} {y - 3} {x + 3} {y + 3}",
            "cross1": f"line {s['HorShift'] + round_half_even(s['SurfDX1'])} {y_surface}",
            "cross2": f"line {s['HorShift'] + round_half_even(s['SurfDX2'])} {y_surface}",
            "image": f"move {x} {y}",
            "end1": f"line {round_half_even(s['EndX1'])} {y_eye}",
            "end2": f"line {round_half_even(s['EndX2'])} {y_eye}",
        }

    first, second, third = (drawn(s) for s in pairs)
    d1 = opening_ray()
    return {
        "tests/unit/expected/start_opening_picture.txt": [
            f"line {400 + round_half_even(d1)} {y_surface}",
            f"line {400 + round_half_even(-d1)} {y_surface}",
        ],
        "tests/unit/expected/point_first_pair_from_the_air.txt": [
            first["dot"], first["cross1"], first["cross2"],
            first["image"], first["end1"], first["image"], first["end2"],
        ],
        # The third key press erases the second pair's refracted rays first.
        "tests/unit/expected/point_third_pair_from_the_air.txt": [
            third["dot"], second["image"], second["end1"], second["image"], second["end2"],
            third["cross1"], third["cross2"], third["image"], third["end1"],
            third["image"], third["end2"],
        ],
    }


def sweep_pair(view, pair_index):
    """The pixels of one swept pair: the image dot (or, above the picture,
    where the line of sight is cut), the point and the middle ray, shifted so
    that the two refracted rays reach the observer line about the eye."""
    start = 48.59 if view == 1 else 85.5  # the sweep nudges 85 to 85.5
    s = solved(view, start, pair_index)
    y_eye = s["VertShift"] if view == 1 else 700 - s["VertShift"]
    toward_p = 1 if view == 1 else -1
    y_surface = y_eye + toward_p * s["TToSurface"]
    y_point = y_surface + toward_p * s["SurfaceToP"]
    y_image = y_surface + toward_p * s["ImageDY"]
    mean_end = ext(ext(s["EndX1"] + s["EndX2"]) / 2)
    shift = round_half_even(ext(s["HorShift"] - mean_end))
    x_point = s["HorShift"] + shift
    x_image = x_point + s["ImageDX"]
    x_middle = x_point + round_half_even(ext(ext(s["SurfDX1"] + s["SurfDX2"]) / 2))
    x_eye = shift + round_half_even(mean_end)
    lines = []
    if view == 1 or y_image > 100:
        lines.append(f"ellipse {x_image - 3} {y_image - 3} {x_image + 3} {y_image + 3}")
    lines += [f"ellipse {x_point - 3} {y_point - 3} {x_point + 3} {y_point + 3}",
              f"move {x_point} {y_point}", f"line {x_middle} {y_surface}"]
    if view == 2 and y_image < 100:
        product = wrap32((y_eye - 100) * (s["ImageDX"] + shift))
        cut = round_half_even(ext(F(product) / (s["ImageDY"] + s["TToSurface"])))
        lines.append(f"move {s['HorShift'] + cut} 100")
    else:
        lines.append(f"move {x_image} {y_image}")
    lines.append(f"line {x_eye} {y_eye}")
    return lines


def sweep_drawings():
    """The swept pairs whose drawings the sweep's test spells out, each after
    the name of the test that holds it."""
    return [
        ("FromTheAirStraightDownTheImageLiesAtThreeQuartersOfTheDepth", sweep_pair(1, 48)),
        ("FromTheWaterTheImageLiesFartherThanTheCeiling", sweep_pair(2, 84)),
        ("FromTheWaterAnImageAboveThePictureIsCutAtItsTopEdge", sweep_pair(2, 0)),
    ]


def backdrop(view, subject_mode, surface_to_p):
    """The backdrop's drawing, whole, from its layout at the default geometry
    (VertShift 150, TToSurface 50, HorShift 400, the mirror at 700)."""
    vert_shift, t_to_surface, x = 150, 50, 400
    out = ["pen clMenu", "brush clMenu", "rect 1 95 1024 800", "pen clBlack", "font 8",
           "brush clAqua"]
    if view == 1:
        y_s = vert_shift + t_to_surface
        y_p = y_s + surface_to_p
        out += [f"rect 1 {y_s} 1024 {y_p}", f"text 10 {y_s + surface_to_p // 2 - 7} VODA",
                "brush clWhite", f"rect 1 100 1024 {y_s}",
                f"text 100 {(y_s - 100) // 2 + 90} ZRAK", f"text 10 {y_s - 14} GLADINA",
                "brush clMenu", f"text 10 {y_p + 2} DNO", f"move 1 {y_s}", f"line 800 {y_s}",
                f"move 1 {y_p}", f"line 800 {y_p}", f"move {x} {vert_shift}", f"line {x} {y_p}",
                "brush clBlack"]
        if subject_mode == 1:
            out += [f"ellipse {x - 3} {y_p - 3} {x + 3} {y_p + 3}", "font 14", "brush clMenu",
                    f"text {x - 4} {y_p + 6} P", "font 12", "text 100 408 PRITISKAJ TIPKO N!"]
        return out
    y_s = 700 - vert_shift - t_to_surface
    y_p = y_s - surface_to_p
    out += [f"text 10 {y_s - 14} GLADINA", "brush clWhite", f"rect 1 {y_p} 1024 {y_s}"]
    if surface_to_p > 50:
        out.append(f"text 10 {y_s - 14} GLADINA")
    out += ["brush clAqua", f"rect 1 {y_s} 1024 600", f"text 10 {y_s + (600 - y_s) // 2} VODA",
            "brush clMenu", f"rect 1 100 1024 {y_p}", "brush clWhite",
            f"text 10 {y_s - surface_to_p // 2} ZRAK", "brush clMenu",
            f"text 10 {y_p - 16} STROP", "brush clBlack"]
    if subject_mode == 1:
        out += [f"ellipse {x - 3} {y_p - 3} {x + 3} {y_p + 3}", "font 14", "brush clMenu",
                f"text 100 {(y_p - 100) // 2 + 100} PRITISKAJ TIPKO N!",
                f"text {x - 4} {y_p - 26} P", "font 12"]
    return out


def backdrops():
    return {
        "tests/unit/expected/backdrop_air_with_p.txt": backdrop(1, 1, 200),
        "tests/unit/expected/backdrop_water_with_p.txt": backdrop(2, 1, 200),
        "tests/unit/expected/backdrop_water_thin_sweep.txt": backdrop(2, 2, 50),
    }


def in_order(text, wanted, start=0):
    """Whether the strings of `wanted` occur in `text` in that order, and
    the first that does not."""
    for piece in wanted:
        found = text.find(piece, start)
        if found < 0:
            return False, piece
        start = found + len(piece)
    return True, None


def extended_bits(v):
    """The sign and biased exponent, and the significand, of a normal value
    of 64 significant bits."""
    a = abs(v)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if a < F(2) ** e:
        e -= 1
    significand = a / F(2) ** (e - 63)
    assert significand.denominator == 1
    return (0x8000 if v < 0 else 0) | (e + 16383), significand.numerator


def check_hard_sines(root):
    """The model's own sine on the sine's hard cases, whose MPFR values the
    program's test keeps: those within the model's range must agree."""
    table = open(f"{root}/tests/sine_hard_cases/hard_cases.h", encoding="utf-8").read()
    problems = []
    rows = re.findall(r"\{(\S+), \{(0x\w+), (0x\w+)\}, \{(0x\w+), (0x\w+)\}\}", table)
    for angle, *words in rows:
        x = float.fromhex(angle)
        if abs(x) >= 8:
            continue
        expected = [int(w, 16) for w in words]
        if [*extended_bits(sine(F(x))), *extended_bits(cosine(F(x)))] != expected:
            problems.append(f"the model's sine or cosine of {angle} is not MPFR's")
    if not rows:
        problems.append("no hard cases of the sine found")
    return problems


def check(root):
    problems = check_hard_sines(root)
    solver_test = open(f"{root}/tests/unit/optics_pair_solver_test.cpp", encoding="utf-8").read()
    flat = re.sub(r"\s+", "", solver_test)
    for name, values in table_rows().items():
        match = re.search(r'PairCase\{"' + name + r'",([^{}]*),\{([^{}]*)\}\}', flat)
        if not match:
            problems.append(f"the table has no row {name}")
            continue
        numbers = (match.group(1) + "," + match.group(2)).split(",")
        if len(numbers) != len(values) or any(
            F(float(a)) != F(b) for a, b in zip(numbers, values)
        ):
            model = ", ".join(map(show, values))
            problems.append(f"row {name}: the table has {', '.join(numbers)}, the model {model}")
    for path, lines in point_drawings().items():
        text = open(f"{root}/{path}", encoding="utf-8").read()
        ok, missing = in_order(text, [line + "\n" for line in lines])
        if not ok:
            problems.append(f"{path}: no '{missing.strip()}' where the model draws it")
    for path, lines in backdrops().items():
        if open(f"{root}/{path}", encoding="utf-8").read() != "".join(l + "\n" for l in lines):
            problems.append(f"{path} is not the backdrop's layout")
    sweep_test = open(f"{root}/tests/unit/optics_sweep_test.cpp", encoding="utf-8").read()
    for test, lines in sweep_drawings():
        at = sweep_test.find(test)
        if at < 0:
            problems.append(f"optics_sweep_test.cpp has no test {test}")
            continue
        ok, missing = in_order(sweep_test, ['"' + line + '"' for line in lines], at)
        if not ok:
            problems.append(f"optics_sweep_test.cpp, {test}: no {missing} where the model draws it")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        return check(sys.argv[2])
    if len(sys.argv) != 1:
        print(__doc__)
        return 2
    for name, values in table_rows().items():
        head = ", ".join(show(v) for v in values[:5])
        body = ", ".join(show(v) for v in values[5:])
        print(f'PairCase{{"{name}", {head}, {{{body}}}}},')
    for path, lines in point_drawings().items():
        print(f"\n{path}:\n  " + "\n  ".join(lines))
    for path, lines in backdrops().items():
        print(f"\n{path} (whole):\n  " + "\n  ".join(lines))
    for test, lines in sweep_drawings():
        print(f"\noptics_sweep_test.cpp, {test}:\n  " + "\n  ".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
