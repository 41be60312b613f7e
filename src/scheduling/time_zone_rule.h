// A site's time-zone rule as the sun calculator and the schedule take it: the UTC offset of the
// site's standard time in minutes (INT_MAX: no rule) and the two daylight-saving transitions.
// Converts between UTC and the site's wall-clock time; both sides are carried in QDateTime values
// of the UTC time spec.
#pragma once

#include "scheduling/daylight_saving_rule.h"

#include <QDateTime>

#include <climits>
#include <cstdint>

class TimeZoneRule
{
public:
    static constexpr std::int32_t noRule = INT_MAX;

    bool isValid() const { return utcOffset != noRule; }
    bool hasDaylightSaving() const { return start.month != 0 && end.month != 0; }
    // The transition instants of a year on the site's standard-time scale: midnight of the rule
    // date plus the rule's minutes, adjusted by its time basis. Daylight saving holds from the
    // start (inclusive) to the end (exclusive).
    QDateTime daylightSavingStart(int year) const;
    QDateTime daylightSavingEnd(int year) const;
    // Wall-clock fields of the site for an instant, and back.
    QDateTime utcToSite(const QDateTime& utc) const;
    QDateTime siteToUtc(const QDateTime& site) const;

    std::int32_t utcOffset = noRule;
    DaylightSavingRule start;
    DaylightSavingRule end;

private:
    // Whether value lies in the daylight-saving period of the year, with both transitions moved
    // by shift seconds (0 for standard time, 3600 for the wall clock).
    bool inDaylightSaving(const QDateTime& value, int year, int shift) const;
};
