#!/usr/bin/env python3
"""An independent model of what the overlay draws beside the sketches,
from the geometry alone, in plain floating point (half a pixel is all the
drawing is held to):

- the image two eyes see along a ray from a point: the rays of a narrow
  bundle turned about the vertical through the point meet on that vertical,
  where the ray's own refracted ray, followed back, crosses it;
- the caustic: where the refracted rays of two neighbouring rays from P,
  followed back, meet, for rays from the vertical outward;
- the rays at the critical angle, the angle whose refracted ray grazes the
  surface: sin = 1/n from the denser side.

  overlay_model.py --check RUNNER   runs a table of settings through the
                                    runner (vodogled-replay or
                                    vodogled-script), every choice shown,
                                    and checks the overlay's lines in its
                                    log, and each dump's SagittalDY,
                                    against the model

Nothing of the program's formulas is used: the points are found as
intersections of rays, and a sweep's middle ray as the ray from the bottom's
(ceiling's) point that reaches the eye T, by bisection.
"""

import math
import subprocess
import sys

# The program's scene: from the water the picture is the air view mirrored
# as 700 - y; the water of that view ends at y = 600, the picture's top is
# at y = 95.
MIRROR = 700
WATER_EDGE = 600
PICTURE_TOP = 95
HALF = 0.5 + 1e-6


def ratio(view):
    """n on P's side over n on the observers' side."""
    return 4.0 / 3.0 if view == 1 else 0.75


class Frame:
    def __init__(self, view, vert_shift, t_to_surface):
        self.view = view
        self.observer = vert_shift if view == 1 else MIRROR - vert_shift
        self.surface = self.observer + t_to_surface if view == 1 else self.observer - t_to_surface

    def beyond(self, depth):
        """y of a point `depth` beyond the surface, on P's side."""
        return self.surface + depth if self.view == 1 else self.surface - depth


def refracted(theta, n):
    """The refracted ray's angle from the normal, none if totally reflected."""
    s = n * math.sin(theta)
    return math.asin(s) if abs(s) < 1 else None


def back_line(h, theta, n):
    """The refracted ray of the ray at theta from a point h beyond the
    surface, followed back beyond it: (x0, slope) with x = x0 - slope·depth
    across from the point's vertical."""
    phi = refracted(theta, n)
    return h * math.tan(theta), math.tan(phi)


def sagittal_depth(h, theta, n):
    """Where the ray's refracted ray, followed back, crosses the point's
    vertical; h/n straight down, where all rays do."""
    phi = refracted(theta, n)
    if phi is None or math.cos(theta) <= 0:
        return None
    if abs(theta) < 1e-12:
        return h / n
    x0, slope = back_line(h, theta, n)
    return x0 / slope


def tangential(h, theta, n, step=1e-6):
    """Where the refracted rays of the rays at theta and theta + step,
    followed back, meet: (across, depth)."""
    x1, s1 = back_line(h, theta, n)
    x2, s2 = back_line(h, theta + step, n)
    depth = (x2 - x1) / (s2 - s1)
    return x1 - s1 * depth, depth


def caustic(h, n, far):
    """Points of one side of the caustic, less than a twentieth of a pixel
    apart, from the vertical outward: to the critical angle from the air,
    and from the water until it leaves the picture by far."""
    limit = math.asin(1 / n) if n > 1 else math.pi / 2
    end = limit - 1e-5

    def point(theta):
        return tangential(h, theta, n)

    points = [point(0.0)]
    theta = 0.0
    step = 1e-3
    while theta < end:
        following = min(theta + step, end)
        p, q = points[-1], point(following)
        if max(abs(q[0] - p[0]), abs(q[1] - p[1])) > 0.05:
            step /= 2
            continue
        points.append(q)
        theta = following
        step *= 1.5
        if n < 1 and (abs(q[0]) > far or q[1] > far):
            break
    return points


def critical_tangent(n):
    s = 1 / n if n > 1 else n
    return s / math.sqrt(1 - s * s)


def sweep_middle(h, n, across, d):
    """The angle of the ray from a point h beyond the surface that reaches an
    eye `across` from the point's vertical and d from the surface, by
    bisection over the rays that leave the surface."""
    limit = math.asin(1 / n) if n > 1 else math.pi / 2
    low, high = -limit + 1e-12, limit - 1e-12
    reach = lambda t: h * math.tan(t) + d * math.tan(refracted(t, n))
    if across < 0:
        low, high = high, low
    for _ in range(200):
        middle = (low + high) / 2
        if (reach(middle) < across) == (across >= 0):
            low = middle
        else:
            high = middle
    return (low + high) / 2


# The runner's log ---------------------------------------------------------


def run(runner, lines):
    done = subprocess.run([runner], input="\n".join(lines) + "\n", capture_output=True,
                          text=True, check=False)
    if done.returncode != 0:
        raise AssertionError(f"the runner failed: {done.stderr}")
    return done.stdout.splitlines()


def overlay_now(log):
    """The overlay's operations since its last clear, as (pen, brush, op,
    numbers), and every dump's fields in order."""
    ops, dumps = [], []
    pen, brush = "clBlack", "clWhite"
    in_dump = False
    for line in log:
        if line == "> dump":
            dumps.append({})
            in_dump = True
            continue
        if line.startswith(">"):
            in_dump = False
        if in_dump and " " in line and not line.startswith("overlay"):
            name, value = line.split(" ", 1)
            dumps[-1][name] = float(value)
            continue
        if not line.startswith("overlay "):
            continue
        words = line.split(" ")[1:]
        if words[0] == "clear":
            ops = []
        elif words[0] == "pen":
            pen = words[1]
        elif words[0] == "brush":
            brush = words[1]
        elif words[0] in ("move", "line", "ellipse", "rect"):
            ops.append((pen, brush, words[0], [int(w) for w in words[1:]]))
    return ops, dumps


def polylines(ops, pen):
    lines = []
    for p, _, op, numbers in ops:
        if p != pen:
            continue
        if op == "move":
            lines.append([tuple(numbers)])
        elif op == "line":
            lines[-1].append(tuple(numbers))
    return lines


def near(point, model):
    """Whether both coordinates of a drawn point lie within half a pixel of
    the model's point."""
    return abs(point[0] - model[0]) <= HALF and abs(point[1] - model[1]) <= HALF


def on_curve(point, curve):
    return any(near(point, c) for c in curve)


# The checks ---------------------------------------------------------------

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def check_rings(row, ops, pairs):
    rings = [(n[0] + 3, n[1] + 3) for p, b, op, n in ops if op == "ellipse" and p == "clBlue"]
    wanted = []
    for s in pairs:
        n = s["IndexRatio"]
        frame = Frame(int(s["ViewMode"]), s["VertShift"], s["TToSurface"])
        depth = sagittal_depth(s["SurfaceToP"], (s["Angle1"] + s["Angle2"]) / 2, n)
        expect("SagittalDY" in s and (depth is None or abs(s["SagittalDY"] - depth) <= HALF),
               f"{row}: SagittalDY {s.get('SagittalDY')}, the two-eyed image {depth} beyond "
               "the surface")
        if depth is None:
            continue
        y = frame.beyond(depth)
        if frame.view == 2 and y <= 100.5:
            continue
        wanted.append((s["HorShift"], y))
    expect(len(rings) == len(wanted), f"{row}: {len(rings)} rings for {len(wanted)} pairs")
    for ring, model in zip(rings, wanted):
        expect(near(ring, model), f"{row}: a ring at {ring}, the two-eyed image at {model}")


def check_caustic(row, ops, s):
    view = int(s["ViewMode"])
    n, h, x = s["IndexRatio"], s["SurfaceToP"], s["HorShift"]
    frame = Frame(view, s["VertShift"], s["TToSurface"])
    lines = polylines(ops, "clPurple")
    expect(len(lines) == 2, f"{row}: {len(lines)} sides of the caustic")
    side = caustic(h, n, 4096)
    for line, sign in zip(lines, (1, -1)):
        curve = [(x + sign * a, frame.beyond(d)) for a, d in side]
        cusp = (x, frame.beyond(h / n))
        expect(near(line[0], cusp), f"{row}: the caustic starts at {line[0]}, its cusp is {cusp}")
        for point in line:
            expect(on_curve(point, curve), f"{row}: {point} is off the caustic")
        if view == 1:
            theta = math.asin(1 / n)
            meets = (x + sign * h * (n * n - 1) * math.tan(theta) ** 3, frame.surface)
            expect(near(line[-1], meets),
                   f"{row}: the caustic ends at {line[-1]}, it meets the surface at {meets}")
        else:
            last = line[-1]
            expect(last[1] < PICTURE_TOP or not 1 <= last[0] < 1024,
                   f"{row}: the caustic stops at {last}, inside the picture")


def check_critical(row, ops, s, sweep):
    view = int(s["ViewMode"])
    n, h, x = s["IndexRatio"], s["SurfaceToP"], s["HorShift"]
    frame = Frame(view, s["VertShift"], s["TToSurface"])
    lines = polylines(ops, "clGreen")
    tangent = critical_tangent(n)
    if sweep and view == 1:
        expect(not lines, f"{row}: rays at the critical angle in a sweep from the air")
        return
    if not sweep and view == 1:
        start, depth = (x, frame.beyond(h)), h
        end_y = frame.surface
    elif not sweep:
        start, depth = (x, frame.surface), WATER_EDGE - frame.surface
        end_y = WATER_EDGE
    else:
        start, depth = (x, frame.observer), s["TToSurface"]
        end_y = frame.surface
    wanted = [(x + depth * tangent, end_y), (x - depth * tangent, end_y)]
    rays = lines[:2]
    expect(len(rays) == 2, f"{row}: {len(lines)} lines at the critical angle")
    for ray, end in zip(rays, wanted):
        expect(near(ray[0], start) and near(ray[-1], end),
               f"{row}: a critical ray {ray[0]} to {ray[-1]}, the model's {start} to {end}")
    if sweep:
        ticks = lines[2:]
        expect(len(ticks) == 2, f"{row}: {len(ticks)} marks at the window's edges")
        for tick, end in zip(ticks, wanted):
            expect(abs(tick[0][0] - end[0]) <= HALF, f"{row}: the edge mark at {tick[0]}")


def check_sweep_rings(row, ops, s):
    view = int(s["ViewMode"])
    n, h = s["IndexRatio"], s["SurfaceToP"]
    frame = Frame(view, s["VertShift"], s["TToSurface"])
    rings = [(v[0] + 3, v[1] + 3) for p, b, op, v in ops if op == "ellipse" and p == "clBlue"]
    expect(len(rings) > 10, f"{row}: {len(rings)} rings in the sweep")
    for ring in rings:
        theta = sweep_middle(h, n, s["HorShift"] - ring[0], s["TToSurface"])
        model = (ring[0], frame.beyond(sagittal_depth(h, theta, n)))
        expect(near(ring, model), f"{row}: a ring at {ring}, the two-eyed image at {model}")


SHOW = ["show sagittal on", "show caustic on", "show critical on", "show readout on",
        "show dashed on"]


def point_row(name, setup, presses):
    lines = ["click Button12"] + setup + ["click Button1"] + SHOW
    for _ in range(presses):
        lines += ["key n", "dump"]
    return name, lines, False


def sweep_row(name, setup):
    return name, ["click Button12"] + setup + SHOW + ["click Button4", "dump"], True


ROWS = [
    point_row("air, the defaults", [], 12),
    point_row("air, pairs 45° apart", ["up UpDown1 44"], 6),
    point_row("air, start 45°, P 100 deep, far right", ["click Button7", "down UpDown4 10",
                                                         "up UpDown5 3"], 30),
    point_row("water, the defaults", ["click Button5"], 20),
    point_row("water, start 85°, pairs 45° apart", ["click Button5", "click Button7",
                                                     "up UpDown1 44"], 8),
    point_row("water, P 150 above the surface", ["click Button5", "down UpDown4 5"], 40),
    sweep_row("sketch 2", []),
    sweep_row("sketch 2, the bottom 300 deep", ["up UpDown4 10"]),
    sweep_row("sketch 4", ["click Button5"]),
]


def check(runner):
    for name, lines, sweep in ROWS:
        ops, dumps = overlay_now(run(runner, lines))
        last = dumps[-1]
        if sweep:
            check_sweep_rings(name, ops, last)
        else:
            check_rings(name, ops, dumps)
            check_caustic(name, ops, last)
        check_critical(name, ops, last, sweep)
    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print(f"the overlay's rings, caustic and critical rays of {len(ROWS)} settings lie within "
          "half a pixel of the model")
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        return check(sys.argv[2])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
