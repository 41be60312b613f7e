#!/usr/bin/env python3
"""Writes the regular default curve tables the curve tests compare against.

Each value is the curve value rounded half up (toward +infinity) to four decimals, times
65536, truncated toward zero; rational curves are computed exactly.
"""
import math
from fractions import Fraction as F


def quantise(value):
    k = math.floor(F(value) * 10000 + F(1, 2))
    return int(F(k * 65536, 10000))


def table(curve):
    return [quantise(curve(i)) for i in range(128)]


paths = {
    0: lambda i: F(i, 127),
    1: lambda i: F(i, 127),
    2: lambda i: 1,
    3: lambda i: 0,
    4: lambda i: F(i, 127) ** 2,
    5: lambda i: 1 - (1 - F(i, 127)) ** 2,
    6: lambda i: (1 - math.cos(math.pi * i / 127)) / 2,
    8: lambda i: 1,
    9: lambda i: 0,
    10: lambda i: 1,
    11: lambda i: 0,
    12: lambda i: F(i, 64) if i <= 64 else 1,
    13: lambda i: 0 if i <= 63 else F(i - 63, 64),
}

effects = {
    0: lambda i: 0,
    1: lambda i: 1 if 1 <= i <= 64 else 0,
    2: lambda i: F(i, 32) if i <= 32 else (2 - F(i, 32) if i <= 96 else F(i - 127, 31)),
    3: lambda i: F(i, 63) if i <= 63 else F(i - 127, 63),
    4: lambda i: math.sin(2 * math.pi * i / 127),
    5: lambda i: math.cos(2 * math.pi * i / 127),
    6: lambda i: math.sin(4 * math.pi * i / 127),
    13: lambda i: F(i, 64) if i <= 64 else F(127 - i, 63),
    14: lambda i: math.sin(math.pi * i / 127),
    15: lambda i: F(i, 127),
    16: lambda i: (1 - math.cos(2 * math.pi * i / 127)) / 2,
}

dimmers = {
    0: [v for v in range(256)],
    1: [0] + [255] * 255,
    2: [max(v, 12) for v in range(256)],
    3: [max(v, 25) for v in range(256)],
}


def write(name, rows):
    with open(name, "w") as out:
        for key in sorted(rows):
            out.write(" ".join(str(v) for v in [key] + rows[key]) + "\n")


write("crossfade_paths.txt", {k: table(c) for k, c in paths.items()})
write("effect_tables.txt", {k: table(c) for k, c in effects.items()})
write("dimmer_curves.txt", dimmers)
