// The DALI fade-time table: fade time codes 1 to 15 with their fade times and fade rates, and the
// code of a duration. Timelines turn the fade-time index of a DALI element into milliseconds and
// a look's fade time into the code its DALI entries send.
#pragma once

namespace Dali {

// Steps per second of a fade code 1 to 15; 0 for any other code.
float fadeRate(int code);

} // namespace Dali

// Seconds of a fade code 1 to 15 (single precision); 0 for any other code.
float daliFadeTimeSeconds(int code);
// The largest code whose time does not exceed the duration in hundredths of a second: up to 69
// gives 0, 9050 and above 15.
int daliFadeTimeCode(int centiseconds);
