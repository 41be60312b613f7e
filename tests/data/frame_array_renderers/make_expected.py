#!/usr/bin/python3
"""Expected frames of the gradient mesh, noise and ripple renderers.

Reads cases.json beside this script and writes expected.json: for every case and phase the
colours (red, green, blue, alpha, colour temperature, set mask) of a small grid, row by row.
Written from the effects' formulas, apart from the program: single-precision steps are rounded
to 32-bit floats after every operation, simplex noise is the published algorithm, and the random
sources (minimal standard generator with bucket draws, MT19937) are written out here. The improved
Perlin noise is the 2002 reference algorithm; Debian's python3-noise (pnoise3, one octave) uses
other gradients for the hashes 12 to 15, so it checks the script's noise at every point whose
cell has none of those hashes, and gives the reference point noise(3.14, 42, 7).

  make_expected.py           write expected.json
  make_expected.py --check   exit 1 when expected.json differs from what the script computes
"""

import json
import math
import os
import struct
import sys

import noise

HERE = os.path.dirname(os.path.abspath(__file__))


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


INT32_MAX = 2147483647
NO_COLOUR = (0, 0, 0, 255, 128, 0x18)


def complete(c):
    return (c[5] & 0x1F) == 0x1F


def from_rgb(r, g, b):
    return (r, g, b, 255, 128, 31)


# --- colour gradient: points by position, linear interpolation in single precision ---------

class Gradient:
    def __init__(self):
        self.points = {}  # position -> colour
        self.next_id = 0

    def add(self, position, colour):
        colour = tuple(colour)
        if position in self.points:
            if complete(colour):
                self.points[position] = colour
            return
        if not complete(colour):
            if not self.points:
                colour = (255, 255, 255, 255, 128, 31)
            else:
                above = [p for p in self.points if p > position]
                colour = self.points[min(above)] if above else self.points[max(self.points)]
        self.points[position] = colour

    def colour_at(self, position):
        if not self.points:
            return NO_COLOUR
        keys = sorted(self.points)
        if len(keys) == 1:
            return self.points[keys[0]]
        after = [k for k in keys if k >= position]
        if not after:
            return self.points[keys[-1]]
        b = after[0]
        if b == position or b == keys[0]:
            return self.points[b]
        a = keys[keys.index(b) - 1]
        x = f32(f32(position - a) / f32(b - a))
        ca, cb = self.points[a], self.points[b]

        def channel(i):
            value = ca[i] + math.trunc(f32((cb[i] - ca[i]) * x))
            return min(max(value, 0), 255)

        return (channel(0), channel(1), channel(2), 255, channel(4), 31)


def gradient_of(points):
    g = Gradient()
    for p in points:
        g.add(p[0], p[1:])
    return g


# --- random sources ---------------------------------------------------------------------------

class MinimalStandard:
    def __init__(self, seed):
        self.x = seed if seed != 0 else 1

    def next(self):
        self.x = self.x * 48271 % 2147483647
        return self.x

    def uniform(self, lo, hi):
        if hi <= lo:
            return lo
        bucket = 2147483646 // (hi - lo + 1)
        while True:
            v = (self.next() - 1) // bucket
            if v <= hi - lo:
                return lo + v

    def real(self, a, b):
        while True:
            u = (self.next() - 1) / 2147483646.0 * (b - a) + a
            if u < b:
                return u


class MersenneTwister:
    def __init__(self, seed):
        self.mt = [0] * 624
        self.mt[0] = seed & 0xFFFFFFFF
        for i in range(1, 624):
            prev = self.mt[i - 1]
            self.mt[i] = (1812433253 * (prev ^ (prev >> 30)) + i) & 0xFFFFFFFF
        self.index = 624

    def next(self):
        if self.index >= 624:
            for i in range(624):
                y = (self.mt[i] & 0x80000000) | (self.mt[(i + 1) % 624] & 0x7FFFFFFF)
                v = self.mt[(i + 397) % 624] ^ (y >> 1)
                if y & 1:
                    v ^= 0x9908B0DF
                self.mt[i] = v
            self.index = 0
        y = self.mt[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y & 0xFFFFFFFF


def pos16(v):
    return math.trunc(v) & 0xFFFF


# --- gradient mesh ----------------------------------------------------------------------------

def mesh_renderer(case, width, height):
    columns = max(case["columns"], 1)
    rows = max(case["rows"], 1)
    palette = [tuple(c) for c in case["colours"]]
    use_gradient = case["useGradient"] != 0
    stop_count = case["stopCount"]
    pulse = case["pulse"] != 0
    rng = MinimalStandard(case["seed"])
    n = len(palette)
    palette_gradient = Gradient()
    if use_gradient and n > 0:
        for i, c in enumerate(palette):
            palette_gradient.add(0 if n == 1 else i * 65535 // (n - 1), c)

    def pick(v):
        if n == 0:
            return from_rgb(0, 0, 0)
        if use_gradient:
            return palette_gradient.colour_at(pos16(v * 65535.0))
        return palette[min(int(v * n), n - 1)]

    jitter = case["stopJitter"] * 0.9 / 65536 / (stop_count + 1)
    depth = case["depth"] * 0.7 / 65536
    mesh = []
    for _r in range(rows):
        for _c in range(columns):
            g = Gradient()
            base = pick(rng.real(0.0, 1.0))
            g.add(0, base)
            g.add(65535, base)
            for k in range(1, stop_count + 1):
                r1 = rng.real(0.0, 1.0)
                r2 = rng.real(0.0, 1.0)
                at = k / (stop_count + 1) + (r1 - 0.5) * jitter
                g.add(pos16(at * 65535.0), pick(r2))
            s = rng.real(0.0, 1.0)
            strength = depth if pulse else 1.0 - depth + s * depth
            mesh.append((g, strength, rng.real(0.0, 1.0)))

    def span(points, cell, size):
        if points < 2 or size <= 0:
            return 0, 0, 0.0
        f = (points - 1) * cell / size
        whole = math.floor(f)
        lower = min(max(int(whole), 0), points - 1)
        return lower, min(lower + 1, points - 1), f - whole

    def colour_at(x, y, phase):
        ix, ix1, fx = span(columns, x, width)
        iy, iy1, fy = span(rows, y, height)
        corners = [mesh[iy * columns + ix], mesh[iy * columns + ix1],
                   mesh[iy1 * columns + ix], mesh[iy1 * columns + ix1]]
        bilinear = [(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy]
        position = pos16(phase * 65535.0)
        colours, weights, total = [], [], 0.0
        for (g, strength, point_phase), b in zip(corners, bilinear):
            if pulse:
                factor = (1 - strength) + (math.sin(6.283185307179586 * (
                    point_phase + case["pulseRate"] * phase)) + 1) * strength * 0.5
            else:
                factor = strength
            colours.append(g.colour_at(position))
            weights.append(b * factor)
            total += weights[-1]
        if not (total > 0.0) or not math.isfinite(total):
            weights, total = list(bilinear), 0.0
            for w in weights:
                total += w
        out = []
        for ch in range(3):
            acc = 0.0
            for c, w in zip(colours, weights):
                acc += c[ch] * w
            out.append(min(max(math.trunc(acc / total), 0), 255))
        return from_rgb(*out)

    return colour_at


# --- noise ------------------------------------------------------------------------------------

PERMUTATION = [
    151, 160, 137, 91, 90, 15, 131, 13, 201, 95, 96, 53, 194, 233, 7, 225, 140, 36, 103, 30, 69,
    142, 8, 99, 37, 240, 21, 10, 23, 190, 6, 148, 247, 120, 234, 75, 0, 26, 197, 62, 94, 252, 219,
    203, 117, 35, 11, 32, 57, 177, 33, 88, 237, 149, 56, 87, 174, 20, 125, 136, 171, 168, 68, 175,
    74, 165, 71, 134, 139, 48, 27, 166, 77, 146, 158, 231, 83, 111, 229, 122, 60, 211, 133, 230,
    220, 105, 92, 41, 55, 46, 245, 40, 244, 102, 143, 54, 65, 25, 63, 161, 1, 216, 80, 73, 209, 76,
    132, 187, 208, 89, 18, 169, 200, 196, 135, 130, 116, 188, 159, 86, 164, 100, 109, 198, 173,
    186, 3, 64, 52, 217, 226, 250, 124, 123, 5, 202, 38, 147, 118, 126, 255, 82, 85, 212, 207, 206,
    59, 227, 47, 16, 58, 17, 182, 189, 28, 42, 223, 183, 170, 213, 119, 248, 152, 2, 44, 154, 163,
    70, 221, 153, 101, 155, 167, 43, 172, 9, 129, 22, 39, 253, 19, 98, 108, 110, 79, 113, 224, 232,
    178, 185, 112, 104, 218, 246, 97, 228, 251, 34, 242, 193, 238, 210, 144, 12, 191, 179, 162,
    241, 81, 51, 145, 235, 249, 14, 239, 107, 49, 192, 214, 31, 181, 199, 106, 157, 184, 84, 204,
    176, 115, 121, 50, 45, 127, 4, 150, 254, 138, 236, 205, 93, 222, 114, 67, 29, 24, 72, 243, 141,
    128, 195, 78, 66, 215, 61, 156, 180]


def perm(i):
    return PERMUTATION[i & 255]


def grad(h, x, y, z):
    h &= 15
    u = x if h < 8 else y
    v = y if h < 4 else (x if h in (12, 14) else z)
    return f32((-u if h & 1 else u) + (-v if h & 2 else v))


def simplex3(x, y, z):
    """Three-dimensional simplex noise (skew 1/3, unskew 1/6, kernel 0.6 - d^2, scale 32)."""
    F3, G3 = f32(1.0 / 3.0), f32(1.0 / 6.0)
    s = f32(f32(f32(x + y) + z) * F3)
    i, j, k = math.floor(f32(x + s)), math.floor(f32(y + s)), math.floor(f32(z + s))
    t = f32(f32(i + j + k) * G3)
    x0, y0, z0 = f32(x - f32(i - t)), f32(y - f32(j - t)), f32(z - f32(k - t))
    if x0 >= y0:
        if y0 >= z0:
            o1, o2 = (1, 0, 0), (1, 1, 0)
        elif x0 >= z0:
            o1, o2 = (1, 0, 0), (1, 0, 1)
        else:
            o1, o2 = (0, 0, 1), (1, 0, 1)
    else:
        if y0 < z0:
            o1, o2 = (0, 0, 1), (0, 1, 1)
        elif x0 < z0:
            o1, o2 = (0, 1, 0), (0, 1, 1)
        else:
            o1, o2 = (0, 1, 0), (1, 1, 0)

    def corner(o, offset):
        cx = f32(f32(x0 - o[0]) + offset)
        cy = f32(f32(y0 - o[1]) + offset)
        cz = f32(f32(z0 - o[2]) + offset)
        h = perm(i + o[0] + perm(j + o[1] + perm(k + o[2])))
        tt = f32(f32(f32(f32(0.6) - f32(cx * cx)) - f32(cy * cy)) - f32(cz * cz))
        if tt < 0:
            return 0.0
        tt = f32(tt * tt)
        return f32(f32(tt * tt) * grad(h, cx, cy, cz))

    n0 = corner((0, 0, 0), 0.0)
    n1 = corner(o1, G3)
    n2 = corner(o2, f32(2 * G3))
    n3 = corner((1, 1, 1), 0.5)
    return f32(32.0 * f32(f32(f32(n0 + n1) + n2) + n3))


def fade(t):
    return f32(f32(f32(t * t) * t) * f32(f32(t * f32(f32(t * 6.0) - 15.0)) + 10.0))


def lerp(t, a, b):
    return f32(a + f32(t * f32(b - a)))


def perlin_corner_hashes(x, y, z):
    X, Y, Z = math.floor(x) & 255, math.floor(y) & 255, math.floor(z) & 255
    p = PERMUTATION + PERMUTATION
    A, B = p[X] + Y, p[X + 1] + Y
    AA, AB, BA, BB = p[A] + Z, p[A + 1] + Z, p[B] + Z, p[B + 1] + Z
    return [p[AA], p[BA], p[AB], p[BB], p[AA + 1], p[BA + 1], p[AB + 1], p[BB + 1]]


def perlin3(x, y, z):
    """Ken Perlin's improved noise (2002 reference), in single precision."""
    fx, fy, fz = math.floor(x), math.floor(y), math.floor(z)
    h = perlin_corner_hashes(x, y, z)
    x, y, z = f32(x - fx), f32(y - fy), f32(z - fz)
    u, v, w = fade(x), fade(y), fade(z)
    x1, y1, z1 = f32(x - 1), f32(y - 1), f32(z - 1)
    return lerp(w,
                lerp(v, lerp(u, grad(h[0], x, y, z), grad(h[1], x1, y, z)),
                     lerp(u, grad(h[2], x, y1, z), grad(h[3], x1, y1, z))),
                lerp(v, lerp(u, grad(h[4], x, y, z1), grad(h[5], x1, y, z1)),
                     lerp(u, grad(h[6], x, y1, z1), grad(h[7], x1, y1, z1))))


def check_against_debian(points):
    """Debian's pnoise3 (one octave) is the improved noise with other gradients for the hashes
    12 to 15: wherever no corner of a point's cell has such a hash the two must agree. Answers
    the number of points compared."""
    compared = 0
    for x, y, z in points:
        if any(h & 15 >= 12 for h in perlin_corner_hashes(x, y, z)):
            continue
        debian = noise.pnoise3(x, y, z, octaves=1, repeatx=65536, repeaty=65536, repeatz=65536)
        if abs(debian - perlin3(x, y, z)) > 1e-6:
            raise SystemExit("improved noise differs from pnoise3 at %r" % ((x, y, z),))
        compared += 1
    return compared


NOISE_POINTS = []


def noise_renderer(case, width, height):
    gradient = gradient_of(case["gradient"])
    rng = MinimalStandard(case["seed"])
    offset_x = rng.uniform(0, 511)
    offset_y = rng.uniform(0, 511)
    rate = f32(case["rate"])
    x_scale, y_scale = f32(case["xScale"]), f32(case["yScale"])
    phase_offset = f32(f32(f32(case["phaseShift"]) * rate) / 360.0)
    function = {0: perlin3, 1: simplex3}.get(case["noiseType"])
    depth = case["depth"]

    def value(nx, ny, phase):
        still = rate == 0.0
        z = 0.0 if still else f32(phase * rate + phase_offset)
        if z > rate:
            z = f32(z - rate)
        behind = f32(z - rate)
        total = 0.0
        for i in range(min(depth, 32)):
            f, a = 2.0 ** i, 2.0 ** -i
            px = f32(f32(nx + offset_x) * f)
            py = f32(f32(ny + offset_y) * f)
            NOISE_POINTS.append((px, py, z))
            NOISE_POINTS.append((px, py, behind))
            first = function(px, py, z)
            if still:
                total = f32(total + f32(first * a))
                continue
            second = function(px, py, behind)
            blend = f32(f32(f32(rate - z) * first) + f32(z * second))
            total = f32(total + f32(f32(blend / rate) * a))
        return f32(f32(total + 1.0) * 0.5)

    def colour_at(x, y, phase):
        nx = float(x) if x_scale < 0 else f32(f32(x_scale * x) / width)
        ny = float(y) if y_scale < 0 else f32(f32(y_scale * y) / height)
        v = 0.5
        if depth != 0 and function is not None:
            v = value(nx, ny, phase)
        v = min(max(v, 0.0), 1.0)
        return gradient.colour_at(math.trunc(f32(v * 65535.0)))

    return colour_at


# --- ripple -----------------------------------------------------------------------------------

def ripple_renderer(case, width, height):
    gradient = gradient_of(case["gradient"])
    background = tuple(case["background"])
    count = case["rippleCount"]
    ring_width = f32(case["rippleWidth"])
    if case["isPeriod"]:
        loop_ms = min(case["periodOrCount"], INT32_MAX)
    else:
        loop_ms = max(case["duration"], 0) // max(case["periodOrCount"], 1)
    life = 0.0
    if loop_ms > 0:
        life = min(1.0, f32(f32(case["rippleLifetime"]) / f32(loop_ms)))
    speed = f32(case["speed"])
    ripples = []
    for k in range(count):
        ripples.append({"start": f32(f32(k) / f32(count)), "x": 0, "y": 0, "cp": 0})
    cells = width * height
    if cells > 1:
        last = min(cells - 1, 2147483645)
        rng = MinimalStandard(case["positionSeed"])
        rng.uniform(0, last)
        rng.uniform(0, last)
        for r in ripples:
            v = rng.uniform(0, last)
            r["x"], r["y"] = v % width, v // width
    if case["rippleType"] == 2:
        seed = 0
        for k in range(1, 10):
            c = gradient.colour_at(k * 65535 // 9)
            seed += c[0] + c[1] + c[2]
        mt = MersenneTwister(seed)
        for r in ripples:
            r["cp"] = mt.next() >> 16

    def ripple_colour(r, fx, fy, phase):
        age = f32(phase - r["start"])
        if age < 0:
            age = f32(f32(phase + 1.0) - r["start"])
        if age > life:
            return NO_COLOUR
        radius = f32(f32(f32(f32(loop_ms) / 1000.0) * speed) * age)
        dx, dy = f32(fx - r["x"]), f32(fy - r["y"])
        d = f32(math.sqrt(f32(f32(dx * dx) + f32(dy * dy))))
        if not d < radius:
            return NO_COLOUR
        kind = case["rippleType"]
        if case["infinite"] == 1:
            if kind == 0:
                m = f32(age / life)
            elif kind == 1:
                inside = f32(radius - d)
                m = f32(f32(inside - f32(math.floor(f32(inside / ring_width)) * ring_width))
                        / ring_width)
            elif kind == 2:
                m = f32(r["cp"] / 65535.0)
            else:
                return NO_COLOUR
        else:
            inner = f32(radius - ring_width)
            if not d > inner:
                return NO_COLOUR
            if kind == 2:
                m = f32(r["cp"] / 65535.0)
            elif kind == 1:
                m = f32(f32(d - inner) / ring_width)
            elif kind == 0:
                m = f32(age / life)
            else:
                return NO_COLOUR
        if not math.isfinite(m):
            return NO_COLOUR
        c = list(gradient.colour_at(pos16(f32(m * 65535.0))))
        if case["rippleFade"] == 1:
            faded = math.trunc(f32(f32(age / life) * 65535.0)) >> 8
            c[3] = min(max(255 - faded, 0), 255)
            c[5] |= 0x08
        return tuple(c)

    def composite(fx, fy, phase):
        red, green, blue, alpha = background[0], background[1], background[2], background[3]
        if count > 0 and loop_ms > 0 and (background[5] & 0x0F) == 0x0F:
            step = f32(1.0 / f32(count))
            first = math.ceil(f32(phase / step)) % count
            for visit in range(count):
                c = ripple_colour(ripples[(first + visit) % count], fx, fy, phase)
                if c[5] != 0x1F:
                    continue
                a = c[3]
                k = (255 - a) * alpha
                red = red * k // 65025 + c[0] * a // 255
                green = green * k // 65025 + c[1] * a // 255
                blue = blue * k // 65025 + c[2] * a // 255
                alpha = (255 - a) * alpha // 255 + a
        return (min(red, 255), min(green, 255), min(blue, 255), min(alpha, 255), background[4],
                background[5])

    def colour_at(x, y, phase):
        p = f32(phase)
        if case["antiAliasing"] != 1:
            return composite(float(x), float(y), p)
        samples = [composite(f32(x + ox), f32(y + oy), p)
                   for ox, oy in ((0.25, 0.25), (0.25, 0.75), (0.75, 0.25), (0.75, 0.75))]
        mean = [sum(s[ch] for s in samples) // 4 for ch in range(3)]
        last = samples[3]
        return (mean[0], mean[1], mean[2], last[3], last[4], last[5] | 0x07)

    return colour_at


def compute():
    with open(os.path.join(HERE, "cases.json")) as f:
        cases = json.load(f)
    width, height = cases["grid"]
    makers = {"mesh": mesh_renderer, "noise": noise_renderer, "ripple": ripple_renderer}
    result = {"grid": [width, height]}
    for family, maker in makers.items():
        result[family] = {}
        for case in cases[family]:
            colour_at = maker(case, width, height)
            frames = []
            for phase in case["phases"]:
                frames.append([list(colour_at(x, y, phase))
                               for y in range(height) for x in range(width)])
            result[family][case["name"]] = frames
    # Icons: painted at phase 1 / (2 x ripple count) over an element of 10000 ms.
    ripples = {case["name"]: case for case in cases["ripple"]}
    result["rippleIcons"] = {}
    for icon in cases["rippleIcons"]:
        case = dict(ripples[icon["case"]], duration=10000)
        w, h = icon["size"]
        colour_at = ripple_renderer(case, w, h)
        phase = 1.0 / (2 * case["rippleCount"])
        result["rippleIcons"][icon["case"]] = [
            [list(colour_at(x, y, phase)) for y in range(h) for x in range(w)]]
    # The reference point of the improved noise, as Debian's implementation gives it.
    result["perlinReference"] = {"point": [3.14, 42, 7], "value": noise.pnoise3(3.14, 42, 7)}
    if check_against_debian(NOISE_POINTS + [(3.14, 42.0, 7.0)]) < 20:
        raise SystemExit("too few noise points to compare with pnoise3")
    return result


def render(result):
    """JSON with one frame per line."""
    lines = ["{", ' "grid": %s,' % json.dumps(result["grid"]),
             ' "perlinReference": %s,' % json.dumps(result["perlinReference"], sort_keys=True)]
    families = ["mesh", "noise", "ripple", "rippleIcons"]
    for f, family in enumerate(families):
        lines.append(' "%s": {' % family)
        names = sorted(result[family])
        for n, name in enumerate(names):
            lines.append('  "%s": [' % name)
            frames = result[family][name]
            for i, frame in enumerate(frames):
                lines.append("   " + json.dumps(frame, separators=(",", ":")) +
                             ("," if i + 1 < len(frames) else ""))
            lines.append("  ]" + ("," if n + 1 < len(names) else ""))
        lines.append(" }" + ("," if f + 1 < len(families) else ""))
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    text = render(compute())
    target = os.path.join(HERE, "expected.json")
    if "--check" in sys.argv:
        with open(target) as f:
            sys.exit(0 if f.read() == text else 1)
    with open(target, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
