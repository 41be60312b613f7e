// Event series: exceptions and modifications, the per-date lookup, the range enumeration with
// its count limits, the latest series date before a range, and resolved instances, on
// hand-worked calendars with a fixed site.
#include "support/fixed_sun_times.h"
#include "support/time_zone_scope.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/event/event_series.h"
#include "scheduling/event/recurrence_flags.h"
#include "scheduling/event/series_dates.h"

#include <gtest/gtest.h>

using namespace Scheduling;

namespace SeriesTests {

namespace {

QDate day(int year, int month, int dayOfMonth)
{
    return QDate(year, month, dayOfMonth);
}

const QDate monday = day(2024, 6, 3);

QList<QDate> days(std::initializer_list<QDate> dates)
{
    return QList<QDate>(dates);
}

} // namespace

class EventSeriesTest : public ::testing::Test
{
protected:
    // A series from 09:00 to 10:00 on the start date.
    EventSeries series(const QDate& start, const RecurrencePattern& pattern,
                       const RecurrenceEnd& end = RecurrenceEnd())
    {
        Extent extent;
        extent.setStartDate(start);
        extent.setStartTime(QTime(9, 0));
        extent.setDuration(3600);
        EventSeries made;
        made.setExtent(extent);
        made.setRecurrencePattern(pattern);
        made.setRecurrenceEnd(end);
        return made;
    }
    static RecurrencePattern dailyEvery(std::uint16_t interval)
    {
        RecurrencePattern pattern;
        pattern.makeDaily(interval);
        return pattern;
    }
    static RecurrencePattern weeklyOn(std::uint8_t days, std::uint16_t interval = 1)
    {
        RecurrencePattern pattern = dailyEvery(interval);
        pattern.setWeeklyDays(days);
        return pattern;
    }
    static RecurrenceEnd countOf(int count)
    {
        RecurrenceEnd end;
        end.setCount(count);
        return end;
    }
    static RecurrenceEnd until(const QDate& date)
    {
        RecurrenceEnd end;
        end.setEndDate(date);
        return end;
    }
    static bool hasInstance(const EventSeries& event, const QDate& date)
    {
        return event.getInstance(date).second.isValid();
    }

    TimeZoneScope zone{"UTC0"};
    FixedSunTimes sun;
};

constexpr std::uint8_t Mon = DayFlags::Monday;
constexpr std::uint8_t Wed = DayFlags::Wednesday;

TEST_F(EventSeriesTest, ExceptionsAreDayRanges)
{
    EventSeries event = series(monday, dailyEvery(1));
    EXPECT_TRUE(event.addException(DateRange(day(2024, 6, 10), day(2024, 6, 12))));
    EXPECT_FALSE(event.addException(DateRange(day(2024, 6, 10), day(2024, 6, 12))));
    EXPECT_TRUE(event.addExceptionDate(day(2024, 6, 11)));
    EXPECT_TRUE(event.addExceptionDate(day(2024, 6, 20)));
    EXPECT_TRUE(event.isExceptionDate(day(2024, 6, 12)));
    EXPECT_FALSE(event.isExceptionDate(day(2024, 6, 13)));
    EXPECT_EQ(event.getExceptionDates(),
              days({day(2024, 6, 10), day(2024, 6, 11), day(2024, 6, 12), day(2024, 6, 20)}));
    EXPECT_FALSE(event.removeExceptionDate(day(2024, 6, 10))); // only exactly [date, date]
    EXPECT_TRUE(event.removeExceptionDate(day(2024, 6, 11)));
    EXPECT_TRUE(event.isExceptionDate(day(2024, 6, 11)));            // still inside the range
    event.addException(DateRange(day(2024, 7, 5), day(2024, 7, 1))); // reversed: contains none
    EXPECT_FALSE(event.isExceptionDate(day(2024, 7, 3)));
    event.clearExceptions();
    EXPECT_TRUE(event.getExceptionDates().isEmpty());

    // A stored range of any length lists no days past the calendar's last year.
    event.addException(DateRange(day(9999, 12, 30), day(2000000, 1, 1)));
    EXPECT_EQ(event.getExceptionDates(), days({day(9999, 12, 30), day(9999, 12, 31)}));
    EXPECT_TRUE(event.isExceptionDate(day(10500, 1, 1)));
}

TEST_F(EventSeriesTest, ModificationsAndTheExtentOfASeriesDate)
{
    EventSeries event = series(monday, weeklyOn(Mon));
    const QDate second = day(2024, 6, 10);
    Extent& moved = event.modificationFor(second);
    EXPECT_EQ(moved.getStartDate(), second);
    moved.setStartDate(day(2024, 6, 11));
    moved.setStartTime(QTime(20, 0));
    EXPECT_TRUE(event.hasModification(second));
    EXPECT_EQ(event.instanceStartDate(second), day(2024, 6, 11));
    EXPECT_EQ(event.extentForSeriesDate(second).getStartTime(), QTime(20, 0));
    EXPECT_EQ(event.extentForSeriesDate(day(2024, 6, 17)).getStartDate(), day(2024, 6, 17));

    event.addExceptionDate(day(2024, 6, 11));
    EXPECT_TRUE(event.isExceptionForSeriesDate(second));
    EXPECT_TRUE(event.instanceExtent(second).isNull());
    EXPECT_FALSE(event.isExceptionForSeriesDate(day(2024, 6, 17)));

    event.modificationFor(day(2024, 6, 17));
    event.modificationFor(day(2024, 6, 24));
    event.removeModificationsAfter(day(2024, 6, 17));
    EXPECT_EQ(event.modifications().size(), 2u);
    event.removeModificationsBefore(day(2024, 6, 17));
    ASSERT_EQ(event.modifications().size(), 1u);
    EXPECT_EQ(event.modifications().begin()->first, day(2024, 6, 17));
    EXPECT_EQ(event.findModification(second), nullptr);
}

TEST_F(EventSeriesTest, EditingAnOccurrenceOfARecurringSeriesGoesThroughAModification)
{
    EventSeries single = series(monday, RecurrencePattern());
    single.editableExtent(monday).setStartTime(QTime(7, 0));
    EXPECT_EQ(single.extent().getStartTime(), QTime(7, 0));
    EXPECT_TRUE(single.modifications().empty());

    EventSeries weekly = series(monday, weeklyOn(Mon));
    weekly.editableExtent(monday).setStartTime(QTime(7, 0));
    EXPECT_TRUE(weekly.hasModification(monday));
    EXPECT_EQ(weekly.extent().getStartTime(), QTime(9, 0));
    // The start date always gives the base extent.
    EXPECT_EQ(weekly.getInstance(monday).first.getStartTime(), QTime(9, 0));
}

TEST_F(EventSeriesTest, AnOffPatternStartIsAnOccurrenceOfItsOwn)
{
    const QDate tuesday = day(2024, 6, 4);
    const EventSeries event = series(tuesday, weeklyOn(Mon | Wed));
    const QDate to = day(2024, 6, 20);
    EXPECT_EQ(event.getInstance(tuesday).second, tuesday);
    const QList<QDate> listed = days(
        {day(2024, 6, 5), day(2024, 6, 10), day(2024, 6, 12), day(2024, 6, 17), day(2024, 6, 19)});
    EXPECT_EQ(seriesDates(event, sun, to), listed);
    QList<QDate> withStart = listed;
    withStart.prepend(tuesday);
    EXPECT_EQ(seriesDatesWithStart(event, sun, QDate(), to, false), withStart);
    EXPECT_EQ(countOccurrences(event, sun, to), 6);
    EXPECT_EQ(countOccurrences(event, sun, 3), 3);
    // With an end of the range the quota does not stop the listing before that end.
    EXPECT_EQ(countOccurrences(event, sun, QDate(), to, 3), 6);
}

TEST_F(EventSeriesTest, CountEndsAgainstTheLookup)
{
    // Exceptions use up the count of the enumeration.
    EventSeries withException = series(monday, dailyEvery(1), countOf(3));
    withException.addExceptionDate(day(2024, 6, 4));
    EXPECT_EQ(seriesDates(withException, sun), days({monday, day(2024, 6, 5)}));

    // The lookup accepts dates up to the count-th occurrence after the start.
    const EventSeries daily = series(monday, dailyEvery(1), countOf(3));
    EXPECT_EQ(seriesDates(daily, sun), days({monday, day(2024, 6, 4), day(2024, 6, 5)}));
    EXPECT_EQ(daily.lastSeriesDate(), day(2024, 6, 6));
    EXPECT_TRUE(hasInstance(daily, day(2024, 6, 6)));
    EXPECT_FALSE(hasInstance(daily, day(2024, 6, 7)));

    // Every second Monday, four times: the enumeration ignores the interval, the lookup not.
    const EventSeries fortnightly = series(monday, weeklyOn(Mon, 2), countOf(4));
    const QList<QDate> listed = seriesDates(fortnightly, sun);
    EXPECT_EQ(listed, days({monday, day(2024, 6, 10), day(2024, 6, 17), day(2024, 6, 24)}));
    QList<QDate> shown;
    for (const QDate& date : listed) {
        if (hasInstance(fortnightly, date))
            shown.append(date);
    }
    EXPECT_EQ(shown, days({monday, day(2024, 6, 17)}));

    // Dates before from are counted but not listed.
    const EventSeries everyThird = series(monday, dailyEvery(3), countOf(4));
    EXPECT_EQ(seriesDates(everyThird, sun, day(2024, 6, 8), QDate()),
              days({day(2024, 6, 9), day(2024, 6, 12)}));
    const EventSeries endless = series(monday, dailyEvery(3));
    EXPECT_EQ(seriesDates(endless, sun, day(2024, 6, 8), QDate(), 2),
              days({day(2024, 6, 9), day(2024, 6, 12)}));
}

TEST_F(EventSeriesTest, DateEndsAndOpenRequests)
{
    const EventSeries event = series(monday, dailyEvery(1), until(day(2024, 6, 10)));
    const QList<QDate> all = seriesDates(event, sun);
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all.last(), day(2024, 6, 10));
    EXPECT_EQ(seriesDates(event, sun, day(2024, 6, 10)).last(), day(2024, 6, 9)); // to excluded
    EXPECT_FALSE(hasInstance(event, day(2024, 6, 11)));
    EXPECT_TRUE(hasInstance(event, day(2024, 6, 10)));

    const EventSeries endless = series(monday, dailyEvery(1));
    EXPECT_TRUE(seriesDates(endless, sun).isEmpty()); // unbounded: nothing
    EXPECT_EQ(seriesDates(endless, sun, 5),
              days({monday, day(2024, 6, 4), day(2024, 6, 5), day(2024, 6, 6), day(2024, 6, 7)}));
    EXPECT_TRUE(seriesDates(endless, sun, 0).isEmpty());
    EXPECT_TRUE(seriesDates(series(monday, RecurrencePattern()), sun, 5).isEmpty());

    // A daily pattern over a Date end without a date ends the day after the start.
    EventSeries fresh = series(monday, RecurrencePattern());
    RecurrenceEnd open;
    open.setType(RecurrenceEndType::Date);
    fresh.setRecurrenceEnd(open);
    fresh.setRecurrencePattern(dailyEvery(1));
    EXPECT_EQ(fresh.recurrenceEnd().getEndDate(), day(2024, 6, 4));
    EXPECT_TRUE(fresh.isRecurrenceEndValid());
    fresh.setRecurrenceEnd(until(day(2024, 6, 1)));
    EXPECT_FALSE(fresh.isRecurrenceEndValid());
    EXPECT_FALSE(fresh.isValid(sun));
}

TEST_F(EventSeriesTest, MonthlyAndYearlyCalendars)
{
    RecurrencePattern on31;
    on31.makeMonthlyOnDate(31);
    EXPECT_EQ(seriesDates(series(day(2024, 1, 31), on31), sun, day(2024, 9, 1)),
              days({day(2024, 1, 31), day(2024, 3, 31), day(2024, 5, 31), day(2024, 7, 31),
                    day(2024, 8, 31)}));
    RecurrencePattern on30;
    on30.makeMonthlyOnDate(30);
    EXPECT_EQ(seriesDates(series(day(2024, 1, 30), on30), sun, day(2024, 4, 1)),
              days({day(2024, 1, 30), day(2024, 3, 30)}));

    RecurrencePattern yearly;
    yearly.makeYearly();
    Extent holidays;
    holidays.setStartDate(day(2023, 12, 20));
    holidays.setStartTime(QTime(0, 0));
    holidays.setEndDateTime(QDateTime(day(2024, 1, 5), QTime(23, 0), Qt::UTC));
    EventSeries winter;
    winter.setExtent(holidays);
    winter.setRecurrencePattern(yearly);
    const auto [extent, seriesDate] = winter.getInstance(day(2031, 12, 20));
    EXPECT_EQ(seriesDate, day(2031, 12, 20));
    EXPECT_EQ(extent.getStartDate(), day(2031, 12, 20));
    EXPECT_EQ(extent.getEndDate(), day(2032, 1, 5));
    EXPECT_EQ(extent.getEndTime(), QTime(23, 0));

    const EventSeries leap = series(day(2024, 2, 29), yearly);
    EXPECT_EQ(seriesDates(leap, sun, day(2105, 1, 1)).mid(18),
              days({day(2096, 2, 29), day(2104, 2, 29)}));

    // Months-of-year patterns: no stepping beyond the next date and no enumeration.
    RecurrencePattern ofMonths;
    ofMonths.makeYearlyOnDateOfMonths(0x0041, 4, 1);
    const EventSeries twiceAYear = series(day(2024, 1, 4), ofMonths, countOf(3));
    EXPECT_TRUE(hasInstance(twiceAYear, day(2030, 7, 4)));
    EXPECT_TRUE(seriesDates(twiceAYear, sun, day(2031, 1, 1)).isEmpty());
}

TEST_F(EventSeriesTest, LookupOrderOfStartModificationsAndExceptions)
{
    EventSeries event = series(monday, weeklyOn(Mon));
    const QDate second = day(2024, 6, 10);
    const QDate tuesday = day(2024, 6, 11);
    event.modificationFor(second).setStartDate(tuesday);
    event.addExceptionDate(tuesday);

    // Found on its new date, although that is an exception date.
    const auto [extent, seriesDate] = event.getInstance(tuesday);
    EXPECT_EQ(seriesDate, second);
    EXPECT_EQ(extent.getStartDate(), tuesday);
    // The series date itself still generates an occurrence from the base extent.
    EXPECT_EQ(event.getInstance(second).second, second);

    event.addExceptionDate(monday);
    EXPECT_EQ(event.getInstance(monday).second, monday); // the start date has no exceptions
    event.addExceptionDate(day(2024, 6, 17));
    EXPECT_FALSE(hasInstance(event, day(2024, 6, 17)));
    EXPECT_FALSE(hasInstance(event, day(2024, 5, 27))); // before the start
    EXPECT_FALSE(hasInstance(event, day(2024, 6, 18))); // off the pattern
    EXPECT_FALSE(hasInstance(event, QDate()));
}

TEST_F(EventSeriesTest, LatestSeriesDateBeforeARange)
{
    EventSeries event = series(monday, weeklyOn(Mon | Wed));
    const QDate from = day(2024, 6, 1);
    const QDate to = day(2024, 6, 16);
    EXPECT_EQ(lastSeriesDateBetween(event, sun, from, to), day(2024, 6, 12));
    event.addExceptionDate(day(2024, 6, 12));
    EXPECT_EQ(lastSeriesDateBetween(event, sun, from, to), day(2024, 6, 10));
    event.modificationFor(day(2024, 6, 10)).setStartDate(day(2024, 6, 14));
    EXPECT_EQ(lastSeriesDateBetween(event, sun, from, to), day(2024, 6, 5));
    EXPECT_EQ(latestModifiedSeriesDate(event, from, to), day(2024, 6, 10));
    EXPECT_FALSE(latestModifiedSeriesDate(event, from, day(2024, 6, 13)).isValid());
    EXPECT_EQ(latestSeriesDateBetween(event, sun, from, to), day(2024, 6, 10));
    EXPECT_FALSE(lastSeriesDateBetween(event, sun, from, QDate()).isValid());
    EXPECT_FALSE(lastSeriesDateBetween(event, sun, from, day(2024, 5, 31)).isValid());

    const EventSeries everyOther = series(monday, dailyEvery(2), until(day(2024, 6, 20)));
    EXPECT_EQ(lastSeriesDateBetween(everyOther, sun, from, day(2024, 6, 30)), day(2024, 6, 19));

    const EventSeries counted = series(monday, weeklyOn(Mon), countOf(3));
    EXPECT_EQ(lastSeriesDateBetween(counted, sun, from, day(2024, 6, 30)), day(2024, 6, 17));
    // The last day of the range may be the date itself.
    EXPECT_EQ(lastSeriesDateBetween(counted, sun, day(2024, 6, 17), day(2024, 6, 17)),
              day(2024, 6, 17));
    EXPECT_EQ(lastSeriesDateBetween(counted, sun, from, day(2024, 6, 16)), day(2024, 6, 10));

    RecurrencePattern yearly;
    yearly.makeYearly();
    EXPECT_EQ(lastSeriesDateBetween(series(day(2024, 2, 29), yearly), sun, day(2024, 1, 1),
                                    day(2031, 12, 31)),
              day(2028, 2, 29));

    RecurrencePattern on31;
    on31.makeMonthlyOnDate(31);
    const EventSeries monthly = series(day(2024, 5, 31), on31);
    EXPECT_FALSE(lastSeriesDateBetween(monthly, sun, from, day(2024, 7, 15)).isValid());
    EXPECT_EQ(lastSeriesDateBetween(monthly, sun, from, day(2024, 8, 30)), day(2024, 7, 31));
    EXPECT_EQ(lastSeriesDateBetween(monthly, sun, from, day(2024, 8, 31)), day(2024, 8, 31));
}

TEST_F(EventSeriesTest, UnresolvableOccurrencesAreDroppedAndTheWalkEnds)
{
    Extent dawn;
    dawn.setStartDate(monday);
    dawn.setStartAstroTime(AstroTime(AstroType::Sunrise, 0));
    dawn.setDuration(600);
    EventSeries event;
    event.setExtent(dawn);
    event.setRecurrencePattern(dailyEvery(1));
    event.setRecurrenceEnd(countOf(3));
    sun.removeEvent(day(2024, 6, 4), AstroType::Sunrise);
    // The day without a sunrise does not use up the count.
    EXPECT_EQ(seriesDates(event, sun), days({monday, day(2024, 6, 5), day(2024, 6, 6)}));
    EXPECT_FALSE(event.isInstanceValid(day(2024, 6, 4), sun));
    EXPECT_TRUE(event.isInstanceValid(day(2024, 6, 5), sun));

    // A site where the sun never rises: the enumeration gives up instead of walking for ever.
    sun.setDailyTime(AstroType::Sunrise, QTime());
    event.setRecurrenceEnd(RecurrenceEnd());
    EXPECT_TRUE(seriesDates(event, sun, 5).isEmpty());
    event.setRecurrenceEnd(countOf(3));
    EXPECT_TRUE(seriesDates(event, sun).isEmpty());
}

TEST_F(EventSeriesTest, InstanceDateTimesResolveWithTheSite)
{
    Extent night;
    night.setStartDate(monday);
    night.setStartAstroTime(AstroTime(AstroType::Sunset, 0));
    night.setEndAstroTime(AstroTime(AstroType::Sunrise, 0));
    night.setEndDate(day(2024, 6, 4));
    EventSeries event;
    event.setExtent(night);
    event.setRecurrencePattern(weeklyOn(Mon));
    const QDate second = day(2024, 6, 10);
    const auto [start, end] = event.getInstanceDateTimes(second, sun);
    EXPECT_EQ(start, QDateTime(second, QTime(18, 30), Qt::UTC));
    EXPECT_EQ(end, QDateTime(day(2024, 6, 11), QTime(6, 0), Qt::UTC));
    EXPECT_EQ(event.getInstanceStartDateTime(second, sun), start);
    EXPECT_EQ(event.getInstanceEndDateTime(second, sun), end);
    EXPECT_EQ(event.getStartDateTime(sun), QDateTime(monday, QTime(18, 30), Qt::UTC));
    EXPECT_EQ(event.getEndDateTime(sun), QDateTime(day(2024, 6, 4), QTime(6, 0), Qt::UTC));
    EXPECT_TRUE(event.isValid(sun));

    event.addExceptionDate(second);
    EXPECT_FALSE(event.getInstanceStartDateTime(second, sun).isValid());
    EXPECT_TRUE(event.isInstanceValid(second, sun)); // validity ignores exceptions
}

TEST(EventInstanceTest, EndsExtraDaysAndOrder)
{
    const QDate date = day(2024, 6, 3);
    const EventInstance twoHours(QDateTime(date, QTime(22, 0), Qt::LocalTime), 7200, 4, QDate());
    EXPECT_EQ(twoHours.seriesDate, date);
    EXPECT_EQ(twoHours.start.timeSpec(), Qt::UTC);
    EXPECT_EQ(twoHours.getEndDateTime(), QDateTime(day(2024, 6, 4), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(twoHours.getExtraDays(), 0);
    EXPECT_TRUE(twoHours.scheduled);
    const EventInstance longer(QDateTime(date, QTime(22, 0), Qt::UTC), 7260, 4, date);
    EXPECT_EQ(longer.getExtraDays(), 1);

    EXPECT_TRUE(twoHours < longer); // same start, shorter
    const EventInstance otherEvent(QDateTime(date, QTime(22, 0), Qt::UTC), 7200, 5, date);
    EXPECT_TRUE(twoHours < otherEvent);
    EXPECT_FALSE(otherEvent < twoHours);
    EventInstance filler = twoHours;
    filler.scheduled = false;
    EXPECT_EQ(filler, twoHours);
    EventInstance moved = twoHours;
    moved.seriesDate = date.addDays(-1);
    EXPECT_NE(moved, twoHours);

    EXPECT_EQ(minutesOfDay(QTime(13, 7)), 787);
    EXPECT_EQ(minutesOfDay(QTime()), -1);
}

} // namespace SeriesTests
