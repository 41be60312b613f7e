#!/usr/bin/python3
"""Writes the shown range of every month 1900-2100 as python's calendar module lays it out, for
a Monday-first and a Sunday-first week: one line per month, "first,year,month,first day,last
day" (first 1 Monday or 7 Sunday, as Qt numbers weekdays; dates in ISO form)."""
import calendar
import sys

with open(sys.argv[1], "w") as out:
    for qt_first, first_weekday in ((1, calendar.MONDAY), (7, calendar.SUNDAY)):
        cal = calendar.Calendar(first_weekday)
        for year in range(1900, 2101):
            for month in range(1, 13):
                weeks = cal.monthdatescalendar(year, month)
                out.write(f"{qt_first},{year},{month},{weeks[0][0].isoformat()},"
                          f"{weeks[-1][-1].isoformat()}\n")
