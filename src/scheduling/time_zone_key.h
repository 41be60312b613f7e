// One row of the time-zone list: the UTC offset of standard time in minutes and the name of the
// zone's daylight-saving rule set (empty when the zone has none).
#pragma once

#include <QMetaType>
#include <QString>

struct TimeZoneKey
{
    bool operator==(const TimeZoneKey& other) const
    {
        return offset == other.offset && ruleName == other.ruleName;
    }
    bool operator!=(const TimeZoneKey& other) const { return !(*this == other); }

    int offset = 0;
    QString ruleName;
};

Q_DECLARE_METATYPE(TimeZoneKey)
