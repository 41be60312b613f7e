// The schedule's filter panel over the project's tag sets and spaces, with one tag set and one
// space checked in the view state (schedule-filter.png).
#pragma once

class QString;
class TovikApp;

bool writeScheduleFilterImage(TovikApp& app, const QString& folder);
