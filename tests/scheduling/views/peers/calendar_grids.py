#!/usr/bin/python3
"""Writes the six-week calendar grid of every month 2000-2040 as python's calendar module lays it
out, padded with the following weeks to six, for a Monday-first and a Sunday-first week: one line
per month, "first,year,month,first date,d1 d2 ... d42" (first 1 Monday or 7 Sunday, as Qt numbers
weekdays; the 42 day-of-month numbers row by row)."""
import calendar
import datetime
import sys

with open(sys.argv[1], "w") as out:
    for qt_first, first_weekday in ((1, calendar.MONDAY), (7, calendar.SUNDAY)):
        cal = calendar.Calendar(first_weekday)
        for year in range(2000, 2041):
            for month in range(1, 13):
                days = [d for week in cal.monthdatescalendar(year, month) for d in week]
                while len(days) < 42:
                    days.append(days[-1] + datetime.timedelta(days=1))
                numbers = " ".join(str(d.day) for d in days)
                out.write(f"{qt_first},{year},{month},{days[0].isoformat()},{numbers}\n")
