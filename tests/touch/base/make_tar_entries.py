#!/usr/bin/env python3
"""Writes the tar headers of the empty files f0 .. f99999, the bytes tarfile writes for them
(python's tarfile takes seconds to make so many): the hostile-archive test appends them to an
archive whose other members it writes itself.

Usage: make_tar_entries.py OUT
"""
import sys
import tarfile

with open(sys.argv[1], "wb") as out:
    for n in range(100000):
        info = tarfile.TarInfo("f%d" % n)
        info.size = 0
        out.write(info.tobuf(tarfile.DEFAULT_FORMAT, tarfile.ENCODING, "surrogateescape"))
