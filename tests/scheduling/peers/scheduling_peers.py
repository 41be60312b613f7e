#!/usr/bin/env python3
"""Expected scheduling values from independent peers, one CSV per kind, read by scheduling_tests.

zones: Debian's tzdata through zoneinfo. Rows "u,zone,utc,wall" give the wall clock of every half
hour of 2024-2025 in UTC; rows "w,zone,wall,utc" give the instant of every half-hour wall time
(fold 0: a skipped time counts as the offset before the change, a repeated one as the first).
"""
import csv
import datetime as dt
import importlib.machinery
import importlib.util
import os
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
    # The half hours, their text and their UTC instants are the same for every zone.
    grid = [(t, t.strftime(FMT), t.replace(tzinfo=UTC)) for t in half_hours(2024, 2025)]
    for name in ZONES:
        zone = ZoneInfo(name)
        out.writerows(["u", name, text, utc.astimezone(zone).strftime(FMT)]
                      for _, text, utc in grid)
        out.writerows(["w", name, text, w.replace(tzinfo=zone, fold=0).astimezone(UTC).strftime(FMT)]
                      for w, text, _ in grid)


# sun: PyEphem's sun events of every day from 30 December 2024 to 3 January 2026 at the sites
# the tests name: rows "site,date,event,seconds" with seconds from 00:00 UTC of the date, or
# "none" where PyEphem finds the sun always above or below the altitude. Dawns are the last
# crossing upward before 12:00 UTC, dusks the first downward after it (the sites lie near 0 deg
# longitude, so 12:00 UTC is about their noon).
SUN_SITES = {
    "equator": ("0", "0"),
    "north30": ("30", "0"),
    "south30": ("-30", "0"),
    "london": ("51:30", "-0:07"),
    "north60": ("60", "0"),
}
SUN_EVENTS = [("sunrise", "-0:50", True), ("sunset", "-0:50", False),
              ("civilDawn", "-6", True), ("civilDusk", "-6", False),
              ("nauticalDawn", "-12", True), ("nauticalDusk", "-12", False)]


def sun(out):
    import ephem
    body = ephem.Sun()
    for name, (lat, lon) in SUN_SITES.items():
        observer = ephem.Observer()
        observer.lat, observer.lon = lat, lon
        observer.pressure = 0
        day = dt.date(2024, 12, 30)
        while day <= dt.date(2026, 1, 3):
            midnight = dt.datetime(day.year, day.month, day.day)
            for event, horizon, rising in SUN_EVENTS:
                observer.horizon = horizon
                observer.date = midnight + dt.timedelta(hours=12)
                try:
                    if rising:
                        found = observer.previous_rising(body, use_center=True)
                    else:
                        found = observer.next_setting(body, use_center=True)
                    seconds = round((found.datetime() - midnight).total_seconds())
                except (ephem.AlwaysUpError, ephem.NeverUpError):
                    seconds = "none"
                out.writerow([name, day.isoformat(), event, seconds])
            day += dt.timedelta(days=1)


# recurrences: dateutil's rrule dates of the tests' recurrences, 2000-2040, ended by a count and by
# an until-date. Rows "name,type,interval,data,start,end,value,dates" carry the pattern as the
# scheduling code stores it (type number, interval, data word: days; weeks << 8 | days; day of
# month) and the dates separated by spaces. Monthly intervals divide 12, where the months of
# the year and the months from the start agree.
RECURRENCES = [
    # name, type, interval, data, start, rrule arguments, count
    ("daily1", 1, 1, 0, dt.date(2000, 1, 1), {"freq": "DAILY"}, 500),
    ("daily3", 1, 3, 0, dt.date(2000, 1, 1), {"freq": "DAILY"}, 500),
    ("daily7", 1, 7, 0, dt.date(2003, 5, 17), {"freq": "DAILY"}, 500),
    ("weeklyMonWedFri", 2, 1, 1 | 4 | 16, dt.date(2000, 1, 3),
     {"freq": "WEEKLY", "byweekday": ("MO", "WE", "FR")}, 300),
    ("lastFriday", 3, 1, 16 << 8 | 16, dt.date(2000, 1, 28),
     {"freq": "MONTHLY", "byweekday": (("FR", -1),)}, 100),
    ("yearly29February", 5, 1, 0, dt.date(2000, 2, 29),
     {"freq": "YEARLY", "bymonth": 2, "bymonthday": 29}, 8),
] + [("monthly31every%d" % k, 4, k, 31, dt.date(2000, 1, 31),
      {"freq": "MONTHLY", "bymonthday": 31}, 40 if k == 1 else None) for k in (1, 2, 3, 4, 6, 12)]


def recurrences(out):
    from dateutil import rrule
    for name, type_, interval, data, start, args, count in RECURRENCES:
        kwargs = dict(args)
        kwargs["freq"] = getattr(rrule, kwargs["freq"])
        if "byweekday" in kwargs:
            kwargs["byweekday"] = [getattr(rrule, d) if isinstance(d, str) else getattr(rrule, d[0])(d[1])
                                   for d in kwargs["byweekday"]]
        kwargs["interval"] = interval
        kwargs["dtstart"] = dt.datetime(start.year, start.month, start.day)
        ends = [("until", "2040-12-31", {"until": dt.datetime(2040, 12, 31)})]
        if count:
            ends.append(("count", str(count), {"count": count}))
        for end, value, limit in ends:
            dates = " ".join(d.date().isoformat() for d in rrule.rrule(**kwargs, **limit))
            out.writerow([name, type_, interval, data, start.isoformat(), end, value, dates])


def geo_lists():
    """The generator of the built-in location lists, for its tables of years and zones."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "scripts",
                        "make-geo-lists")
    loader = importlib.machinery.SourceFileLoader("make_geo_lists", path)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


# cities: zoneinfo's UTC offset of every hour of 2025 and of the generator's note year for each
# zone.tab line, for the built-in city list. Rows "year,zone,lat hemisphere,degrees,minutes,
# seconds,lon hemisphere,degrees,minutes,seconds,offset,changes": the coordinates as zone.tab
# gives them, the offset in minutes at the first hour and then "hour:offset" for each hour of
# the year (0 = 1 January 00:00 UTC) whose offset differs from the hour before, separated by
# spaces.
def zone_tab_coordinate(text, width):
    digits = text[1:]
    seconds = int(digits[width + 2:width + 4]) if len(digits) > width + 2 else 0
    return [1 if text[0] == "-" else 0, int(digits[:width]), int(digits[width:width + 2]), seconds]


def cities(out):
    with open("/usr/share/zoneinfo/zone.tab", encoding="utf-8") as f:
        lines = [line.split("\t") for line in f if not line.startswith("#")]
    minutes = {}  # utcoffset -> its minutes, for the few offsets there are

    def offset_minutes(offset):
        value = minutes.get(offset)
        if value is None:
            value = minutes[offset] = int(offset.total_seconds()) // 60
        return value

    for year in sorted({2025, geo_lists().NOTE_YEAR}):
        start = dt.datetime(year, 1, 1, tzinfo=UTC)
        count = int((dt.datetime(year + 1, 1, 1, tzinfo=UTC) - start).total_seconds()) // 3600
        hours = [start + dt.timedelta(hours=h) for h in range(count)]
        for _, coordinates, name in (line[:3] for line in lines):
            name = name.strip()
            cut = max(coordinates.rfind("+"), coordinates.rfind("-"))
            zone = ZoneInfo(name)
            offsets = [offset_minutes(t.astimezone(zone).utcoffset()) for t in hours]
            changes = " ".join("%d:%d" % (h, offsets[h]) for h in range(1, count)
                               if offsets[h] != offsets[h - 1])
            out.writerow([year, name] + zone_tab_coordinate(coordinates[:cut], 2)
                         + zone_tab_coordinate(coordinates[cut:], 3) + [offsets[0], changes])


# timeoffsets: zoneinfo's changes of offset for every zone a row of the built-in time-zone list
# stands for (the generator's TIME_OFFSET_ZONES), over the years given there. Rows "offset,rule,
# zone,from,to,offset at from,changes": the row's key (minutes and rule name), the zone, the
# checked span in UTC ("%Y-%m-%dT%H:%M"; for a row of a rule the zone gave up, "until", the span
# ends at its last change), and "instant=offset" for each change in the span, separated by
# spaces. Changes are found to the minute.
def timeoffsets(out):
    geo = geo_lists()
    texts = {(o, r): t for o, r, t in geo.TIME_OFFSETS}
    for (offset, rule), entries in sorted(geo.TIME_OFFSET_ZONES.items()):
        for name, first, last in entries:
            zone = ZoneInfo(name)
            # No zone changes its offset twice within six hours.
            changes, at_start = geo.zone_transitions(zone, tuple(range(first, last + 1)), 6)
            start = dt.datetime(first, 1, 1)
            end = dt.datetime(last + 1, 1, 1)
            if "(until" in texts[(offset, rule)] and changes:
                end = max(instant for instant, _ in changes)
            listed = " ".join("%s=%d" % (instant.strftime(FMT), after)
                              for instant, after in sorted(changes) if instant < end)
            out.writerow([offset, rule, name, start.strftime(FMT), end.strftime(FMT), at_start,
                          listed])


# moon: PyEphem's moon events. Rows "phase,kind,from,at" give the next phase of each kind after
# ten minutes after every phase instant of 2024-2026 (more than the tests allow) and after noon of every tenth day; rows "riseset,from,rise,set"
# give the next moonrise and moonset at Berlin (the moon's centre at 1 degree below the
# horizon, pressure 0) from midnight and noon UTC of 30 days in 2025. Times "%Y-%m-%dT%H:%M:%S"
# in UTC, whole seconds.
MOON_PHASES = [("new", "next_new_moon"), ("first", "next_first_quarter_moon"),
               ("full", "next_full_moon"), ("third", "next_last_quarter_moon")]
SECONDS_FMT = "%Y-%m-%dT%H:%M:%S"


def moon_text(date):
    import ephem
    return ephem.Date(round(float(date) * 86400) / 86400.0).datetime().strftime(SECONDS_FMT)


def moon(out):
    import ephem
    starts = [ephem.Date(dt.datetime(2024, 1, 1) + dt.timedelta(days=10 * i, hours=12))
              for i in range(110)]
    for kind, function in MOON_PHASES:
        at = ephem.Date(dt.datetime(2024, 1, 1))
        while at < ephem.Date(dt.datetime(2027, 1, 1)):
            at = getattr(ephem, function)(at)
            starts.append(ephem.Date(at + 600.0 / 86400))
    for start in starts:
        for kind, function in MOON_PHASES:
            out.writerow(["phase", kind, moon_text(start), moon_text(getattr(ephem, function)(start))])
    observer = ephem.Observer()
    observer.lat, observer.lon = "52.5167", "13.4"
    observer.horizon = "-1"
    observer.pressure = 0
    for day in range(30):
        for hours in (0, 12):
            start = ephem.Date(dt.datetime(2025, 3, 1) + dt.timedelta(days=day, hours=hours))
            observer.date = start
            rise = observer.next_rising(ephem.Moon(), use_center=True)
            observer.date = start
            setting = observer.next_setting(ephem.Moon(), use_center=True)
            out.writerow(["riseset", moon_text(start), moon_text(rise), moon_text(setting)])


KINDS = {"zones": zones, "sun": sun, "recurrences": recurrences, "cities": cities, "moon": moon,
         "timeoffsets": timeoffsets}


def main():
    kind, path = sys.argv[1], sys.argv[2]
    with open(path, "w", newline="") as f:
        KINDS[kind](csv.writer(f))


if __name__ == "__main__":
    main()
