// The application's week and month schedule views over a fixture schedule made in the open
// project: tag events, a scene event, a daily series with one edited date, an overnight event, a
// tag set's period and a day with more events than its month cell holds
// (schedule-app-week.png, schedule-app-month.png).
#pragma once

class QString;
class TovikApp;

bool writeTovikScheduleImages(TovikApp& app, const QString& folder);
