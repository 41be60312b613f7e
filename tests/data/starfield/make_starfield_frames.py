#!/usr/bin/env python3
"""Expected star-field frames for the frame-array build tests, computed from the star-field rules
on their own: stars drawn from the minimal standard generator (two draws per star, angle then
phase), flying out from the centre over a loop of 300 frames, the later star winning a cell.

Writes starfield_frames.txt: one line per case header "case NAME width height count seed
r1 g1 b1 r2 g2 b2", then per listed frame one line "frame F" followed by the red, green and blue
of every cell (row by row, column by column). Run it again to rewrite the table.
"""
import math, os

FRAMES = 300
CASES = [
    # name, width, height, stars, seed, first colour, second colour, frames listed
    ("grid4x3", 4, 3, 40, 7, (10, 20, 30), (250, 200, 100), [0, 1, 37, 150, 299]),
    ("wide6x2", 6, 2, 60, 4242, (0, 0, 0), (255, 128, 64), [0, 75, 222]),
    ("single", 1, 1, 30, 1, (40, 50, 60), (200, 100, 0), [0, 10, 123]),
]


def generator(seed):
    x = seed if seed != 0 else 1
    while True:
        x = x * 48271 % 2147483647
        yield x


def uniform(gen):
    while True:
        u = (next(gen) - 1) / 2147483646
        if u < 1:
            return u


def frame_colours(width, height, stars, first, second, frame):
    half_w, half_h = width / 2, height / 2
    reach = max(half_w, half_h)
    step = frame / FRAMES * 4
    lit = {}
    for sine, cosine, phase in stars:
        f = phase + step
        if f > 4:
            f -= 4
        x, y = cosine * reach * f, sine * reach * f
        if x >= half_w or x < -half_w or y >= half_h or y < -half_h:
            continue
        index = int(y + half_h) * width + int(x + half_w)
        m = min(f, 1.0)
        lit[index] = tuple(min(int(a + (b - a) * m), 255) for a, b in zip(first, second))
    return [lit.get(row * width + column, first) for row in range(height) for column in range(width)]


def main():
    lines = []
    for name, width, height, count, seed, first, second, frames in CASES:
        gen = generator(seed)
        stars = []
        for _ in range(count):
            angle = uniform(gen) * 2 * math.pi
            phase = uniform(gen) * 4
            stars.append((math.sin(angle), math.cos(angle), phase))
        lines.append("case %s %d %d %d %d %s %s" % (name, width, height, count, seed,
                                                   " ".join(map(str, first)),
                                                   " ".join(map(str, second))))
        for frame in frames:
            lines.append("frame %d" % frame)
            colours = frame_colours(width, height, stars, first, second, frame)
            lines.append(" ".join("%d %d %d" % c for c in colours))
    folder = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(folder, "starfield_frames.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
