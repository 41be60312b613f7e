// The calendar's shared state: the selected date, the shown month and the six-week grid of days,
// with python3's calendar module as the peer for every month 2000-2040.
#include "default_locale_scope.h"
#include "scheduling/views/date_selection.h"
#include "scheduling/views/days_layout.h"
#include "scheduling/views/month_and_year.h"

#include <QFile>
#include <QSignalSpy>
#include <QTextStream>

#include <gtest/gtest.h>

#include <array>

using namespace Scheduling::Calendar;

namespace {

using Week = std::array<int, 7>;

TEST(DateSelectionTest, SelectsOnlyChangesInSingleMode)
{
    DateSelection selection;
    EXPECT_EQ(selection.selectionMode(), 1);
    EXPECT_EQ(selection.selectedDate(), QDate::currentDate());
    selection.setTodaySource([] { return QDate(2026, 2, 11); });
    EXPECT_EQ(selection.today(), QDate(2026, 2, 11));
    QSignalSpy changed(&selection, &DateSelection::selectedDateChanged);

    selection.selectToday();
    EXPECT_EQ(changed.count(), 1);
    selection.setSelectedDate(QDate(2026, 2, 11));
    EXPECT_EQ(changed.count(), 1);

    selection.setSelectionMode(0);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(selection.selectedDate().isValid());
    selection.setSelectedDate(QDate(2026, 3, 1));
    EXPECT_FALSE(selection.selectedDate().isValid());

    // Back to one date with nothing selected: leaving again emits nothing.
    selection.setSelectionMode(1);
    selection.setSelectionMode(0);
    EXPECT_EQ(changed.count(), 2);

    // Unknown modes are kept and select nothing.
    selection.setSelectionMode(5);
    selection.setSelectedDate(QDate(2026, 3, 1));
    EXPECT_FALSE(selection.selectedDate().isValid());
    EXPECT_EQ(changed.count(), 2);

    // A null date clears in mode 1; the system date returns with a null source.
    selection.setSelectionMode(1);
    selection.setSelectedDate(QDate(2026, 3, 1));
    selection.setSelectedDate(QDate());
    EXPECT_EQ(changed.count(), 4);
    selection.setTodaySource(nullptr);
    EXPECT_EQ(selection.today(), QDate::currentDate());
}

TEST(MonthAndYearTest, StepsOverYearEndsAndAlwaysEmits)
{
    MonthAndYear value;
    EXPECT_EQ(value.month(), Zelkor::NoMonth);
    EXPECT_EQ(value.year(), 0);
    QSignalSpy changed(&value, &MonthAndYear::valueChanged);

    value.setMonthAndYear(Zelkor::December, 2024);
    value.nextMonth();
    EXPECT_EQ(value.month(), Zelkor::January);
    EXPECT_EQ(value.year(), 2025);
    value.previousMonth();
    EXPECT_EQ(value.month(), Zelkor::December);
    EXPECT_EQ(value.year(), 2024);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.back().at(0).value<Zelkor::Month>(), Zelkor::December);
    EXPECT_EQ(changed.back().at(1).toInt(), 2024);

    // Twice in a row emits twice.
    value.nextMonth();
    value.previousMonth();
    EXPECT_EQ(changed.count(), 5);

    value.setFromDate(QDate());
    value.setMonthAndYear(Zelkor::December, 2024);
    value.setFromDate(QDate(2024, 12, 31));
    value.setMonth(Zelkor::December);
    value.setYear(2024);
    EXPECT_EQ(changed.count(), 5);

    // Far years step without limit.
    value.setMonthAndYear(Zelkor::January, 1);
    value.previousMonth();
    EXPECT_EQ(value.year(), 0);
    value.setMonthAndYear(Zelkor::December, 9999);
    value.nextMonth();
    EXPECT_EQ(value.year(), 10000);
}

class DaysLayoutTest : public ::testing::Test
{
protected:
    DefaultLocaleScope locale{"en_US"}; // weeks start on Sunday
};

TEST_F(DaysLayoutTest, FebruaryOfTwentyTwentySixFromSunday)
{
    DaysLayout layout;
    EXPECT_EQ(layout.rowCount(), 0);
    EXPECT_FALSE(layout.dateAt(QPoint(0, 0)).isValid());
    EXPECT_EQ(layout.firstDayIndex(), 0);
    EXPECT_EQ(layout.cellOfDate(QDate(2026, 2, 1)), QPoint(-1, -1));

    QSignalSpy changed(&layout, &DaysLayout::layoutChanged);
    layout.setMonthAndYear(Zelkor::February, 2026);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(layout.size(), QSize(7, 6));
    EXPECT_EQ(layout.firstDayIndex(), 0); // 1 February 2026 is a Sunday
    EXPECT_EQ(layout.dayNumbersOfWeek(0), (Week{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(layout.dayNumbersOfWeek(3), (Week{22, 23, 24, 25, 26, 27, 28}));
    EXPECT_EQ(layout.dayNumbersOfWeek(4), (Week{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(layout.dayNumbersOfWeek(5), (Week{8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(layout.dayNumbersOfWeek(6), Week{});
    EXPECT_EQ(layout.dayNumbersOfWeek(-1), Week{});
    EXPECT_EQ(layout.lastDayRow(), 3);
    EXPECT_EQ(layout.lastDayColumn(), 6);
    EXPECT_EQ(layout.lastDayOfMonth(), QDate(2026, 2, 28));

    EXPECT_EQ(layout.cellOfDate(QDate(2026, 2, 1)), QPoint(0, 0));
    EXPECT_EQ(layout.cellOfDate(QDate(2026, 3, 14)), QPoint(6, 5));
    EXPECT_EQ(layout.cellOfDate(QDate()), QPoint(-1, -1));
    EXPECT_EQ(layout.cellOfDate(QDate(2026, 1, 31)), QPoint(-1, 0));
    EXPECT_EQ(layout.cellOfDate(QDate(2026, 3, 15)), QPoint(0, 6));
    EXPECT_EQ(layout.dateAt(QPoint(6, 5)), QDate(2026, 3, 14));
    EXPECT_FALSE(layout.dateAt(QPoint(7, 0)).isValid());
    EXPECT_FALSE(layout.dateAt(QPoint(0, 6)).isValid());
    EXPECT_EQ(layout.dayAt(3, 2), 18);
    EXPECT_EQ(layout.dayAt(-1, 2), 0);

    layout.setMonth(Zelkor::NoMonth);
    EXPECT_EQ(layout.month(), Zelkor::February);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(DaysLayoutTest, NeighbouringMonthsFillTheFirstAndLastRows)
{
    auto shared = std::make_shared<MonthAndYear>();
    DaysLayout layout(shared);
    shared->setMonthAndYear(Zelkor::January, 2026); // Thursday
    EXPECT_EQ(layout.firstDayIndex(), 4);
    EXPECT_EQ(layout.dayNumbersOfWeek(0), (Week{28, 29, 30, 31, 1, 2, 3}));
    EXPECT_EQ(layout.lastDayRow(), 4);
    EXPECT_EQ(layout.lastDayColumn(), 6);
    layout.previousMonth();
    EXPECT_EQ(shared->month(), Zelkor::December);
    EXPECT_EQ(layout.dayNumbersOfWeek(4), (Week{28, 29, 30, 31, 1, 2, 3}));

    // Years far from today: no grid before year 1 of the proleptic calendar, no crash.
    layout.setMonthAndYear(Zelkor::January, 1);
    EXPECT_EQ(layout.rowCount(), 6);
    layout.setMonthAndYear(Zelkor::December, 9999);
    EXPECT_EQ(layout.dateAt(QPoint(6, 5)), QDate(10000, 1, 8));
}

TEST(DaysLayoutWeeksTest, WithoutSixWeeksOnlyTheMonthsWeeks)
{
    DefaultLocaleScope locale("en_US");
    DaysLayout layout(std::make_shared<MonthAndYear>(), nullptr, false);
    layout.setMonthAndYear(Zelkor::February, 2026);
    EXPECT_EQ(layout.rowCount(), 4);
}

TEST(DaysLayoutWeeksTest, MondayFirstStartsOnMonday)
{
    DefaultLocaleScope locale("en_GB");
    DaysLayout layout;
    layout.setMonthAndYear(Zelkor::June, 2026); // Monday
    EXPECT_EQ(layout.firstDayIndex(), 0);
    EXPECT_EQ(layout.dayNumbersOfWeek(0), (Week{1, 2, 3, 4, 5, 6, 7}));
    layout.setMonthAndYear(Zelkor::February, 2026);
    EXPECT_EQ(layout.firstDayIndex(), 6);
}

// Every month 2000-2040, both week starts (the ctest entry scheduling_views_calendar_grid_peer
// writes the file first).
TEST(DaysLayoutPeerTest, EveryGridMatchesPythonCalendar)
{
    const QByteArray path = qgetenv("SCHEDULING_VIEWS_GRIDS");
    if (path.isEmpty())
        GTEST_SKIP() << "run through ctest: scheduling_views_calendar_grid_peer";
    QFile file(QString::fromLocal8Bit(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    int checked = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QStringList fields = line.split(',');
        ASSERT_EQ(fields.size(), 5);
        DefaultLocaleScope locale(fields[0] == "1" ? "en_GB" : "en_US");
        DaysLayout layout;
        layout.setMonthAndYear(static_cast<Zelkor::Month>(fields[2].toInt() - 1),
                               fields[1].toInt());
        const QStringList numbers = fields[4].split(' ');
        ASSERT_EQ(numbers.size(), 42);
        ASSERT_EQ(layout.rowCount(), 6) << line.toStdString();
        ASSERT_EQ(layout.dateAt(QPoint(0, 0)), QDate::fromString(fields[3], Qt::ISODate))
            << line.toStdString();
        for (int row = 0; row < 6; ++row) {
            const Week week = layout.dayNumbersOfWeek(row);
            for (int column = 0; column < 7; ++column) {
                ASSERT_EQ(week[column], numbers[row * 7 + column].toInt()) << line.toStdString();
                ASSERT_EQ(layout.dayAt(column, row), week[column]);
            }
        }
        ++checked;
    }
    EXPECT_EQ(checked, 2 * 41 * 12);
}

} // namespace
