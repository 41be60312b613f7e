// The schedule view kit's layouts drawn by its basic renderer over fixed occurrences:
// schedule-week.png (a week of day columns), schedule-week-drag.png (the same week with a new
// range mid-drag and its snapped preview) and schedule-month.png (a month grid).
#pragma once

class QString;

bool writeScheduleViewImages(const QString& folder);
