// Date mappers: the shown days of a day, a locale week and a week-aligned month under a
// Monday-first and a Sunday-first default locale, the iteration by nextDate, the midnight rule
// of containsInstant, and every month 1900-2100 against python3's calendar module.
#include "scheduling/views/day_date_mapper.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/null_date_mapper.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"

#include "default_locale_scope.h"

#include <QFile>
#include <QTextStream>

#include <limits>

#include <gtest/gtest.h>

using namespace Scheduling;

namespace DateMapperTests {

namespace {

QDate d(int year, int month, int day)
{
    return QDate(year, month, day);
}

QDateTime at(const QDate& date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute), Qt::UTC);
}

std::vector<QDate> shownDays(const DateMapper& mapper)
{
    std::vector<QDate> days;
    for (QDate date = mapper.nextDate(QDate()); date.isValid(); date = mapper.nextDate(date))
        days.push_back(date);
    return days;
}

} // namespace

TEST(DayDateMapperTest, ShowsOneDayAndIteratesOnce)
{
    DayDateMapper mapper;
    EXPECT_FALSE(mapper.firstDate().isValid());
    EXPECT_FALSE(mapper.nextDate(QDate()).isValid());
    EXPECT_TRUE(mapper.showDate(d(2024, 3, 5)));
    EXPECT_FALSE(mapper.showDate(d(2024, 3, 5)));
    EXPECT_EQ(mapper.nextDate(QDate()), d(2024, 3, 5));
    EXPECT_FALSE(mapper.nextDate(d(2024, 3, 5)).isValid());
    EXPECT_EQ(mapper.dayCount(), 1);
    EXPECT_TRUE(mapper.isInPeriod(d(2024, 3, 5)));
    EXPECT_FALSE(mapper.contains(d(2024, 3, 6)));
    EXPECT_EQ(mapper.indexOf(d(2024, 3, 3)), -2);
    EXPECT_TRUE(mapper.showPeriodOf(d(2024, 3, 6)));
    EXPECT_EQ(mapper.lastDate(), d(2024, 3, 6));
}

TEST(DayDateMapperTest, InvalidDateHoldsANullRange)
{
    DayDateMapper mapper;
    mapper.showDate(d(2024, 3, 5));
    EXPECT_TRUE(mapper.showDate(QDate()));
    EXPECT_FALSE(mapper.firstDate().isValid());
    EXPECT_FALSE(mapper.indexOf(QDate()).has_value());
    EXPECT_TRUE(shownDays(mapper).empty());
}

struct WeekCase
{
    const char* locale;
    QDate shown;
    QDate first;
};

class FullWeekDateMapperTest : public ::testing::TestWithParam<WeekCase>
{
};

TEST_P(FullWeekDateMapperTest, StartsOnTheLocaleWeek)
{
    const WeekCase& c = GetParam();
    DefaultLocaleScope locale(c.locale);
    FullWeekDateMapper mapper;
    EXPECT_TRUE(mapper.showDate(c.shown));
    EXPECT_EQ(mapper.firstDate(), c.first);
    EXPECT_EQ(mapper.lastDate(), c.first.addDays(6));
    EXPECT_EQ(mapper.dayCount(), 7);
    EXPECT_FALSE(mapper.showDate(c.first.addDays(6)));
    const std::vector<QDate> days = shownDays(mapper);
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days.front(), c.first);
    EXPECT_EQ(days.back(), c.first.addDays(6));
}

INSTANTIATE_TEST_SUITE_P(Locales, FullWeekDateMapperTest,
                         ::testing::Values(WeekCase{"en_GB", d(2024, 3, 6), d(2024, 3, 4)},
                                           WeekCase{"en_US", d(2024, 3, 6), d(2024, 3, 3)},
                                           WeekCase{"en_GB", d(2024, 3, 4), d(2024, 3, 4)},
                                           WeekCase{"en_GB", d(2024, 3, 10), d(2024, 3, 4)},
                                           WeekCase{"en_US", d(2024, 3, 3), d(2024, 3, 3)},
                                           WeekCase{"en_US", d(2024, 3, 9), d(2024, 3, 3)}));

TEST(FullWeekDateMapperTest, ContainmentIndexAndMidnight)
{
    DefaultLocaleScope locale("en_GB");
    FullWeekDateMapper mapper;
    mapper.showDate(d(2024, 3, 6));
    EXPECT_FALSE(mapper.contains(d(2024, 3, 11)));
    EXPECT_EQ(mapper.indexOf(d(2024, 3, 11)), 7);
    EXPECT_TRUE(mapper.containsInstant(at(d(2024, 3, 11), 0, 0)));
    EXPECT_TRUE(mapper.containsInstant(at(d(2024, 3, 4), 0, 0)));
    EXPECT_FALSE(mapper.containsInstant(at(d(2024, 3, 3), 23, 59)));
    EXPECT_FALSE(mapper.containsInstant(at(d(2024, 3, 11), 0, 1)));
    EXPECT_FALSE(mapper.containsInstant(QDateTime()));
}

TEST(FullWeekDateMapperTest, TheLocaleIsReadAtEveryCall)
{
    FullWeekDateMapper mapper;
    {
        DefaultLocaleScope locale("en_GB");
        mapper.showDate(d(2024, 3, 6));
    }
    DefaultLocaleScope locale("en_US");
    EXPECT_TRUE(mapper.showDate(d(2024, 3, 6)));
    EXPECT_EQ(mapper.firstDate(), d(2024, 3, 3));
}

TEST(WeekAlignedMonthDateMapperTest, MarchMondayFirst)
{
    DefaultLocaleScope locale("en_GB");
    WeekAlignedMonthDateMapper mapper;
    EXPECT_EQ(mapper.month(), -1);
    EXPECT_EQ(mapper.dayCount(), 0);
    EXPECT_TRUE(mapper.showDate(d(2024, 3, 15)));
    EXPECT_EQ(mapper.firstDate(), d(2024, 2, 26));
    EXPECT_EQ(mapper.lastDate(), d(2024, 3, 31));
    EXPECT_EQ(mapper.dayCount(), 35);
    EXPECT_EQ(shownDays(mapper).size(), 35u);
    EXPECT_TRUE(mapper.isInPeriod(d(2024, 3, 1)));
    EXPECT_FALSE(mapper.isInPeriod(d(2024, 2, 27)));

    mapper.setSixWeeks(true);
    EXPECT_EQ(mapper.firstDate(), d(2024, 2, 26));
    EXPECT_EQ(mapper.lastDate(), d(2024, 4, 7));
    EXPECT_EQ(mapper.dayCount(), 42);
    mapper.setSixWeeks(false);
    EXPECT_EQ(mapper.lastDate(), d(2024, 3, 31));
}

TEST(WeekAlignedMonthDateMapperTest, ShowDateAndShowPeriodOf)
{
    DefaultLocaleScope locale("en_GB");
    WeekAlignedMonthDateMapper mapper;
    mapper.showDate(d(2024, 3, 15));
    EXPECT_FALSE(mapper.showDate(d(2024, 2, 27)));
    EXPECT_EQ(mapper.month(), 3);
    EXPECT_FALSE(mapper.showDate(QDate()));
    EXPECT_FALSE(mapper.showPeriodOf(QDate()));
    EXPECT_FALSE(mapper.showPeriodOf(d(2024, 3, 2)));

    WeekAlignedMonthDateMapper february;
    february.showDate(d(2024, 3, 15));
    EXPECT_TRUE(february.showPeriodOf(d(2024, 2, 27)));
    EXPECT_EQ(february.month(), 2);

    EXPECT_TRUE(mapper.showDate(d(2024, 4, 1)));
    EXPECT_EQ(mapper.firstDate(), d(2024, 4, 1));
    EXPECT_EQ(mapper.lastDate(), d(2024, 5, 5));
}

// Bad dates: nothing shown yet, null and far-away dates answer without overflowing.
TEST(DateMapperBadInputTest, NullAndFarDates)
{
    DefaultLocaleScope locale("en_GB");
    FullWeekDateMapper week;
    WeekAlignedMonthDateMapper month;
    DayDateMapper day;
    for (DateMapper* mapper : std::initializer_list<DateMapper*>{&week, &month, &day}) {
        EXPECT_FALSE(mapper->indexOf(d(2024, 3, 4)).has_value());
        EXPECT_FALSE(mapper->contains(d(2024, 3, 4)));
        EXPECT_FALSE(mapper->containsInstant(at(d(2024, 3, 4), 0, 0)));
        EXPECT_TRUE(shownDays(*mapper).empty());
        mapper->showDate(d(2024, 3, 4));
        EXPECT_EQ(mapper->indexOf(QDate::fromJulianDay(qint64(1) << 39)),
                  std::numeric_limits<int>::max());
        EXPECT_FALSE(mapper->indexOf(QDate()).has_value());
        EXPECT_FALSE(mapper->contains(QDate()));
    }
    EXPECT_EQ(month.dayCount(), 35);
    EXPECT_FALSE(month.showDate(QDate()));
    EXPECT_FALSE(month.showPeriodOf(QDate()));
}

TEST(NullDateMapperTest, AnswersNothing)
{
    NullDateMapper mapper;
    EXPECT_FALSE(mapper.firstDate().isValid());
    EXPECT_FALSE(mapper.lastDate().isValid());
    EXPECT_FALSE(mapper.nextDate(d(2024, 1, 1)).isValid());
    EXPECT_EQ(mapper.dayCount(), 0);
    EXPECT_FALSE(mapper.contains(d(2024, 1, 1)));
    EXPECT_FALSE(mapper.showDate(d(2024, 1, 1)));
    EXPECT_FALSE(mapper.isInPeriod(d(2024, 1, 1)));
    EXPECT_FALSE(mapper.showPeriodOf(d(2024, 1, 1)));
    EXPECT_FALSE(mapper.indexOf(d(2024, 1, 1)).has_value());
    EXPECT_FALSE(mapper.containsInstant(at(d(2024, 1, 2), 0, 0)));
}

// Every month 1900-2100, both week starts, against python3's calendar module (the ctest entry
// scheduling_views_month_peer writes the file first).
TEST(MonthMapperPeerTest, EveryMonthMatchesPythonCalendar)
{
    const QByteArray path = qgetenv("SCHEDULING_VIEWS_MONTHS");
    if (path.isEmpty())
        GTEST_SKIP() << "run through ctest: scheduling_views_month_peer";
    QFile file(QString::fromLocal8Bit(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    int checked = 0;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(',');
        ASSERT_EQ(fields.size(), 5);
        DefaultLocaleScope locale(fields[0] == "1" ? "en_GB" : "en_US");
        WeekAlignedMonthDateMapper mapper;
        const QDate first = QDate::fromString(fields[3], Qt::ISODate);
        const QDate last = QDate::fromString(fields[4], Qt::ISODate);
        mapper.showDate(QDate(fields[1].toInt(), fields[2].toInt(), 15));
        ASSERT_EQ(mapper.firstDate(), first) << fields.join(',').toStdString();
        ASSERT_EQ(mapper.lastDate(), last) << fields.join(',').toStdString();
        ASSERT_EQ(mapper.dayCount() % 7, 0);
        ++checked;
    }
    EXPECT_EQ(checked, 2 * 201 * 12);
}

} // namespace DateMapperTests
