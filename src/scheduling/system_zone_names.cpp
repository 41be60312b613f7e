#include "scheduling/system_zone_names.h"

#include <QByteArray>
#include <QList>
#include <QTimeZone>

namespace {

// The city part of a zone identifier as a name: "America/Port_of_Spain" gives "Port of Spain".
QString cityOfZone(const QByteArray& id)
{
    const int slash = id.lastIndexOf('/');
    QString city = QString::fromLatin1(slash < 0 ? id : id.mid(slash + 1));
    city.replace(QLatin1Char('_'), QLatin1Char(' '));
    return city;
}

const QList<QByteArray>& zoneIds()
{
    static const QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    return ids;
}

} // namespace

std::optional<SystemZoneNames> systemZoneNames(const QString& city, int offsetMinutes,
                                               const QDateTime& at, const QLocale& locale)
{
    if (city.isEmpty())
        return std::nullopt;
    for (const QByteArray& id : zoneIds()) {
        if (cityOfZone(id).compare(city, Qt::CaseInsensitive) != 0)
            continue;
        const QTimeZone zone(id);
        if (!zone.isValid() || zone.standardTimeOffset(at) != offsetMinutes * 60)
            continue;
        SystemZoneNames names;
        names.standard = zone.displayName(QTimeZone::StandardTime, QTimeZone::LongName, locale);
        const QTimeZone::OffsetData next = zone.nextTransition(at);
        if (next.atUtc.isValid() && next.atUtc < at.addDays(366))
            names.daylight = zone.displayName(QTimeZone::DaylightTime, QTimeZone::LongName, locale);
        if (names.standard.isEmpty())
            return std::nullopt;
        return names;
    }
    return std::nullopt;
}
