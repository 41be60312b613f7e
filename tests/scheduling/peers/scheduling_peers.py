#!/usr/bin/env python3
"""Expected scheduling values from independent peers, one CSV per kind, read by scheduling_tests.

zones: Debian's tzdata through zoneinfo. Rows "u,zone,utc,wall" give the wall clock of every half
hour of 2024-2025 in UTC; rows "w,zone,wall,utc" give the instant of every half-hour wall time
(fold 0: a skipped time counts as the offset before the change, a repeated one as the first).
"""
import csv
import datetime as dt
import sys
from zoneinfo import ZoneInfo

UTC = dt.timezone.utc
ZONES = ["Europe/Berlin", "America/New_York", "Australia/Sydney"]
FMT = "%Y-%m-%dT%H:%M"


def half_hours(first_year, last_year):
    t = dt.datetime(first_year, 1, 1)
    end = dt.datetime(last_year + 1, 1, 1)
    step = dt.timedelta(minutes=30)
    while t < end:
        yield t
        t += step


def zones(out):
    for name in ZONES:
        zone = ZoneInfo(name)
        for t in half_hours(2024, 2025):
            wall = t.replace(tzinfo=UTC).astimezone(zone)
            out.writerow(["u", name, t.strftime(FMT), wall.strftime(FMT)])
        for w in half_hours(2024, 2025):
            utc = w.replace(tzinfo=zone, fold=0).astimezone(UTC)
            out.writerow(["w", name, w.strftime(FMT), utc.strftime(FMT)])


KINDS = {"zones": zones}


def main():
    kind, path = sys.argv[1], sys.argv[2]
    with open(path, "w", newline="") as f:
        KINDS[kind](csv.writer(f))


if __name__ == "__main__":
    main()
