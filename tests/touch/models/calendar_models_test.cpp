#include "protocols/python_script.h"
#include "touch/models/calendar_days_model.h"
#include "touch/models/calendar_item.h"
#include "touch/models/date_list_model.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Touch::CalendarDaysModel;
using Touch::CalendarItem;
using Touch::DateListModel;

namespace {

class LocaleGuard
{
public:
    explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

CalendarItem::TodaySource fixedToday(QDate date)
{
    return [date] { return date; };
}

TEST(TouchCalendarItem, ShowsTheMonthsOwnWeeksAndMovesBetweenMonths)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates)); // Sunday first
    CalendarItem calendar(nullptr, fixedToday(QDate(2026, 2, 10)));
    QAbstractItemModelTester tester(calendar.daysModel());

    // 1 February 2026 is a Sunday: four whole weeks.
    EXPECT_EQ(calendar.title(), "February 2026");
    EXPECT_EQ(calendar.rows(), 4);
    EXPECT_EQ(calendar.maxRows(), 6);
    EXPECT_EQ(calendar.columns(), 7);
    EXPECT_EQ(calendar.daysModel()->rowCount(), 28);
    EXPECT_EQ(calendar.selectedDate(), QDate(2026, 2, 10));

    QSignalSpy titles(&calendar, &CalendarItem::titleTextChanged);
    calendar.daysLayout().setMonthAndYear(Zelkor::December, 2025);
    calendar.showNextMonth();
    EXPECT_EQ(calendar.title(), "January 2026");
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.last().at(0).toString(), "January 2026");
    calendar.showPreviousMonth();
    EXPECT_EQ(calendar.title(), "December 2025");
    // December 2025 begins on a Monday and ends on a Wednesday: five rows.
    EXPECT_EQ(calendar.rows(), 5);
    EXPECT_EQ(calendar.daysModel()->rowCount(), 35);
}

TEST(TouchCalendarItem, DayNamesFollowTheLocalesFirstWeekday)
{
    struct Case
    {
        QLocale locale;
        QStringList names;
    };
    // The narrow names of CLDR, starting on each locale's first weekday.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), {"S", "M", "T", "W", "T", "F", "S"}},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), {"M", "T", "W", "T", "F", "S", "S"}},
        {QLocale(QLocale::German, QLocale::Germany), {"M", "D", "M", "D", "F", "S", "S"}},
    };
    for (const Case& c : cases) {
        LocaleGuard locale(c.locale);
        CalendarItem calendar(nullptr, fixedToday(QDate(2026, 3, 3)));
        EXPECT_EQ(calendar.dayNames(), c.names) << c.locale.name().toStdString();
    }
}

// The narrow names of CLDR as python3-babel gives them, from the locale's first weekday.
QStringList cldrNarrowDayNames(const QString& locale)
{
    QProcess python;
    python.start(systemPython(),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys\nfrom babel import Locale\n"
                                 "l = Locale.parse(sys.argv[1]); d = l.first_week_day\n"
                                 "print(' '.join(l.days['format']['narrow'][(d + i) % 7]"
                                 " for i in range(7)))"),
                  locale});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {};
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
}

TEST(TouchCalendarItem, DayNamesAgreeWithCldr)
{
    for (const char* name : {"en_US", "en_GB", "de_DE", "fr_FR"}) {
        const QStringList expected = cldrNarrowDayNames(name);
        if (expected.isEmpty())
            GTEST_SKIP() << "python3-babel is not installed (scripts/install-deps)";
        LocaleGuard locale{QLocale(QString::fromLatin1(name))};
        CalendarItem calendar(nullptr, fixedToday(QDate(2026, 3, 3)));
        EXPECT_EQ(calendar.dayNames(), expected) << name;
    }
}

TEST(TouchCalendarDaysModel, CellsCarryNumberDateSelectionAndToday)
{
    LocaleGuard locale(QLocale(QLocale::English, QLocale::UnitedStates));
    CalendarItem calendar(nullptr, fixedToday(QDate(2026, 3, 11)));
    CalendarDaysModel& days = *calendar.daysModel();
    QAbstractItemModelTester tester(&days);

    // March 2026 begins on a Sunday, so cell 0 is the 1st and cell 10 the 11th.
    EXPECT_EQ(calendar.title(), "March 2026");
    EXPECT_EQ(days.data(days.index(0), Qt::DisplayRole).toString(), "1");
    EXPECT_EQ(days.data(days.index(0), CalendarDaysModel::DateRole).toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(days.selectedCell(), 10);
    EXPECT_TRUE(days.data(days.index(10), CalendarDaysModel::SelectedRole).toBool());
    EXPECT_FALSE(days.data(days.index(9), CalendarDaysModel::SelectedRole).toBool());
    EXPECT_TRUE(days.data(days.index(10), CalendarDaysModel::TodayRole).toBool());
    EXPECT_FALSE(days.data(days.index(11), CalendarDaysModel::TodayRole).toBool());
    EXPECT_FALSE(days.data(days.index(0), Qt::UserRole + 100).isValid());
    EXPECT_FALSE(days.data(days.index(days.rowCount()), Qt::DisplayRole).isValid());

    QSignalSpy changed(&days, &QAbstractItemModel::dataChanged);
    QSignalSpy selected(&calendar, &CalendarItem::selectedDateChanged);
    calendar.setSelectedDate(QDate(2026, 3, 12));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 10);
    EXPECT_EQ(changed.at(1).at(0).toModelIndex().row(), 11);
    EXPECT_EQ(changed.at(1).at(2).value<QVector<int>>(), QVector<int>{257});
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toDate(), QDate(2026, 3, 12));

    // A date in another month: no cell selected, only the old cell is told.
    changed.clear();
    calendar.setSelectedDate(QDate(2026, 5, 1));
    EXPECT_EQ(days.selectedCell(), -1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 11);
    EXPECT_EQ(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{257});

    changed.clear();
    selected.clear();
    calendar.setSelectedDate(QDate(2026, 5, 1));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(selected.count(), 0);
}

TEST(TouchDateListModel, ListsTheDaysBeforeTheEndDate)
{
    DateListModel dates;
    QAbstractItemModelTester tester(&dates);
    EXPECT_EQ(dates.rowCount(), 0);

    dates.setDateRange(QDate(2026, 5, 1), QDate(2026, 5, 4));
    ASSERT_EQ(dates.rowCount(), 3);
    EXPECT_EQ(dates.data(dates.index(0), Qt::DisplayRole).toString(), "1 May 2026");
    EXPECT_EQ(dates.data(dates.index(2), DateListModel::DateRole).toDate(), QDate(2026, 5, 3));
    EXPECT_FALSE(dates.data(dates.index(0), Qt::UserRole + 100).isValid());

    // An end before the first date is an empty list, never a negative count.
    dates.setDateRange(QDate(2026, 5, 4), QDate(2026, 5, 1));
    EXPECT_EQ(dates.rowCount(), 0);
    EXPECT_FALSE(dates.data(dates.index(0), Qt::DisplayRole).isValid());

    dates.setDateRange(QDate(2026, 1, 1), QDate(2026, 1, 1).addDays(10000));
    EXPECT_EQ(dates.rowCount(), 10000);
    EXPECT_EQ(dates.data(dates.index(9999), DateListModel::DateRole).toDate(),
              QDate(2026, 1, 1).addDays(9999));

    dates.setDateRange(QDate(), QDate(2026, 5, 4));
    EXPECT_EQ(dates.rowCount(), 0);
    dates.setDateRange(QDate(2026, 5, 1), QDate(2026, 2, 30));
    EXPECT_EQ(dates.rowCount(), 0);

    dates.clear();
    EXPECT_EQ(dates.rowCount(), 0);
}

} // namespace
