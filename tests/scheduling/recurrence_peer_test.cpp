// Recurrences against python3-dateutil's rrule, 2000-2040: daily every 1, 3 and 7 days, weekly
// on Monday, Wednesday and Friday, the last Friday of every month, day 31 of every 1, 2, 3, 4, 6
// and 12 months, and every year from 29 February, each ended by an until-date and, where the
// series enumeration applies the interval itself, by a count. What is checked is what the
// schedule models show (the series dates that the per-date lookup also answers) and the
// pattern's own stepping from the start date.
#include "scheduling_peer_csv.h"

#include "support/fixed_sun_times.h"
#include "support/stream_bytes.h"

#include "scheduling/event/event_series.h"
#include "scheduling/event/series_dates.h"

namespace recurrence_peer {

using namespace Scheduling;

// The pattern as an archive of the current version stores it, interval included.
RecurrencePattern storedPattern(int type, int interval, std::uint32_t data)
{
    StreamBytes::Bytes body;
    body.u8(quint8(type)).u16(quint16(interval));
    if (type == int(RecurrenceType::Weekly) || type == int(RecurrenceType::MonthlyOnDate))
        body.u8(quint8(data));
    else if (type == int(RecurrenceType::MonthlyOnWeekDay))
        body.u8(quint8(data)).u8(quint8(data >> 8));
    RecurrencePattern pattern;
    EXPECT_TRUE(StreamBytes::readBinary(body.bytes(), StreamBytes::currentVersion,
                                        [&](InStream& in) { pattern.read(in); }));
    return pattern;
}

QList<QDate> peerDates(const QString& text)
{
    QList<QDate> dates;
    for (const QString& date : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        dates << QDate::fromString(date, Qt::ISODate);
    return dates;
}

} // namespace recurrence_peer

TEST(RecurrencePeerTest, SeriesAndPatternsGiveRruleDates)
{
    using namespace recurrence_peer;
    SCHEDULING_PEER_ROWS(rows, "recurrences.csv");
    FixedSunTimes sun;
    int compared = 0;
    for (const QStringList& row : rows) {
        ASSERT_EQ(row.size(), 8);
        SCOPED_TRACE((row[0] + " " + row[5]).toStdString());
        const RecurrencePattern pattern =
            storedPattern(row[1].toInt(), row[2].toInt(), row[3].toUInt());
        ASSERT_TRUE(pattern.isValid());
        ASSERT_EQ(pattern.getInterval(), row[2].toInt());
        const QDate start = QDate::fromString(row[4], Qt::ISODate);
        const QList<QDate> expected = peerDates(row[7]);
        ASSERT_FALSE(expected.isEmpty());

        EventSeries series;
        Extent extent;
        extent.setStartDate(start);
        extent.setStartTime(QTime(10, 0));
        extent.setDuration(3600);
        series.setExtent(extent);
        series.setRecurrencePattern(pattern);
        RecurrenceEnd end;
        if (row[5] == QLatin1String("count")) {
            end.setType(RecurrenceEndType::Count);
            end.setCount(row[6].toInt());
        } else {
            end.setType(RecurrenceEndType::Date);
            end.setEndDate(QDate::fromString(row[6], Qt::ISODate));
        }
        series.setRecurrenceEnd(end);

        QList<QDate> shown;
        for (const QDate& date : seriesDatesWithStart(series, sun, QDate(), QDate(), false)) {
            if (series.getInstance(date).second == date)
                shown << date;
        }
        EXPECT_EQ(shown, expected) << shown.size() << " dates, " << expected.size() << " expected";

        // The pattern alone, stepping from the start date up to the last expected date.
        QList<QDate> stepped;
        for (QDate date = pattern.occursOn(start, start) ? start
                                                         : pattern.nthOccurrence(start, start, 1);
             date.isValid() && date <= expected.last() && stepped.size() <= expected.size();
             date = pattern.nthOccurrence(date, start, 1))
            stepped << date;
        EXPECT_EQ(stepped, expected);
        ++compared;
    }
    // Twelve series with both ends, six monthly ones by date, one of them also by count.
    EXPECT_EQ(compared, 19);
}
