#!/usr/bin/env python3
"""An independent model of the library keystream register, for the tests.

Usage: keystream_model.py SEED TAPS WORDS
Writes WORDS keystream values as little-endian 32-bit words to standard output: before each
word the 32-bit register shifts right by one bit and takes as its new top bit the parity of
its tap bits (the bits set in TAPS); the word is the register's new value.
"""
import struct
import sys


def main():
    seed, taps, words = int(sys.argv[1], 0), int(sys.argv[2], 0), int(sys.argv[3])
    tap_bits = [bit for bit in range(32) if taps >> bit & 1]
    state = seed
    out = bytearray()
    for _ in range(words):
        feedback = 0
        for bit in tap_bits:
            feedback ^= state >> bit & 1
        state = (state >> 1) | (feedback << 31)
        out += struct.pack("<I", state)
    sys.stdout.buffer.write(bytes(out))


if __name__ == "__main__":
    main()
