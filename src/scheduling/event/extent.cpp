#include "scheduling/event/extent.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"
#include "zelkor_core/assertions.h"

#include "scheduling/astronomical_time_source.h"

namespace Scheduling {

namespace {

const Archive::ModelFactoryRegistrar extentRegistrar(Extent::staticTypeCode(),
                                                     &Archive::newInstance<Extent>);

// Archives up to this version keep sun-event offsets as 32-bit minutes and durations of the
// untagged record as 32-bit unsigned seconds.
constexpr quint16 lastMinuteOffsetVersion = 299;
// Archives up to this version keep a DateTime end as one date-time and no astronomical end.
constexpr quint16 lastCombinedEndVersion = 367;

// Where a Duration end counts from when the start is a sun event and no calculator is at hand.
const QTime astronomicalDurationBase(12, 0);

// The time of an occurrence's sun-event start or end on the date. On a day the sun stays above
// the event's altitude (the midnight sun) the event itself does not happen, yet the sun is up
// all day: a dawn or sunrise counts as the day's first instant and a dusk or sunset ending an
// occurrence as the next day's, so that what runs from sunrise to sunset runs the whole day.
// Nothing starts at a sunset that does not come. Offsets do not apply to those bounds.
QDateTime occurrenceSunTime(AstronomicalTimeSource& calculator, const AstroTime& time,
                            const QDate& date, bool isEnd)
{
    const QDateTime event = resolveAstroTime(calculator, time, date, QTime());
    if (event.isValid() || !date.isValid())
        return event;
    using Altitude = AstronomicalTimeSource::Altitude;
    Altitude altitude = Altitude::Horizon;
    bool rising = true;
    switch (time.event) {
    case AstroType::NauticalDawn:
        altitude = Altitude::Nautical;
        break;
    case AstroType::CivilDawn:
        altitude = Altitude::Civil;
        break;
    case AstroType::Sunrise:
        break;
    case AstroType::Sunset:
        rising = false;
        break;
    case AstroType::CivilDusk:
        altitude = Altitude::Civil;
        rising = false;
        break;
    case AstroType::NauticalDusk:
        altitude = Altitude::Nautical;
        rising = false;
        break;
    default:
        return event;
    }
    if ((!rising && !isEnd) ||
        !calculator.staysAboveAllDay(QDateTime(date, QTime(12, 0), Qt::LocalTime), altitude))
        return event;
    return QDateTime(rising ? date : date.addDays(1), QTime(0, 0), Qt::UTC);
}

AstroTime readAstroTime(InStream& in)
{
    quint8 event = 0;
    in >> event;
    qint64 offset = 0;
    if (in.version <= lastMinuteOffsetVersion) {
        qint32 minutes = 0;
        in >> minutes;
        offset = qint64(minutes) * 60;
    } else {
        in >> offset;
    }
    return AstroTime(static_cast<AstroType>(event), offset);
}

void writeAstroTime(OutStream& out, const AstroTime& time)
{
    out << static_cast<quint8>(time.event) << static_cast<qint64>(time.offset);
}

} // namespace

bool Extent::isNull() const
{
    return m_startDate.isNull() && m_startTimeType == TimeType::Time && !m_startTime.isValid() &&
           m_endType == EventEndType::Auto;
}

QTime Extent::getStartTime() const
{
    return m_startTimeType == TimeType::Time ? m_startTime : QTime();
}

void Extent::setStartTime(const QTime& time)
{
    m_startTimeType = TimeType::Time;
    m_startTime = time;
}

AstroTime Extent::getStartAstroTime() const
{
    return m_startTimeType == TimeType::Astronomical ? m_startAstroTime : AstroTime();
}

void Extent::setStartAstroTime(const AstroTime& time)
{
    m_startTimeType = TimeType::Astronomical;
    m_startAstroTime = time;
}

std::int64_t Extent::getDuration() const
{
    return m_endType == EventEndType::Duration ? m_duration : 0;
}

void Extent::setDuration(std::int64_t seconds)
{
    m_endType = EventEndType::Duration;
    m_duration = seconds;
}

QDate Extent::getEndDate() const
{
    switch (m_endType) {
    case EventEndType::DateTime:
    case EventEndType::AstronomicalEvent:
        return m_endDate;
    case EventEndType::Duration:
        return getDurationEndDateTime().date();
    default:
        return {};
    }
}

void Extent::setEndDate(const QDate& date)
{
    if (m_endType != EventEndType::DateTime && m_endType != EventEndType::AstronomicalEvent) {
        m_endType = EventEndType::DateTime;
        m_endTime = QTime(0, 0);
    }
    m_endDate = date;
}

QTime Extent::getEndTime() const
{
    switch (m_endType) {
    case EventEndType::DateTime:
        return m_endTime;
    case EventEndType::Duration:
        return getDurationEndDateTime().time();
    default:
        return {};
    }
}

void Extent::setEndTime(const QTime& time)
{
    m_endType = EventEndType::DateTime;
    m_endTime = time;
}

QDateTime Extent::getFixedEndDateTime() const
{
    if (m_endType != EventEndType::DateTime)
        return {};
    return QDateTime(m_endDate, m_endTime, Qt::LocalTime);
}

void Extent::setEndDateTime(const QDateTime& end)
{
    m_endType = EventEndType::DateTime;
    m_endDate = end.date();
    m_endTime = end.time();
}

AstroTime Extent::getEndAstroTime() const
{
    return m_endType == EventEndType::AstronomicalEvent ? m_endAstroTime : AstroTime();
}

void Extent::setEndAstroTime(const AstroTime& time)
{
    m_endType = EventEndType::AstronomicalEvent;
    m_endAstroTime = time;
}

bool Extent::hasEndDate() const
{
    return m_endType == EventEndType::DateTime || m_endType == EventEndType::AstronomicalEvent;
}

QDateTime Extent::getDurationEndDateTime() const
{
    if (m_endType != EventEndType::Duration) {
        // Stored data can reach here; report instead of ending the program.
        reportError("Assert: 'getEndType() == EventEndType::Duration' is FALSE", __LINE__,
                    ZelkorDetail::sourcePath(__FILE__));
        return {};
    }
    const QTime startTime =
        m_startTimeType == TimeType::Time ? m_startTime : astronomicalDurationBase;
    return QDateTime(m_startDate, startTime, Qt::LocalTime).addSecs(m_duration);
}

bool Extent::coversDate(const QDate& date) const
{
    if (m_endType == EventEndType::Auto)
        return date == m_startDate;
    if (date < m_startDate)
        return false;
    const QDate end = getEndDate();
    return end.isValid() && date <= end;
}

void Extent::moveToDate(const QDate& date)
{
    if (hasEndDate())
        m_endDate = date.addDays(m_startDate.daysTo(m_endDate));
    m_startDate = date;
}

bool Extent::operator==(const Extent& other) const
{
    if (m_startDate != other.m_startDate || m_startTimeType != other.m_startTimeType)
        return false;
    if (m_startTimeType == TimeType::Time && m_startTime != other.m_startTime)
        return false;
    if (m_startTimeType == TimeType::Astronomical && m_startAstroTime != other.m_startAstroTime)
        return false;
    if (m_endType != other.m_endType)
        return false;
    switch (m_endType) {
    case EventEndType::Duration:
        return m_duration == other.m_duration;
    case EventEndType::DateTime:
        // Compared as stored: two local times in a daylight-saving gap are both invalid.
        return m_endDate == other.m_endDate && m_endTime == other.m_endTime;
    case EventEndType::AstronomicalEvent:
        return m_endAstroTime == other.m_endAstroTime && m_endDate == other.m_endDate;
    default:
        return true;
    }
}

QDateTime Extent::getStartDateTime(AstronomicalTimeSource& calculator) const
{
    if (m_startTimeType == TimeType::Astronomical)
        return occurrenceSunTime(calculator, m_startAstroTime, m_startDate, false);
    return QDateTime(m_startDate, m_startTime, Qt::UTC);
}

QDateTime Extent::getEndDateTimeFrom(const QDateTime& start,
                                     AstronomicalTimeSource& calculator) const
{
    switch (m_endType) {
    case EventEndType::Duration:
        return start.addSecs(m_duration);
    case EventEndType::DateTime:
        return QDateTime(m_endDate, m_endTime, Qt::UTC);
    case EventEndType::AstronomicalEvent:
        return occurrenceSunTime(calculator, m_endAstroTime, m_endDate, true);
    case EventEndType::Auto:
        return start.addSecs(autoDurationSeconds);
    }
    return {};
}

QDateTime Extent::getEndDateTime(AstronomicalTimeSource& calculator) const
{
    return getEndDateTimeFrom(getStartDateTime(calculator), calculator);
}

std::int64_t Extent::getDurationSeconds(AstronomicalTimeSource& calculator) const
{
    const QDateTime start = getStartDateTime(calculator);
    const QDateTime end = getEndDateTimeFrom(start, calculator);
    if (!start.isValid() || !end.isValid())
        return 0;
    return start.secsTo(end);
}

bool Extent::isValid(AstronomicalTimeSource& calculator) const
{
    const QDateTime start = getStartDateTime(calculator);
    if (!start.isValid())
        return false;
    if (m_endType == EventEndType::Auto)
        return true;
    const QDateTime end = getEndDateTimeFrom(start, calculator);
    return end.isValid() && start < end;
}

void Extent::write(OutStream& out) const
{
    out << m_startDate;
    const bool astronomical = m_startTimeType == TimeType::Astronomical;
    out << astronomical;
    if (astronomical)
        writeAstroTime(out, m_startAstroTime);
    else
        out << m_startTime;
    out << static_cast<quint8>(m_endType);
    switch (m_endType) {
    case EventEndType::Duration:
        out << static_cast<qint64>(m_duration);
        break;
    case EventEndType::DateTime:
        out << m_endDate << m_endTime;
        break;
    case EventEndType::AstronomicalEvent:
        out << m_endDate;
        writeAstroTime(out, m_endAstroTime);
        break;
    default:
        break;
    }
}

void Extent::readStart(InStream& in)
{
    bool astronomical = false;
    in >> m_startDate >> astronomical;
    if (astronomical) {
        setStartAstroTime(readAstroTime(in));
    } else {
        QTime time;
        in >> time;
        setStartTime(time);
    }
    quint8 endType = 0;
    in >> endType;
    m_endType = static_cast<EventEndType>(endType);
}

void Extent::read(InStream& in)
{
    Extent extent;
    extent.readStart(in);
    switch (extent.m_endType) {
    case EventEndType::Duration: {
        qint64 seconds = 0;
        in >> seconds;
        extent.m_duration = seconds;
        break;
    }
    case EventEndType::DateTime:
        in >> extent.m_endDate >> extent.m_endTime;
        break;
    case EventEndType::AstronomicalEvent:
        in >> extent.m_endDate;
        extent.m_endAstroTime = readAstroTime(in);
        break;
    default:
        break;
    }
    Archive::StreamDetail::checkElement(in);
    *this = extent;
}

void Extent::readLegacy(InStream& in)
{
    Extent extent;
    extent.readStart(in);
    const bool combinedEnd = in.version <= lastCombinedEndVersion;
    switch (extent.m_endType) {
    case EventEndType::Duration:
        if (in.version <= lastMinuteOffsetVersion) {
            quint32 seconds = 0;
            in >> seconds;
            extent.m_duration = seconds;
        } else {
            qint64 seconds = 0;
            in >> seconds;
            extent.m_duration = seconds;
        }
        break;
    case EventEndType::DateTime:
        if (combinedEnd) {
            QDateTime end;
            in >> end;
            extent.m_endDate = end.date();
            extent.m_endTime = end.time();
        } else {
            in >> extent.m_endDate >> extent.m_endTime;
        }
        break;
    case EventEndType::AstronomicalEvent:
        if (combinedEnd) {
            // These archives name the end's sun event without a date: it is read and not used.
            readAstroTime(in);
            extent.m_endType = EventEndType::Auto;
        } else {
            in >> extent.m_endDate;
            extent.m_endAstroTime = readAstroTime(in);
        }
        break;
    default:
        break;
    }
    Archive::StreamDetail::checkElement(in);
    *this = extent;
}

} // namespace Scheduling
