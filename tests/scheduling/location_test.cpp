// Site location, daylight-saving rules and their conversions, and the display locale.
#include "scheduling/daylight_saving_rule.h"
#include "scheduling/locale_data.h"
#include "scheduling/location_data.h"
#include "scheduling/time_zone_rule.h"

#include "archive/stream_test_support.h"

#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

QDateTime utcAt(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

TimeZoneRule easternRule()
{
    TimeZoneRule rule;
    rule.utcOffset = -300;
    rule.start = DaylightSavingRule(3, 7, 8, DaylightSavingRule::WallClock, 120);
    rule.end = DaylightSavingRule(11, 7, 1, DaylightSavingRule::WallClock, 120);
    return rule;
}

} // namespace

TEST(DaylightSavingRuleTest, DatesInAYear)
{
    EXPECT_EQ(DaylightSavingRule(10, 7, 0, 2, 60).dateInYear(2024), QDate(2024, 10, 27));
    EXPECT_EQ(DaylightSavingRule(3, 7, 8, 0, 120).dateInYear(2024), QDate(2024, 3, 10));
    // Weekday 0 is Sunday; a day already on the weekday stays.
    EXPECT_EQ(DaylightSavingRule(3, 0, 10, 0, 0).dateInYear(2024), QDate(2024, 3, 10));
    EXPECT_FALSE(DaylightSavingRule(0, 7, 1, 0, 0).dateInYear(2024).isValid());
    EXPECT_FALSE(DaylightSavingRule(2, 7, 31, 0, 0).dateInYear(2024).isValid());
    EXPECT_FALSE(DaylightSavingRule(2, 9, 1, 0, 0).dateInYear(2024).isValid());
}

TEST(TimeZoneRuleTest, TransitionInstantsByTimeBasis)
{
    TimeZoneRule rule;
    rule.utcOffset = 60;
    rule.start = DaylightSavingRule(3, 7, 0, DaylightSavingRule::Universal, 60);
    rule.end = DaylightSavingRule(10, 7, 0, DaylightSavingRule::Universal, 60);
    // Both instants on standard time: 01:00 UTC is 02:00 at +60 minutes.
    EXPECT_EQ(rule.daylightSavingStart(2024), utcAt(2024, 3, 31, 2, 0));
    EXPECT_EQ(rule.daylightSavingEnd(2024), utcAt(2024, 10, 27, 2, 0));
    rule.end.timeBasis = DaylightSavingRule::Standard;
    EXPECT_EQ(rule.daylightSavingEnd(2024), utcAt(2024, 10, 27, 1, 0));
    // A wall-clock end is read on daylight time.
    rule.end.timeBasis = DaylightSavingRule::WallClock;
    EXPECT_EQ(rule.daylightSavingEnd(2024), utcAt(2024, 10, 27, 0, 0));
}

TEST(TimeZoneRuleTest, UtcToSiteAroundTheTransitions)
{
    const TimeZoneRule rule = easternRule();
    struct Case
    {
        QDateTime utc;
        QDateTime site;
    };
    const Case cases[] = {
        {utcAt(2024, 3, 10, 6, 30), utcAt(2024, 3, 10, 1, 30)},
        {utcAt(2024, 3, 10, 7, 30), utcAt(2024, 3, 10, 3, 30)},
        {utcAt(2024, 11, 3, 5, 30), utcAt(2024, 11, 3, 1, 30)},
        {utcAt(2024, 11, 3, 6, 30), utcAt(2024, 11, 3, 1, 30)},
        {utcAt(2024, 11, 3, 7, 30), utcAt(2024, 11, 3, 2, 30)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rule.utcToSite(c.utc), c.site) << c.utc.toString().toStdString();
        EXPECT_EQ(rule.utcToSite(c.utc).timeSpec(), Qt::UTC);
    }
    EXPECT_EQ(rule.siteToUtc(utcAt(2024, 7, 1, 12, 0)), utcAt(2024, 7, 1, 16, 0));
    EXPECT_EQ(rule.siteToUtc(utcAt(2024, 1, 1, 12, 0)), utcAt(2024, 1, 1, 17, 0));
    // The skipped hour's wall times convert as standard time, the repeated hour's as daylight
    // time.
    EXPECT_EQ(rule.siteToUtc(utcAt(2024, 3, 10, 2, 30)), utcAt(2024, 3, 10, 7, 30));
    EXPECT_EQ(rule.siteToUtc(utcAt(2024, 3, 10, 3, 0)), utcAt(2024, 3, 10, 7, 0));
    EXPECT_EQ(rule.siteToUtc(utcAt(2024, 11, 3, 1, 30)), utcAt(2024, 11, 3, 5, 30));
    EXPECT_EQ(rule.siteToUtc(utcAt(2024, 11, 3, 2, 0)), utcAt(2024, 11, 3, 7, 0));
}

TEST(TimeZoneRuleTest, SouthernPatternAndRulesWithoutDaylightSaving)
{
    TimeZoneRule southern;
    southern.utcOffset = 600;
    southern.start = DaylightSavingRule(10, 7, 1, 0, 120);
    southern.end = DaylightSavingRule(4, 7, 1, 0, 180);
    EXPECT_EQ(southern.utcToSite(utcAt(2024, 1, 15, 0, 0)), utcAt(2024, 1, 15, 11, 0));
    EXPECT_EQ(southern.utcToSite(utcAt(2024, 6, 15, 0, 0)), utcAt(2024, 6, 15, 10, 0));
    // Daylight saving holds from the start instant up to, not including, the end instant.
    const QDateTime end = southern.daylightSavingEnd(2024);
    EXPECT_EQ(end, utcAt(2024, 4, 7, 2, 0));
    EXPECT_EQ(southern.utcToSite(end.addSecs(-600 * 60 - 60)), end.addSecs(3600 - 60));
    EXPECT_EQ(southern.utcToSite(end.addSecs(-600 * 60)), end);
    const QDateTime start = southern.daylightSavingStart(2024);
    EXPECT_EQ(southern.utcToSite(start.addSecs(-600 * 60)), start.addSecs(3600));
    EXPECT_EQ(southern.utcToSite(start.addSecs(-600 * 60 - 60)), start.addSecs(-60));

    TimeZoneRule offsetOnly = easternRule();
    offsetOnly.end.month = 0;
    EXPECT_FALSE(offsetOnly.hasDaylightSaving());
    EXPECT_EQ(offsetOnly.utcToSite(utcAt(2024, 7, 1, 12, 0)), utcAt(2024, 7, 1, 7, 0));
}

// Rules outside the calendar (month 13, weekday 9) give no date and so no daylight saving.
TEST(TimeZoneRuleTest, RulesOutsideTheCalendarApplyOnlyTheOffset)
{
    for (const DaylightSavingRule& bad :
         {DaylightSavingRule(13, 7, 1, 0, 120), DaylightSavingRule(3, 9, 8, 0, 120),
          DaylightSavingRule(3, 9, 0, 0, 120)}) {
        EXPECT_FALSE(bad.dateInYear(2024).isValid());
        TimeZoneRule rule = easternRule();
        rule.start = bad;
        EXPECT_FALSE(rule.daylightSavingStart(2024).isValid());
        EXPECT_EQ(rule.utcToSite(utcAt(2024, 7, 1, 12, 0)), utcAt(2024, 7, 1, 7, 0));
        EXPECT_EQ(rule.siteToUtc(utcAt(2024, 7, 1, 7, 0)), utcAt(2024, 7, 1, 12, 0));
    }
}

TEST(LocationDataTest, RuleNeedsBothCoordinates)
{
    LocationData location;
    EXPECT_EQ(location.latitude.hemisphere, 255);
    EXPECT_EQ(location.timeZoneRule().utcOffset, INT_MAX);
    location.latitude = GeoCoord(0, 51, 30, 0);
    EXPECT_FALSE(location.timeZoneRule().isValid());
    location.longitude = GeoCoord(1, 0, 7, 0);
    location.utcOffset = 60;
    location.daylightSavingStart = DaylightSavingRule(3, 7, 0, 2, 60);
    const TimeZoneRule rule = location.timeZoneRule();
    EXPECT_EQ(rule.utcOffset, 60);
    EXPECT_EQ(rule.start, location.daylightSavingStart);
}

TEST(LocationDataTest, StreamFormByteForByte)
{
    LocationData location;
    location.latitude = GeoCoord(0, 51, 30, 26);
    location.longitude = GeoCoord(1, 0, 7, 39);
    location.utcOffset = -300;
    location.zoneText = QStringLiteral("Z");
    location.daylightSavingStart = DaylightSavingRule(3, 7, 8, 0, 120);
    location.daylightSavingEnd = DaylightSavingRule(11, 7, 1, 0, 120);
    location.flag = true;
    const QByteArray bytes =
        StreamTest::written([&](OutStream& out) { Archive::writeValue(out, location); });
    EXPECT_EQ(StreamTest::hex(bytes), "017a"
                                      "00331e1a"
                                      "0100072"
                                      "7"
                                      "fed4"
                                      "00000002005a"
                                      "03070800"
                                      "0078"
                                      "0b070100"
                                      "0078"
                                      "01");
    StreamTest::MemoryReader reader(bytes);
    LocationData copy;
    Archive::readValue(reader.stream(), copy);
    EXPECT_EQ(copy, location);
    copy.flag = false;
    EXPECT_TRUE(copy != location);
}

TEST(LocaleDataTest, FromTheLocaleFormats)
{
    const LocaleData british =
        LocaleData::fromSystemLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_FALSE(british.use12HourClock);
    EXPECT_EQ(british.dateFormat, QStringLiteral("dd/MM/yyyy"));
    const LocaleData american =
        LocaleData::fromSystemLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(american.use12HourClock);
    EXPECT_EQ(american.dateFormat, QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(LocaleData::fromFormats(QStringLiteral("d.M.yy"), QStringLiteral("HH:mm")).dateFormat,
              QStringLiteral("MM/dd/yyyy"));
    EXPECT_TRUE(
        LocaleData::fromFormats(QStringLiteral("D/M/Y"), QStringLiteral("h:mm ap")).use12HourClock);
    EXPECT_EQ(LocaleData().dateFormat, QStringLiteral("dd/MM/yyyy"));
    EXPECT_FALSE(LocaleData().use12HourClock);
}

TEST(LocaleDataTest, StreamFormAndRegistry)
{
    LocaleData locale;
    locale.use12HourClock = true;
    const QByteArray bytes =
        StreamTest::written([&](OutStream& out) { Archive::writeValue(out, locale); });
    EXPECT_EQ(StreamTest::hex(bytes).substr(0, 6), "020b01");
    StreamTest::MemoryReader reader(bytes);
    LocaleData copy;
    Archive::readValue(reader.stream(), copy);
    EXPECT_EQ(copy, locale);
    for (int code : {119, 378, 523})
        EXPECT_TRUE(Archive::Registry::isRegistered(code)) << code;
}
