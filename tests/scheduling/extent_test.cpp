// Extents: the accessors of each start and end kind, the local-time duration helpers against
// wall-clock resolution (also across the clock changes of Europe/London), sun-event resolution
// with a fixed site, and the stored records of every archive era.
#include "support/fixed_sun_times.h"
#include "support/stream_bytes.h"
#include "support/time_zone_scope.h"

#include "scheduling/astronomical_event_calculator.h"
#include "scheduling/event/extent.h"

#include "archive/stream_containers.h"
#include "zelkor_core/date_time.h"

#include <gtest/gtest.h>

using namespace Scheduling;
using namespace StreamBytes;

namespace ExtentTests {

namespace {

const QDate monday(2024, 6, 3);
const QDate tuesday(2024, 6, 4);

QDateTime wall(const QDate& date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute), Qt::UTC);
}

Extent clockExtent(const QDate& date, const QTime& time)
{
    Extent extent;
    extent.setStartDate(date);
    extent.setStartTime(time);
    return extent;
}

// Sunset + 30 minutes to sunrise - 10 minutes of the next morning.
Extent nightExtent()
{
    Extent extent;
    extent.setStartDate(monday);
    extent.setStartAstroTime(AstroTime(AstroType::Sunset, 1800));
    extent.setEndAstroTime(AstroTime(AstroType::Sunrise, -600));
    extent.setEndDate(tuesday);
    return extent;
}

} // namespace

class ExtentTest : public ::testing::Test
{
protected:
    TimeZoneScope zone{"UTC0"};
    FixedSunTimes sun;
};

TEST_F(ExtentTest, NullExtentAndEmptyGettersOfOtherKinds)
{
    Extent extent;
    EXPECT_TRUE(extent.isNull());
    EXPECT_EQ(extent.getEndType(), EventEndType::Auto);
    EXPECT_EQ(extent.getStartAstroTime(), AstroTime(AstroType::NoEvent, 0));
    EXPECT_FALSE(extent.getEndDate().isValid());
    EXPECT_FALSE(extent.getFixedEndDateTime().isValid());

    extent.setStartTime(QTime(9, 0));
    EXPECT_FALSE(extent.isNull()); // a start time alone, the date still null
    EXPECT_FALSE(extent.getStartDate().isValid());

    extent.setStartAstroTime(AstroTime(AstroType::Sunrise, 60));
    EXPECT_EQ(extent.getStartTimeType(), TimeType::Astronomical);
    EXPECT_FALSE(extent.getStartTime().isValid());

    extent.setDuration(3600);
    EXPECT_EQ(extent.getDuration(), 3600);
    EXPECT_EQ(extent.getEndAstroTime(), AstroTime());
    EXPECT_FALSE(extent.hasEndDate());
    extent.setEndAstroTime(AstroTime(AstroType::Sunset, 0));
    EXPECT_EQ(extent.getDuration(), 0);
    EXPECT_TRUE(extent.hasEndDate());
    EXPECT_FALSE(extent.getEndTime().isValid());
}

TEST_F(ExtentTest, SettingAnEndDateSwitchesDurationAndAutoToMidnight)
{
    Extent extent = clockExtent(monday, QTime(22, 0));
    extent.setDuration(7200);
    extent.setEndDate(QDate(2024, 6, 10));
    EXPECT_EQ(extent.getEndType(), EventEndType::DateTime);
    EXPECT_EQ(extent.getEndTime(), QTime(0, 0));
    EXPECT_EQ(extent.getFixedEndDateTime(), QDateTime(QDate(2024, 6, 10), QTime(0, 0)));
    EXPECT_EQ(extent.getFixedEndDateTime().timeSpec(), Qt::LocalTime);

    Extent automatic = clockExtent(monday, QTime(8, 0));
    automatic.setEndDate(tuesday);
    EXPECT_EQ(automatic.getEndType(), EventEndType::DateTime);

    Extent astronomical = nightExtent();
    astronomical.setEndDate(QDate(2024, 6, 5));
    EXPECT_EQ(astronomical.getEndType(), EventEndType::AstronomicalEvent);
    EXPECT_EQ(astronomical.getEndAstroTime(), AstroTime(AstroType::Sunrise, -600));

    Extent timed = clockExtent(monday, QTime(8, 0));
    timed.setEndDateTime(wall(tuesday, 1, 30));
    timed.setEndTime(QTime(3, 0)); // the date stays
    EXPECT_EQ(timed.getEndDate(), tuesday);
    EXPECT_EQ(timed.getEndTime(), QTime(3, 0));
}

TEST_F(ExtentTest, CoveredDatesByEndKind)
{
    Extent automatic = clockExtent(monday, QTime(23, 45)); // resolved end 00:15 next day
    EXPECT_EQ(automatic.getEndDateTime(sun), wall(tuesday, 0, 15));
    EXPECT_TRUE(automatic.coversDate(monday));
    EXPECT_FALSE(automatic.coversDate(tuesday));

    Extent night = clockExtent(monday, QTime(23, 0));
    night.setDuration(7200);
    EXPECT_EQ(night.getEndDate(), tuesday);
    EXPECT_EQ(night.getEndTime(), QTime(1, 0));
    EXPECT_FALSE(night.coversDate(monday.addDays(-1)));
    EXPECT_TRUE(night.coversDate(monday));
    EXPECT_TRUE(night.coversDate(tuesday));
    EXPECT_FALSE(night.coversDate(QDate(2024, 6, 5)));

    EXPECT_TRUE(nightExtent().coversDate(tuesday));
    EXPECT_FALSE(nightExtent().coversDate(QDate(2024, 6, 5)));
}

TEST_F(ExtentTest, MovingKeepsTheGapOfDatedEnds)
{
    Extent night = nightExtent();
    night.moveToDate(QDate(2024, 12, 31));
    EXPECT_EQ(night.getStartDate(), QDate(2024, 12, 31));
    EXPECT_EQ(night.getEndDate(), QDate(2025, 1, 1));
    EXPECT_EQ(night.getEndAstroTime(), AstroTime(AstroType::Sunrise, -600));

    Extent span = clockExtent(monday, QTime(9, 0));
    span.setEndDateTime(wall(QDate(2024, 6, 6), 17, 0));
    span.moveToDate(QDate(2024, 6, 1));
    EXPECT_EQ(span.getEndDate(), QDate(2024, 6, 4));
    EXPECT_EQ(span.getEndTime(), QTime(17, 0));

    Extent timed = clockExtent(monday, QTime(9, 0));
    timed.setDuration(600);
    timed.moveToDate(tuesday);
    EXPECT_EQ(timed.getDuration(), 600);
    EXPECT_EQ(timed.getStartTime(), QTime(9, 0));
}

TEST_F(ExtentTest, EqualityLooksOnlyAtTheFieldsOfEachKind)
{
    Extent a = clockExtent(monday, QTime(9, 0));
    Extent b = a;
    a.setDuration(60);
    b.setEndDate(tuesday); // b: DateTime
    b.setDuration(60);     // back to Duration, the end date slot left behind
    EXPECT_EQ(a, b);
    b.setDuration(61);
    EXPECT_NE(a, b);

    Extent c = nightExtent();
    Extent d = nightExtent();
    EXPECT_EQ(c, d);
    d.setEndDate(QDate(2024, 6, 5));
    EXPECT_NE(c, d);
    d = nightExtent();
    d.setStartAstroTime(AstroTime(AstroType::Sunset, 1801));
    EXPECT_NE(c, d);

    // Ends inside the night's daylight-saving gap differ like any others.
    TimeZoneScope berlin("Europe/Berlin");
    const QDate springForward(2024, 3, 31);
    Extent early = clockExtent(springForward, QTime(1, 0));
    early.setEndDateTime(QDateTime(springForward, QTime(2, 10), Qt::UTC));
    Extent late = early;
    late.setEndDateTime(QDateTime(springForward, QTime(2, 40), Qt::UTC));
    EXPECT_NE(early, late);
    EXPECT_EQ(early, Extent(early));
}

TEST_F(ExtentTest, ResolvesSunEventsAtNoonOfTheirDays)
{
    const Extent night = nightExtent();
    EXPECT_EQ(night.getStartDateTime(sun), wall(monday, 19, 0));
    ASSERT_FALSE(sun.queries().empty());
    EXPECT_EQ(sun.queries().back(), QDateTime(monday, QTime(12, 0), Qt::LocalTime));
    EXPECT_EQ(night.getEndDateTime(sun), wall(tuesday, 5, 50));
    EXPECT_EQ(sun.queries().back().date(), tuesday);
    EXPECT_EQ(night.getDurationSeconds(sun), 10 * 3600 + 50 * 60);
    EXPECT_TRUE(night.isValid(sun));

    // The astronomical end is looked up on its own date, before the start: not valid.
    Extent sameDay = night;
    sameDay.setEndDate(monday);
    EXPECT_EQ(sameDay.getDurationSeconds(sun), -(13 * 3600 + 10 * 60));
    EXPECT_FALSE(sameDay.isValid(sun));

    // No sunset that day: nothing resolves.
    sun.removeEvent(monday, AstroType::Sunset);
    EXPECT_FALSE(night.getStartDateTime(sun).isValid());
    EXPECT_EQ(night.getDurationSeconds(sun), 0);
    EXPECT_FALSE(night.isValid(sun));
}

TEST_F(ExtentTest, UnderTheMidnightSunWhatRunsFromSunriseToSunsetRunsAllDay)
{
    // Longyearbyen (78 N, 16 E), as "Choose a city" places it.
    AstronomicalEventCalculator site;
    site.setSite({0, 78, 0, 0}, {0, 16, 0, 0});
    TimeZoneRule utc;
    utc.utcOffset = 0;
    site.setTimeZoneRule(utc);
    const auto daytime = [](const QDate& date) {
        Extent extent;
        extent.setStartDate(date);
        extent.setStartAstroTime(AstroTime(AstroType::Sunrise, 1800));
        extent.setEndAstroTime(AstroTime(AstroType::Sunset, -900));
        extent.setEndDate(date);
        return extent;
    };
    const auto night = [](const QDate& date) {
        Extent extent;
        extent.setStartDate(date);
        extent.setStartAstroTime(AstroTime(AstroType::CivilDusk, 0));
        extent.setEndAstroTime(AstroTime(AstroType::CivilDawn, 0));
        extent.setEndDate(date.addDays(1));
        return extent;
    };
    const QDate june(2027, 6, 21);
    EXPECT_EQ(daytime(june).getStartDateTime(site), wall(june, 0, 0));
    EXPECT_EQ(daytime(june).getEndDateTime(site), wall(june.addDays(1), 0, 0));
    EXPECT_EQ(daytime(june).getDurationSeconds(site), 86400);
    EXPECT_TRUE(daytime(june).isValid(site));
    // No night at all: nothing starts at the dusk that does not come.
    EXPECT_FALSE(night(june).getStartDateTime(site).isValid());
    EXPECT_FALSE(night(june).isValid(site));
    // An end at a dawn that does not come, the sun being up already, is the day's start.
    EXPECT_EQ(night(june.addDays(-1)).getEndDateTime(site), wall(june, 0, 0));
    // In the polar night the sun stays below: still no daytime.
    const QDate december(2027, 12, 21);
    EXPECT_FALSE(daytime(december).getStartDateTime(site).isValid());
    EXPECT_FALSE(daytime(december).isValid(site));
    // Where the sun rises and sets, the offsets apply as before.
    const QDate march(2027, 3, 21);
    const QDateTime sunrise = site.sunrise(QDateTime(march, QTime(12, 0), Qt::UTC));
    EXPECT_EQ(daytime(march).getStartDateTime(site),
              QDateTime(sunrise.date(), sunrise.time(), Qt::UTC).addSecs(1800));
}

TEST_F(ExtentTest, ResolvedTimesAreWallClockWhateverTheCalculatorsSpec)
{
    TimeZoneScope berlin("Europe/Berlin");
    sun.setAnswerSpec(Qt::LocalTime);
    const QDateTime start = nightExtent().getStartDateTime(sun);
    EXPECT_EQ(start.timeSpec(), Qt::UTC);
    EXPECT_EQ(start, wall(monday, 19, 0));
}

TEST_F(ExtentTest, EndsResolveByKind)
{
    Extent extent = clockExtent(monday, QTime(22, 0));
    const QDateTime start = extent.getStartDateTime(sun);
    EXPECT_EQ(start, wall(monday, 22, 0));
    EXPECT_EQ(start.timeSpec(), Qt::UTC);
    EXPECT_EQ(extent.getEndDateTimeFrom(start, sun), wall(monday, 22, 30)); // Auto

    extent.setDuration(5400);
    EXPECT_EQ(extent.getEndDateTime(sun), wall(monday, 23, 30));
    extent.setEndDateTime(wall(tuesday, 2, 0));
    EXPECT_EQ(extent.getEndDateTime(sun), wall(tuesday, 2, 0));
    EXPECT_EQ(extent.getDurationSeconds(sun), 4 * 3600);
    extent.setEndDateTime(wall(monday, 22, 0));
    EXPECT_FALSE(extent.isValid(sun)); // an end not after the start

    EXPECT_FALSE(Extent().isValid(sun));
    EXPECT_TRUE(clockExtent(monday, QTime(1, 0)).isValid(sun)); // Auto
}

TEST_F(ExtentTest, DurationEndOfOtherEndsIsNullAndTheProgramGoesOn)
{
    Extent extent = clockExtent(monday, QTime(9, 0));
    extent.setEndDateTime(wall(tuesday, 9, 0));
    EXPECT_FALSE(extent.getDurationEndDateTime().isValid());
    EXPECT_FALSE(Extent().getDurationEndDateTime().isValid());

    // A sun start counts its duration from noon when no calculator is at hand.
    Extent sunrise;
    sunrise.setStartDate(monday);
    sunrise.setStartAstroTime(AstroTime(AstroType::Sunrise, 0));
    sunrise.setDuration(13 * 3600);
    EXPECT_EQ(sunrise.getEndDate(), tuesday);
    EXPECT_EQ(sunrise.getEndTime(), QTime(1, 0));
}

// Local-time helpers add real seconds; resolution adds them to the wall clock.
TEST(ExtentClockChangeTest, DurationHelpersAndResolutionDifferByTheClockChange)
{
    TimeZoneScope london("Europe/London");
    FixedSunTimes sun;
    struct Case
    {
        QDate date;
        QDate endDate;
        QTime localEnd;
        QTime wallEnd;
    };
    const Case cases[] = {
        {QDate(2024, 3, 30), QDate(2024, 3, 31), QTime(3, 30), QTime(2, 30)},   // spring forward
        {QDate(2024, 10, 26), QDate(2024, 10, 27), QTime(1, 30), QTime(2, 30)}, // fall back
        {QDate(2024, 6, 3), QDate(2024, 6, 4), QTime(2, 30), QTime(2, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        Extent extent = clockExtent(c.date, QTime(23, 30));
        extent.setDuration(3 * 3600);
        EXPECT_EQ(extent.getEndDate(), c.endDate);
        EXPECT_EQ(extent.getEndTime(), c.localEnd);
        EXPECT_EQ(extent.getEndDateTime(sun), QDateTime(c.endDate, c.wallEnd, Qt::UTC));
        EXPECT_EQ(extent.getDurationSeconds(sun), 3 * 3600);
    }
}

TEST_F(ExtentTest, AstroTimeLookupsWithANotBeforeTime)
{
    const AstroTime early(AstroType::Sunrise, -1800);
    // Today's sunrise (06:00) is not after 07:00: tomorrow's is taken.
    EXPECT_EQ(resolveAstroTime(sun, early, monday, QTime(7, 0)), wall(tuesday, 5, 30));
    // The raw event is compared, before the offset: 06:00 is after 05:45.
    EXPECT_EQ(resolveAstroTime(sun, early, monday, QTime(5, 45)), wall(monday, 5, 30));
    EXPECT_EQ(resolveAstroTime(sun, early, monday, QTime(), 2), wall(QDate(2024, 6, 5), 5, 30));

    sun.removeEvent(tuesday, AstroType::Sunrise);
    EXPECT_FALSE(resolveAstroTime(sun, early, tuesday, QTime()).isValid()); // no other day
    EXPECT_FALSE(resolveAstroTime(sun, early, monday, QTime(7, 0)).isValid());

    const std::size_t asked = sun.queries().size();
    EXPECT_FALSE(resolveAstroTime(sun, AstroTime(), monday, QTime()).isValid());
    EXPECT_EQ(sun.queries().size(), asked);
}

TEST(AstroTimeTest, NamesAndTriggerEventCodes)
{
    EXPECT_EQ(astroTypeName(AstroType::CivilDusk), "Civil dusk");
    EXPECT_EQ(astroTypeName(AstroType::NoEvent), "");
    EXPECT_EQ(timeTypeName(TimeType::Astronomical), "Astronomical");
    EXPECT_EQ(timeTypeName(static_cast<TimeType>(7)), "Time");
    EXPECT_EQ(timeTypeName(static_cast<TimeType>(255)), "");
    EXPECT_EQ(eventEndTypeName(EventEndType::DateTime), "Date and Time");
    EXPECT_EQ(eventEndTypeName(static_cast<EventEndType>(4)), "");

    // Trigger codes 0..7 and the way back.
    const AstroType fromCode[] = {AstroType::Sunrise,      AstroType::Sunset,
                                  AstroType::NoEvent,      AstroType::CivilDawn,
                                  AstroType::CivilDusk,    AstroType::NauticalDawn,
                                  AstroType::NauticalDusk, AstroType::NoEvent};
    for (std::uint8_t code = 0; code < 8; ++code)
        EXPECT_EQ(astroTypeFromAstronomicalEvent(code), fromCode[code]) << int(code);
    const std::uint8_t toCode[] = {5, 3, 0, 1, 4, 6, 2};
    const int toIndex[] = {5, 0, 1, 2, 3, 4, 5};
    for (std::uint8_t type = 0; type < 7; ++type) {
        EXPECT_EQ(astronomicalEventFromAstroType(AstroType(type)), toCode[type]) << int(type);
        EXPECT_EQ(astroTypeToIndex(AstroType(type)), toIndex[type]) << int(type);
    }
    EXPECT_EQ(astroTimeFromAstronomicalEvent(1, std::chrono::minutes(-15)),
              AstroTime(AstroType::Sunset, -900));
    EXPECT_EQ(astroTimeFromAstronomicalEvent(4, std::chrono::seconds(20)),
              AstroTime(AstroType::CivilDusk, 20));
}

TEST(AstroTimeTest, ControllerDateTimeRecord)
{
    DateTime record(1, 2, 3, 4, 5, 6, 7);
    toDateTimeRecord(QDate(2024, 6, 9), QTime(18, 45, 30), record); // a Sunday
    EXPECT_EQ(record, DateTime(30, 45, 18, 0, 8, 5, 24));
    toDateTimeRecord(QDate(2255, 12, 31), QTime(), record);
    EXPECT_EQ(record.year, 255);
    EXPECT_EQ(record.hour, DateTime::Unset);
    EXPECT_EQ(record.month, 11);
}

TEST(ExtentRecordTest, CurrentRecordOfEveryEndByteForByte)
{
    Extent duration = clockExtent(monday, QTime(22, 0));
    duration.setDuration(7200);
    Extent dated = clockExtent(monday, QTime(22, 0));
    dated.setEndDateTime(wall(tuesday, 2, 0));
    const Extent night = nightExtent();
    const Extent automatic = clockExtent(monday, QTime(8, 0));

    const struct
    {
        Extent extent;
        QByteArray bytes;
    } cases[] = {
        {duration,
         Bytes().value(monday).boolean(false).value(QTime(22, 0)).u8(0).u64(7200).bytes()},
        {dated, Bytes()
                    .value(monday)
                    .boolean(false)
                    .value(QTime(22, 0))
                    .u8(1)
                    .value(tuesday)
                    .value(QTime(2, 0))
                    .bytes()},
        {night, Bytes()
                    .value(monday)
                    .boolean(true)
                    .u8(3)
                    .u64(1800)
                    .u8(2)
                    .value(tuesday)
                    .u8(2)
                    .u64(quint64(-600))
                    .bytes()},
        {automatic, Bytes().value(monday).boolean(false).value(QTime(8, 0)).u8(3).bytes()},
    };
    for (const auto& c : cases) {
        const QByteArray written = writeBytes([&](OutStream& out) { c.extent.write(out); });
        EXPECT_EQ(written.toHex(), c.bytes.toHex());
        Extent read;
        EXPECT_TRUE(readBinary(written, currentVersion, [&](InStream& in) { read.read(in); }));
        EXPECT_EQ(read, c.extent);
    }
    const QByteArray tagged = writeBytes([&](OutStream& out) { Archive::writeValue(out, night); });
    EXPECT_EQ(tagged.left(2), Bytes().tag(516).bytes());
}

TEST(ExtentRecordTest, OldArchivesKeepMinutesAndCombinedEnds)
{
    // Up to version 299: offsets in 32-bit minutes.
    Extent minutes;
    EXPECT_TRUE(readBinary(Bytes()
                               .value(monday)
                               .boolean(true)
                               .u8(3)
                               .i32(30)
                               .u8(2)
                               .value(tuesday)
                               .u8(2)
                               .i32(-10)
                               .bytes(),
                           299, [&](InStream& in) { minutes.read(in); }));
    EXPECT_EQ(minutes, nightExtent());

    // The untagged record: a combined end date-time up to 367, no dated sun end, u32 durations
    // up to 299.
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        EventEndType endType;
    };
    const QDateTime combined(tuesday, QTime(2, 0), Qt::LocalTime);
    const Case cases[] = {
        {360,
         Bytes().value(monday).boolean(false).value(QTime(22, 0)).u8(1).value(combined).bytes(),
         EventEndType::DateTime},
        {380,
         Bytes()
             .value(monday)
             .boolean(false)
             .value(QTime(22, 0))
             .u8(1)
             .value(tuesday)
             .value(QTime(2, 0))
             .bytes(),
         EventEndType::DateTime},
        {360, Bytes().value(monday).boolean(true).u8(3).u64(1800).u8(2).u8(2).u64(0).bytes(),
         EventEndType::Auto},
        {299, Bytes().value(monday).boolean(false).value(QTime(22, 0)).u8(0).u32(7200).bytes(),
         EventEndType::Duration},
        {300, Bytes().value(monday).boolean(false).value(QTime(22, 0)).u8(0).u64(7200).bytes(),
         EventEndType::Duration},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Extent read;
        EXPECT_TRUE(readBinary(c.bytes, c.version, [&](InStream& in) { read.readLegacy(in); }));
        EXPECT_EQ(read.getStartDate(), monday);
        EXPECT_EQ(read.getEndType(), c.endType);
        if (c.endType == EventEndType::DateTime) {
            EXPECT_EQ(read.getEndDate(), tuesday);
            EXPECT_EQ(read.getEndTime(), QTime(2, 0));
        } else if (c.endType == EventEndType::Duration) {
            EXPECT_EQ(read.getDuration(), 7200);
        } else {
            EXPECT_EQ(read.getStartAstroTime(), AstroTime(AstroType::Sunset, 1800));
        }
    }
}

} // namespace ExtentTests
