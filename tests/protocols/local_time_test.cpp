// Local time services: POSIX time-zone strings (read back by glibc and compared with zdump's
// transitions), the weekday formula against Python, the clock-setting text and the current
// local, UTC and daylight-saving answers.
#include "protocols/local_time.h"

#include "debug_print_capture.h"
#include "python_script.h"
#include "support/time_zone_scope.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

namespace {

using Rule = LocalTime::DaylightRule;

int currentUtcYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    gmtime_r(&now, &fields);
    return fields.tm_year + 1900;
}

TEST(PosixTimeZone, OffsetsWithoutDaylightSaving)
{
    EXPECT_EQ(LocalTime::posixTimeZone(0, Rule(), Rule()), QString("UTC0:00"));
    EXPECT_EQ(LocalTime::posixTimeZone(60, Rule(), Rule()), QString("UTC-1:00"));
    EXPECT_EQ(LocalTime::posixTimeZone(-330, Rule(), Rule()), QString("UTC5:30"));
    EXPECT_EQ(LocalTime::posixTimeZone(345, Rule(), Rule()), QString("UTC-5:45"));
    EXPECT_EQ(LocalTime::posixTimeZone(-720, Rule(), Rule()), QString("UTC12:00"));
    // One rule alone is no daylight saving.
    EXPECT_EQ(LocalTime::posixTimeZone(60, Rule{3, 0, 0, 2, 60}, Rule()), QString("UTC-1:00"));
}

TEST(PosixTimeZone, EuropeanRules)
{
    const Rule start{3, 0, 0, 2, 60}, end{10, 0, 0, 2, 60};
    EXPECT_EQ(LocalTime::posixTimeZone(60, start, end),
              QString("UTC-1:00DST,M3.5.0/02:00:00,M10.5.0/03:00:00"));
    // Type 1 moves the end an hour earlier, other types leave the minutes alone.
    EXPECT_EQ(LocalTime::posixTimeZone(0, Rule{3, 0, 0, 1, 60}, Rule{10, 0, 0, 1, 120}),
              QString("UTC0:00DST,M3.5.0/01:00:00,M10.5.0/01:00:00"));
    EXPECT_EQ(LocalTime::posixTimeZone(-300, Rule{3, 0, 0, 0, 120}, Rule{11, 0, 0, 7, 120}),
              QString("UTC5:00DST,M3.5.0/02:00:00,M11.5.0/02:00:00"));
}

TEST(PosixTimeZone, WeekOfARuleWithADayOfMonth)
{
    const int year = currentUtcYear();
    for (int month = 1; month <= 12; ++month) {
        const int weekdayOf8th = LocalTime::gregorianWeekday(year, month, 8);
        const int weekdayOf1st = LocalTime::gregorianWeekday(year, month, 1);
        const Rule onThe8th{std::uint8_t(month), std::uint8_t(weekdayOf8th), 8, 0, 0};
        const Rule onThe1st{std::uint8_t(month), std::uint8_t(weekdayOf1st), 1, 0, 0};
        const QString text = LocalTime::posixTimeZone(0, onThe8th, onThe1st);
        EXPECT_EQ(text, QString("UTC0:00DST,M%1.2.%2/00:00:00,M%1.1.%3/00:00:00")
                            .arg(month)
                            .arg(weekdayOf8th)
                            .arg(weekdayOf1st));
        // The 8th's weekday on or after the 9th is the 15th, in week 3; the weekday before the
        // 8th's on or after the 8th is the 14th, still in week 2.
        const Rule fromThe9th{std::uint8_t(month), std::uint8_t(weekdayOf8th), 9, 0, 0};
        EXPECT_TRUE(LocalTime::posixTimeZone(0, fromThe9th, onThe1st)
                        .startsWith(QString("UTC0:00DST,M%1.3.").arg(month)));
        const Rule dayBefore{std::uint8_t(month), std::uint8_t((weekdayOf8th + 6) % 7), 8, 0, 0};
        EXPECT_TRUE(LocalTime::posixTimeZone(0, dayBefore, onThe1st)
                        .startsWith(QString("UTC0:00DST,M%1.2.").arg(month)));
    }
}

TEST(PosixTimeZone, RulesThatNameNoRealDateGiveNoDaylightPart)
{
    const Rule good{3, 0, 0, 2, 60};
    EXPECT_EQ(LocalTime::posixTimeZone(60, Rule{13, 0, 0, 2, 60}, good), QString("UTC-1:00"));
    EXPECT_EQ(LocalTime::posixTimeZone(60, good, Rule{10, 9, 0, 2, 60}), QString("UTC-1:00"));
    EXPECT_EQ(LocalTime::posixTimeZone(60, good, Rule{10, 0, 40, 2, 60}), QString("UTC-1:00"));
    // A day late in the month never gives a sixth week.
    const QString late = LocalTime::posixTimeZone(0, Rule{1, 0, 31, 0, 0}, Rule{2, 0, 29, 0, 0});
    EXPECT_FALSE(late.contains(QRegularExpression(QStringLiteral("M\\d+\\.[6-9]\\."))))
        << late.toStdString();
}

// Python's isoweekday() % 7 for the first, eighth and last days of every month of 1901 to 2100.
TEST(PosixTimeZone, WeekdayFormulaAgreesWithPython)
{
    const QString script =
        QStringLiteral("import datetime, calendar\n"
                       "for y in range(1901, 2101):\n"
                       "    for m in range(1, 13):\n"
                       "        for d in (1, 8, calendar.monthrange(y, m)[1]):\n"
                       "            print(y, m, d, datetime.date(y, m, d).isoweekday() % 7)\n");
    QString error;
    const auto output = runPython(script, {}, &error);
    if (!output)
        GTEST_SKIP() << error.toStdString();
    int checked = 0;
    for (const QString& line : output->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 4);
        EXPECT_EQ(LocalTime::gregorianWeekday(f[0].toInt(), f[1].toInt(), f[2].toInt()),
                  f[3].toInt())
            << line.toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 200 * 12 * 3);
}

// The instants at which the local offset changes in a year, searched second by second between
// hourly samples.
std::set<std::time_t> offsetChanges(int year)
{
    std::tm first{};
    first.tm_year = year - 1900;
    first.tm_mday = 1;
    const std::time_t begin = timegm(&first);
    first.tm_year += 1;
    const std::time_t end = timegm(&first);
    const auto offsetAt = [](std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        return local.tm_gmtoff;
    };
    std::set<std::time_t> changes;
    for (std::time_t t = begin; t < end; t += 3600) {
        if (offsetAt(t) == offsetAt(t + 3600))
            continue;
        std::time_t low = t, high = t + 3600;
        while (high - low > 1) {
            const std::time_t middle = low + (high - low) / 2;
            (offsetAt(middle) == offsetAt(low) ? low : high) = middle;
        }
        changes.insert(high);
    }
    return changes;
}

// zdump -v lists each change as the last second before it and the first second after it, in UT.
std::set<std::time_t> zdumpChanges(const QString& zone, int year)
{
    QProcess zdump;
    zdump.start(QStringLiteral("zdump"), {QStringLiteral("-v"), QStringLiteral("-c"),
                                          QStringLiteral("%1,%2").arg(year).arg(year + 1), zone});
    std::set<std::time_t> changes;
    if (!zdump.waitForFinished(30000) || zdump.exitCode() != 0)
        return changes;
    const QRegularExpression line(
        QStringLiteral("^\\S+\\s+\\w+ (\\w+)\\s+(\\d+) (\\d+):(\\d+):(\\d+) (\\d+) UT"));
    const QStringList months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (const QString& text : QString::fromLatin1(zdump.readAllStandardOutput()).split('\n')) {
        const auto match = line.match(text);
        if (!match.hasMatch())
            continue;
        std::tm fields{};
        fields.tm_mon = months.indexOf(match.captured(1));
        fields.tm_mday = match.captured(2).toInt();
        fields.tm_hour = match.captured(3).toInt();
        fields.tm_min = match.captured(4).toInt();
        fields.tm_sec = match.captured(5).toInt();
        fields.tm_year = match.captured(6).toInt() - 1900;
        const std::time_t instant = timegm(&fields);
        if (fields.tm_year + 1900 == year && fields.tm_sec == 0)
            changes.insert(instant); // the first second of the new offset
    }
    return changes;
}

TEST(PosixTimeZone, EuropeanRulesSwitchWhenZdumpSaysBerlinDoes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zdump")).isEmpty())
        GTEST_SKIP() << "zdump is not installed";
    const QString zone = LocalTime::posixTimeZone(60, Rule{3, 0, 0, 2, 60}, Rule{10, 0, 0, 2, 60});
    const TimeZoneScope scope(zone.toLatin1().constData());
    for (int year : {2021, 2024, 2026, 2030, 2037}) {
        SCOPED_TRACE(year);
        const std::set<std::time_t> expected = zdumpChanges(QStringLiteral("Europe/Berlin"), year);
        ASSERT_EQ(expected.size(), 2u);
        EXPECT_EQ(offsetChanges(year), expected);
    }
}

// Rules with a day of month are written for the current year: the second Sunday of March from
// the 8th on and the first Sunday of November from the 1st on, as New York switches.
TEST(PosixTimeZone, DayOfMonthRulesSwitchWhenZdumpSaysNewYorkDoes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zdump")).isEmpty())
        GTEST_SKIP() << "zdump is not installed";
    const QString zone =
        LocalTime::posixTimeZone(-300, Rule{3, 0, 8, 0, 120}, Rule{11, 0, 1, 0, 120});
    const TimeZoneScope scope(zone.toLatin1().constData());
    const int year = currentUtcYear();
    const std::set<std::time_t> expected = zdumpChanges(QStringLiteral("America/New_York"), year);
    ASSERT_EQ(expected.size(), 2u);
    EXPECT_EQ(offsetChanges(year), expected) << zone.toStdString();
}

// Python's time module reads our strings too (time.tzset), with the same offsets at the
// instants around each change.
TEST(PosixTimeZone, PythonReadsTheStrings)
{
    const QString zone = LocalTime::posixTimeZone(60, Rule{3, 0, 0, 2, 60}, Rule{10, 0, 0, 2, 60});
    const int year = 2026;
    QStringList instants;
    {
        const TimeZoneScope scope(zone.toLatin1().constData());
        for (std::time_t change : offsetChanges(year)) {
            instants << QString::number(change - 1) << QString::number(change);
        }
    }
    ASSERT_EQ(instants.size(), 4);
    const QString script = QStringLiteral("import os, sys, time\n"
                                          "os.environ['TZ'] = sys.argv[1]\n"
                                          "time.tzset()\n"
                                          "for t in sys.argv[2:]:\n"
                                          "    print(time.localtime(int(t)).tm_gmtoff)\n");
    QString error;
    const auto output = runPython(script, QStringList{zone} + instants, &error);
    if (!output)
        GTEST_SKIP() << error.toStdString();
    EXPECT_EQ(output->split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{"3600", "7200", "7200", "3600"}));
}

TEST(LocalTimeTest, SetLocalDatePrintsTheDateCommandText)
{
    DebugPrintCapture capture;
    const std::time_t before = std::time(nullptr);
    EXPECT_TRUE(LocalTime::setLocalDate(DateTime(5, 4, 3, 2, 0, 11, 25)));
    EXPECT_EQ(capture.printed(), std::vector<std::string>{"setLocal date 120103042025.05\n"});
    EXPECT_LE(std::abs(std::time(nullptr) - before), 5); // the clock was not set
    capture.clear();
    LocalTime::configureTimeZone(90, QStringLiteral("UTC-1:30"));
    EXPECT_EQ(capture.printed(), std::vector<std::string>{"Configuring Tz to UTC-1:30\n"});
}

TEST(LocalTimeTest, RememberedOffsetFollowsDaylightSaving)
{
    {
        const TimeZoneScope scope("UTC0");
        LocalTime::configureTimeZone(-300, QStringLiteral("UTC5:00"));
        EXPECT_FALSE(LocalTime::isDstNow());
        EXPECT_EQ(LocalTime::currentUtcOffset(), -300);
    }
    // A zone whose daylight saving lasts all year.
    const TimeZoneScope scope("XST0XDT,0/0,J365/25");
    EXPECT_TRUE(LocalTime::isDstNow());
    EXPECT_EQ(LocalTime::currentUtcOffset(), -240);
    LocalTime::configureTimeZone(0, QStringLiteral("UTC0:00"));
}

TEST(LocalTimeTest, DstDiffersAcrossAChangeOnly)
{
    const TimeZoneScope scope("Europe/Berlin");
    const DateTime winter(0, 0, 12, 0, 14, 0, 24); // 15 Jan 2024 12:00
    const DateTime summer(0, 0, 12, 0, 14, 6, 24); // 15 Jul 2024 12:00
    const DateTime winterLater(0, 30, 12, 0, 14, 0, 24);
    const DateTime winterOther(0, 0, 18, 0, 20, 1, 24);
    EXPECT_TRUE(LocalTime::dstDiffers(winter, summer));
    EXPECT_FALSE(LocalTime::dstDiffers(winter, winterLater)); // same date and hour
    EXPECT_FALSE(LocalTime::dstDiffers(winter, winterOther));
    EXPECT_TRUE(LocalTime::isDst(summer.toTimeT()));
    EXPECT_FALSE(LocalTime::isDst(winter.toTimeT()));
}

TEST(LocalTimeTest, NowInLocalTimeAndUtc)
{
    const TimeZoneScope scope("UTC-2");
    DateTime local, utc;
    localDateNow(local);
    LocalTime::nowUtc(utc);
    ASSERT_TRUE(local.isValid());
    ASSERT_TRUE(utc.isValid());
    const QDateTime localTime(QDate(local.year + 2000, local.month + 1, local.day + 1),
                              QTime(local.hour, local.minute, local.second), Qt::UTC);
    const QDateTime utcTime(QDate(utc.year + 2000, utc.month + 1, utc.day + 1),
                            QTime(utc.hour, utc.minute, utc.second), Qt::UTC);
    const qint64 difference = utcTime.secsTo(localTime);
    EXPECT_GE(difference, 2 * 3600 - 5);
    EXPECT_LE(difference, 2 * 3600 + 5);
    EXPECT_EQ(utc.weekday, utcTime.date().dayOfWeek() % 7);
}

} // namespace
