// The month calendar widget with its two navigation bars: what a new widget shows, how the
// selection moves the page, year mode of the month-select bar, and real clicks on the arrows,
// the month button and a day.
#include "default_locale_scope.h"
#include "scheduling/views/basic_navigation_bar.h"
#include "scheduling/views/calendar_widget.h"
#include "scheduling/views/days_of_month_page.h"
#include "scheduling/views/month_select_navigation_bar.h"
#include "scheduling/views/months_of_year_page.h"
#include "scheduling/views/page_view.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Scheduling;
using namespace Scheduling::Calendar;

namespace {

QWidget* widgetOf(QToolBar* bar, QAction* action)
{
    return bar->widgetForAction(action);
}

TEST(CalendarWidgetTest, NewWidgetShowsTheCurrentMonthWithTodaySelected)
{
    CalendarWidget calendar;
    QSignalSpy page(&calendar, &CalendarWidget::currentPageChanged);
    QSignalSpy selection(&calendar, &CalendarWidget::selectionChanged);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(calendar.selectedDate(), today);
    EXPECT_EQ(calendar.month(), today.month() - 1);
    EXPECT_EQ(calendar.year(), today.year());
    QApplication::processEvents();
    EXPECT_EQ(page.count(), 0);
    EXPECT_EQ(selection.count(), 0);

    // Another month: one page change and one selection change; the same date again: nothing.
    const QDate elsewhere = today.addMonths(3);
    calendar.setSelectedDate(elsewhere);
    calendar.setSelectedDate(elsewhere);
    EXPECT_EQ(page.count(), 1);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(calendar.month(), elsewhere.month() - 1);

    // Null dates and far years answer without a crash.
    calendar.setSelectedDate(QDate());
    calendar.setCurrentPage(QDate());
    calendar.setCurrentPage(9999, Zelkor::December);
    calendar.setCurrentPage(1, Zelkor::January);
    calendar.setCurrentPage(2026, Zelkor::NoMonth);
    EXPECT_EQ(calendar.month(), Zelkor::NoMonth);
    EXPECT_EQ(calendar.daysPage()->rowCount(), 6); // the grid stays where it was
}

TEST(CalendarWidgetTest, BasicBarStepsWithoutLimit)
{
    CalendarWidget calendar;
    auto* bar = static_cast<BasicNavigationBar*>(calendar.navigationBar());
    calendar.setCurrentPage(2025, Zelkor::December);
    bar->next();
    EXPECT_EQ(bar->monthLabel()->text(), "January 2026");
    calendar.setCurrentPage(1, Zelkor::January);
    bar->previous();
    EXPECT_EQ(calendar.year(), 0);
    calendar.ensurePolished();
    bar->ensurePolished();
    EXPECT_EQ(bar->nextAction()->toolTip(), "Next month");
}

TEST(CalendarWidgetTest, StyleChangeWithoutRendererOnlyReachesTheFrame)
{
    CalendarWidget calendar;
    QEvent style(QEvent::StyleChange);
    QApplication::sendEvent(&calendar, &style);
    EXPECT_EQ(calendar.renderer(), nullptr);
}

class YearModeTest : public ::testing::Test
{
protected:
    YearModeTest()
    {
        calendar.setTodaySource([] { return QDate(2026, 2, 11); });
        calendar.setSelectedDate(QDate(2026, 2, 18));
        calendar.setPageMargins(QMargins(10, 10, 10, 10));
        calendar.setHeaderFormat(1);
        calendar.setPageMouseTracking(true);
        calendar.resize(300, 340);
        calendar.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&calendar));
    }

    MonthSelectNavigationBar* bar() const
    {
        return static_cast<MonthSelectNavigationBar*>(calendar.navigationBar());
    }

    DefaultLocaleScope locale{"en_US"};
    CalendarWidget calendar{std::make_unique<MonthSelectNavigationBar>()};
};

TEST_F(YearModeTest, TheMonthButtonShowsTheYearAndAPickedMonthReturns)
{
    EXPECT_EQ(bar()->selectMonthAction()->text(), "February 2026");
    bar()->enterYearMode();
    ASSERT_TRUE(bar()->isYearMode());
    EXPECT_EQ(calendar.alternatePage(), bar()->monthsPage());
    EXPECT_EQ(calendar.pageView()->page(), bar()->monthsPage().get());
    EXPECT_EQ(bar()->yearLabel()->text(), "2026");
    EXPECT_EQ(bar()->nextAction()->toolTip(), "Next year");
    // Margins and mouse tracking reached the months page.
    EXPECT_EQ(bar()->monthsPage()->margins(), QMargins(10, 10, 10, 10));
    EXPECT_TRUE(bar()->monthsPage()->hasMouseTracking());

    // The shown month is selected; clicking it again stays in year mode.
    QSignalSpy page(&calendar, &CalendarWidget::currentPageChanged);
    bar()->monthsPage()->cellClicked(QPoint(1, 0));
    EXPECT_TRUE(bar()->isYearMode());

    // Another year clears the selection, the own year brings it back; nothing is emitted.
    bar()->next();
    EXPECT_FALSE(bar()->monthsPage()->selectedMonth().has_value());
    bar()->previous();
    EXPECT_EQ(bar()->monthsPage()->selectedMonth(), Zelkor::February);
    bar()->next();
    bar()->next();
    EXPECT_EQ(page.count(), 0);

    // June 2028.
    bar()->monthsPage()->cellClicked(QPoint(1, 1));
    EXPECT_FALSE(bar()->isYearMode());
    EXPECT_EQ(calendar.month(), Zelkor::June);
    EXPECT_EQ(calendar.year(), 2028);
    EXPECT_EQ(page.count(), 1);
    EXPECT_EQ(calendar.alternatePage(), nullptr);
    EXPECT_EQ(calendar.pageView()->page(), calendar.daysPage());
    EXPECT_EQ(bar()->selectMonthAction()->text(), "June 2028");
    EXPECT_EQ(bar()->nextAction()->toolTip(), "Next month");

    // setPageMargins in year mode reaches both pages; the days page keeps them.
    bar()->enterYearMode();
    calendar.setPageMargins(QMargins(4, 4, 4, 4));
    calendar.setPageMouseTracking(false);
    EXPECT_EQ(bar()->monthsPage()->margins(), QMargins(4, 4, 4, 4));
    calendar.setSelectedDate(QDate(2026, 5, 5)); // a new month ends year mode
    EXPECT_FALSE(bar()->isYearMode());
    EXPECT_EQ(calendar.daysPage()->margins(), QMargins(4, 4, 4, 4));
    EXPECT_FALSE(calendar.daysPage()->hasMouseTracking());
}

TEST_F(YearModeTest, RealClicksOnArrowsMonthButtonAndADay)
{
    QTest::mouseClick(widgetOf(bar(), bar()->nextAction()), Qt::LeftButton);
    EXPECT_EQ(calendar.month(), Zelkor::March);
    QTest::mouseClick(widgetOf(bar(), bar()->previousAction()), Qt::LeftButton);
    QTest::mouseClick(widgetOf(bar(), bar()->previousAction()), Qt::LeftButton);
    EXPECT_EQ(calendar.month(), Zelkor::January);

    QTest::mouseClick(bar()->monthButton(), Qt::LeftButton);
    ASSERT_TRUE(bar()->isYearMode());
    QTest::mouseClick(widgetOf(bar(), bar()->nextAction()), Qt::LeftButton);
    EXPECT_EQ(bar()->yearModeYear(), 2027);

    // The months page: 4 x 3 cells inside the margins; October is (1, 2).
    PageView* view = calendar.pageView();
    const QSize size = view->size();
    const QPoint october(10 + (size.width() - 20) * 3 / 8, 10 + (size.height() - 20) * 5 / 6);
    QTest::mouseClick(view, Qt::LeftButton, {}, october);
    EXPECT_FALSE(bar()->isYearMode());
    EXPECT_EQ(calendar.month(), Zelkor::October);
    EXPECT_EQ(calendar.year(), 2027);

    // A day: the cell (3, 2) of October 2027 (starts on a Friday, Sunday first) is 13 October.
    QSignalSpy selection(&calendar, &CalendarWidget::selectionChanged);
    const QPointF origin = calendar.daysPage()->viewTransform()->bodyOrigin();
    const QSizeF cell = calendar.daysPage()->viewTransform()->cellSize;
    const QPoint day = (origin + QPointF(3.5 * cell.width(), 2.5 * cell.height())).toPoint();
    QTest::mouseClick(view, Qt::LeftButton, {}, day);
    EXPECT_EQ(calendar.selectedDate(), QDate(2027, 10, 13));
    EXPECT_EQ(selection.count(), 1);
}

} // namespace
