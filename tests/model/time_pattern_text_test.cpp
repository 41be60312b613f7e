#include "model/date_time_mask.h"
#include "model/time_pattern_text.h"
#include "zelkor_core/calendar_texts.h"
#include "zelkor_core/date_time.h"
#include "zelkor_core/geo_coord.h"
#include "zelkor_core/logging.h"
#include "zelkor_core/sun_event_calculator.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTranslator>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

DateTimeMask everyDateAt(int hour, int minute, int second)
{
    DateTimeMask m;
    m.years.set();
    m.months.set();
    m.days.set();
    m.weekdays.set();
    if (hour < 0)
        m.hours.set();
    else
        m.hours.set(hour);
    m.minutes.set(minute);
    m.seconds.set(second);
    return m;
}

TEST(TimePatternText, ShortForms)
{
    EXPECT_EQ(timePatternText(everyDateAt(-1, 30, 0)),
              QStringLiteral("Hourly at 30m 00s every day"));
    EXPECT_EQ(timePatternText(everyDateAt(-1, 5, 9)),
              QStringLiteral("Hourly at 05m 09s every day"));
    EXPECT_EQ(timePatternText(everyDateAt(23, 59, 59)), QStringLiteral("23:59:59 every day"));

    DateTimeMask weekdays = everyDateAt(7, 30, 0);
    weekdays.weekdays = std::bitset<7>(0x3E);
    EXPECT_EQ(timePatternText(weekdays), QStringLiteral("07:30:00 on weekdays"));

    DateTimeMask sunday = everyDateAt(7, 30, 0);
    sunday.weekdays.reset();
    sunday.weekdays.set(0);
    EXPECT_EQ(timePatternText(sunday), QStringLiteral("07:30:00 on ") + dayName(0));
    EXPECT_FALSE(dayName(0).isEmpty());
}

TEST(TimePatternText, OneDateUsesLocaleShortDate)
{
    const QString expected = QStringLiteral("12:00:00 on ") +
                             QLocale::system().toString(QDate(2030, 12, 24), QLocale::ShortFormat);
    for (unsigned long weekdayBits : {0x00ul, 0x7Ful, 0x04ul, 0x3Eul}) {
        DateTimeMask m;
        m.hours.set(12);
        m.minutes.set(0);
        m.seconds.set(0);
        m.years.set(30);
        m.months.set(11);
        m.days.set(23);
        m.weekdays = std::bitset<7>(weekdayBits);
        EXPECT_EQ(timePatternText(m), expected) << weekdayBits;
    }
}

TEST(TimePatternText, OtherPatternsGetTheGeneralText)
{
    std::vector<DateTimeMask> masks;
    DateTimeMask withSaturday = everyDateAt(7, 30, 0);
    withSaturday.weekdays = std::bitset<7>(0x7E);
    masks.push_back(withSaturday);
    DateTimeMask twoMinutes = everyDateAt(7, 30, 0);
    twoMinutes.minutes.set(31);
    masks.push_back(twoMinutes);
    DateTimeMask twoWeekdays = everyDateAt(7, 30, 0);
    twoWeekdays.weekdays = std::bitset<7>(0x41);
    masks.push_back(twoWeekdays);
    DateTimeMask someMonths = everyDateAt(7, 30, 0);
    someMonths.months.reset(3);
    masks.push_back(someMonths);
    DateTimeMask someHours = everyDateAt(-1, 30, 0);
    someHours.hours.reset(0);
    masks.push_back(someHours);
    DateTimeMask noDay = everyDateAt(7, 30, 0);
    noDay.weekdays.reset();
    masks.push_back(noDay);
    // A single date that does not exist: 30 February 2030.
    DateTimeMask impossible;
    impossible.hours.set(1);
    impossible.minutes.set(2);
    impossible.seconds.set(3);
    impossible.years.set(30);
    impossible.months.set(1);
    impossible.days.set(29);
    masks.push_back(impossible);
    masks.push_back(DateTimeMask());
    for (const DateTimeMask& m : masks) {
        EXPECT_EQ(timePatternText(m), m.toText()) << m.toText().toStdString();
        EXPECT_FALSE(m.toText().isEmpty());
    }
}

// Answers every text as "[context] source", so that a test sees which words go through
// translation and in which context.
class TimePatternMarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int) const override
    {
        QString text =
            QStringLiteral("[%1] %2").arg(QLatin1String(context), QString::fromUtf8(sourceText));
        if (disambiguation)
            text += QStringLiteral(" {%1}").arg(QString::fromUtf8(disambiguation));
        return text;
    }
};

TEST(TimePatternText, TranslatesOnlyTheDateWords)
{
    DateTimeMask weekdays = everyDateAt(7, 30, 0);
    weekdays.weekdays = std::bitset<7>(0x3E);
    DateTimeMask sunday = everyDateAt(7, 30, 0);
    sunday.weekdays.reset();
    sunday.weekdays.set(0);
    DateTimeMask date;
    date.hours.set(12);
    date.minutes.set(0);
    date.seconds.set(0);
    date.years.set(30);
    date.months.set(11);
    date.days.set(23);
    const QString sundayName = dayName(0);
    const QString shortDate = QLocale::system().toString(QDate(2030, 12, 24), QLocale::ShortFormat);

    TimePatternMarkingTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const QString hourly = timePatternText(everyDateAt(-1, 30, 0));
    const QString onWeekdays = timePatternText(weekdays);
    const QString onSunday = timePatternText(sunday);
    const QString onDate = timePatternText(date);
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(hourly, QStringLiteral("Hourly at 30m 00s [QObject] every day"));
    EXPECT_EQ(onWeekdays, QStringLiteral("07:30:00 [QObject] on weekdays"));
    EXPECT_EQ(onSunday, QStringLiteral("07:30:00 [QObject] on ") + sundayName);
    EXPECT_EQ(onDate, QStringLiteral("12:00:00 [QObject] on ") + shortDate);
}

std::vector<std::pair<unsigned, std::string>>& timeLines()
{
    static std::vector<std::pair<unsigned, std::string>> lines;
    return lines;
}

void recordTimeLine(unsigned int category, long, const char* text, void*)
{
    timeLines().emplace_back(category, text);
}

TEST(TimePatternText, SunTimesDebugPrintWritesSixLines)
{
    // Oslo: all six events occur on 1 March.
    SunEventCalculator::setLocation(GeoCoord(GeoCoord::North, 59, 55, 0),
                                    GeoCoord(GeoCoord::North, 10, 45, 0),
                                    DateTime(0, 0, 12, 3, 0, 2, 30));
    timeLines().clear();
    addLogSink(&recordTimeLine, nullptr);
    sunTimesDebugPrint(DateTime(0, 0, 0, 3, 0, 2, 30));
    removeLogSink(&recordTimeLine, nullptr);

    const unsigned terse = 130 + 8 * 2 + 1;
    const unsigned normal = 130 + 8 * 2 + 2;
    const std::vector<std::pair<unsigned, std::string>> heads = {
        {terse, "Next sunrise: "},        {terse, "Next sunset: "},
        {normal, "Next civil dawn: "},    {normal, "Next civil dusk: "},
        {normal, "Next nautical dawn: "}, {normal, "Next nautical dusk: "}};
    ASSERT_EQ(timeLines().size(), heads.size());
    for (std::size_t i = 0; i < heads.size(); ++i) {
        EXPECT_EQ(timeLines()[i].first, heads[i].first) << i;
        const std::string& line = timeLines()[i].second;
        ASSERT_EQ(line.rfind(heads[i].second, 0), 0u) << line;
        // "hh:mm" and the line break.
        const std::string rest = line.substr(heads[i].second.size());
        ASSERT_EQ(rest.size(), 6u) << line;
        EXPECT_EQ(rest[2], ':') << line;
        EXPECT_EQ(rest[5], '\n') << line;
    }
}

TEST(TimePatternText, SunTimesDebugPrintTakesTomorrowsEventOncePassed)
{
    SunEventCalculator::setLocation(GeoCoord(GeoCoord::North, 59, 55, 0),
                                    GeoCoord(GeoCoord::North, 10, 45, 0),
                                    DateTime(0, 0, 12, 3, 0, 2, 30));
    // 23:59 on 1 March: every event of the day has passed, so each line names 2 March's.
    const DateTime secondMarch(0, 0, 0, 4, 1, 2, 30);
    using Event = DateTime (*)(const DateTime&);
    const Event events[] = {&SunEventCalculator::sunrise,      &SunEventCalculator::sunset,
                            &SunEventCalculator::civilDawn,    &SunEventCalculator::civilDusk,
                            &SunEventCalculator::nauticalDawn, &SunEventCalculator::nauticalDusk};
    std::vector<std::string> expected;
    for (Event event : events)
        expected.push_back(event(secondMarch).timeString(false) + "\n");

    timeLines().clear();
    addLogSink(&recordTimeLine, nullptr);
    sunTimesDebugPrint(DateTime(0, 59, 23, 3, 0, 2, 30));
    removeLogSink(&recordTimeLine, nullptr);

    ASSERT_EQ(timeLines().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string& line = timeLines()[i].second;
        ASSERT_GE(line.size(), expected[i].size()) << line;
        EXPECT_EQ(line.substr(line.size() - expected[i].size()), expected[i]) << line;
    }
}

TEST(TimePatternText, SunTimesDebugPrintLeavesEventsThatDoNotOccurEmpty)
{
    // Longyearbyen at midsummer: the sun neither sets nor rises, nor reaches any twilight.
    const DateTime midsummer(0, 0, 12, 5, 20, 5, 30);
    SunEventCalculator::setLocation(GeoCoord(GeoCoord::North, 78, 13, 0),
                                    GeoCoord(GeoCoord::North, 15, 38, 0), midsummer);
    timeLines().clear();
    addLogSink(&recordTimeLine, nullptr);
    sunTimesDebugPrint(midsummer);
    removeLogSink(&recordTimeLine, nullptr);

    const std::vector<std::string> expected = {"Next sunrise: \n",       "Next sunset: \n",
                                               "Next civil dawn: \n",    "Next civil dusk: \n",
                                               "Next nautical dawn: \n", "Next nautical dusk: \n"};
    ASSERT_EQ(timeLines().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(timeLines()[i].second, expected[i]) << i;
}

} // namespace
