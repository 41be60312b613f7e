// The month calendar with the month-select bar in the application's look, February 2026 with a
// fixed today (11 February), 18 February selected and the mouse over 24 February
// (calendar-days.png), and the months of 2026 in year mode (calendar-months.png), in the dark
// and the light theme (the light files end in "-light"); the simulated clock's tool-bar strip at
// rate 60 with its date-and-time editor open (simulated-clock.png).
#pragma once

class QString;
class TovikApp;

bool writeCalendarImages(TovikApp& app, const QString& folder);
