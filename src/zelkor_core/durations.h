// Durations and their display texts. The playback engine counts time in centiseconds
// (hundredths of a second); time displays and validators work in milliseconds.
#pragma once

#include <QString>

#include <cstdint>

using centisecs = int32_t;
// Durations and times of day in whole milliseconds.
using millisecs = int;

// hours * 360000 + minutes * 6000 + seconds * 100 + tenths * 10.
centisecs centisecondsFromParts(int hours, int minutes, int seconds, int tenths);

// The inverse for cs >= 0; the hundredths below the tenths are dropped.
void splitCentiseconds(centisecs cs, int& hours, int& minutes, int& seconds, int& tenths);

// Text with units: 6050 gives "1m", 150 "1.5s", 105 "1.05s", 0 "0s". Seconds below a whole
// second are shown only when nothing else is.
QString formatCentiseconds(centisecs cs);

// Clock text "H:MM:SS" with an optional fraction: `digits` 1 to 3 decimals, or in frames mode
// the frame rate, giving a two-digit frame number. Compact drops leading zero fields:
// 3723456 ms, 2 digits gives "1:02:03.45" compact and "01:02:03.45" otherwise.
QString formatDuration(int milliseconds, int digits, bool frames = false, bool compact = false);

// Text with the units "d ", "h ", "m " and "s", rounded to `precision` decimals (0 to 3) and
// without trailing zero decimals: 3723456 ms gives "1h 2m 3.5s" at precision 1. Below half a
// unit of the last digit the text is empty.
QString formatMilliseconds(int milliseconds, int precision);
