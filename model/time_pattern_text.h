// The short description of a timed trigger's moments ("Hourly at 30m 00s every day",
// "07:30:00 on weekdays", "12:00:00 on 24/12/2030") for the common patterns, the mask's general
// text for every other one; and a diagnostic that logs the next sun and twilight times.
#pragma once

#include <QString>

class DateTime;
class DateTimeMask;

QString timePatternText(const DateTimeMask& pattern);
// Logs in category "Time" the next sunrise and sunset (level "Terse") and the next civil and
// nautical dawn and dusk (level "Normal") after `now` as "hh:mm", empty for an event that does
// not occur; the calculator's location is the one in force.
void sunTimesDebugPrint(const DateTime& now);
