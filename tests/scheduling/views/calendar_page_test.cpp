// The calendar pages: geometry of the days page with its weekday header, the label kinds and
// cell areas of days and months, hover and clicks, and the page view that shows a page.
#include "default_locale_scope.h"
#include "scheduling/views/date_selection.h"
#include "scheduling/views/days_of_month_page.h"
#include "scheduling/views/horizontal_header_builder.h"
#include "scheduling/views/months_of_year_page.h"
#include "scheduling/views/page_view.h"
#include "scheduling/views/view_header.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Scheduling;
using namespace Scheduling::Calendar;

namespace {

bool hasArea(const ViewDecorations& d, QPoint from, QPoint to, int kind, int layer)
{
    return std::any_of(d.areas.begin(), d.areas.end(), [&](const CellArea& a) {
        return a.from == from && a.to == to && a.kind == kind && a.layer == layer;
    });
}

int areasOfKind(const ViewDecorations& d, int kind)
{
    return static_cast<int>(std::count_if(d.areas.begin(), d.areas.end(),
                                          [&](const CellArea& a) { return a.kind == kind; }));
}

// February 2026 with Sunday first: 1 February in cell (0, 0), 28 February in (6, 3).
class DaysPageTest : public ::testing::Test
{
protected:
    DaysPageTest()
    {
        selection.setTodaySource([] { return QDate(2026, 2, 11); });
        selection.setSelectedDate(QDate(2026, 2, 18));
        page.setMargins(QMargins(10, 10, 10, 10));
        page.setHeaderFormat(1);
        page.setSize(QSize(300, 300));
    }

    int kindOf(const QDate& date) const
    {
        return page.labelKindOfDay(page.layout().cellOfDate(date));
    }

    DefaultLocaleScope locale{"en_US"};
    DateSelection selection;
    std::shared_ptr<MonthAndYear> month = std::make_shared<MonthAndYear>();
    DaysOfMonthPage page{month, &selection};
};

TEST_F(DaysPageTest, GeometryWithAndWithoutTheWeekdayHeader)
{
    EXPECT_EQ(month->month(), Zelkor::February); // follows the selection
    EXPECT_EQ(page.rowCount(), 6);
    EXPECT_EQ(page.viewTransform()->headerExtents, QSize(0, 40));
    EXPECT_EQ(page.viewTransform()->cellSize, QSizeF(40, 40));
    EXPECT_EQ(page.viewTransform()->bodyOrigin(), QPoint(10, 50));
    EXPECT_EQ(page.cellAt(QPointF(10, 50)), QPoint(0, 0));
    EXPECT_EQ(page.cellAt(QPointF(289.5, 289.5)), QPoint(6, 5));
    EXPECT_FALSE(page.cellAt(QPointF(9, 60)).has_value());
    EXPECT_FALSE(page.cellAt(QPointF(100, 291)).has_value());

    page.setMinimumCellSize(QSize(20, 15));
    const QSize withHeader = page.minimumSize();
    EXPECT_EQ(withHeader, QSize(7 * 20 + 20, 7 * 15 + 20));
    ASSERT_EQ(page.header(1)->sections().size(), 7u);
    EXPECT_EQ(page.header(1)->sections()[0].labels[0].text.text(), "S");
    EXPECT_EQ(page.header(1)->sections()[1].labels[0].text.text(), "M");

    QSignalSpy minimum(&page, &Page::minimumSizeChanged);
    page.setHeaderFormat(0);
    EXPECT_FALSE(page.header(1)->isVisible());
    EXPECT_EQ(page.viewTransform()->bodyOrigin(), QPoint(10, 10));
    EXPECT_EQ(page.viewTransform()->cellSize, QSizeF(40, 280.0 / 6));
    EXPECT_EQ(page.minimumSize(), withHeader - QSize(0, 15));
    ASSERT_FALSE(minimum.isEmpty());
    EXPECT_EQ(minimum.back().at(0).toSize(), withHeader - QSize(0, 15));

    page.setHeaderFormat(3);
    EXPECT_EQ(page.header(1)->sections()[0].labels[0].text.text(), "Sunday");
}

TEST_F(DaysPageTest, LabelKindsInOrder)
{
    EXPECT_EQ(kindOf(QDate(2026, 2, 18)), 105);
    EXPECT_EQ(kindOf(QDate(2026, 2, 11)), 104);
    EXPECT_EQ(kindOf(QDate(2026, 2, 14)), 101); // Saturday
    EXPECT_EQ(kindOf(QDate(2026, 2, 15)), 101); // Sunday
    EXPECT_EQ(kindOf(QDate(2026, 2, 16)), 0);
    EXPECT_EQ(kindOf(QDate(2026, 3, 7)), 103);

    // Hover beats the neighbouring months, today and weekends but not the selection.
    page.setMouseTracking(true);
    page.mouseMoved(QPointF(10 + 3 * 40 + 5, 50 + 2 * 40 + 5)); // (3, 2) = 18 February
    EXPECT_EQ(kindOf(QDate(2026, 2, 18)), 105);
    page.mouseMoved(QPointF(10 + 5, 50 + 5 * 40 + 5)); // (0, 5) = 8 March
    EXPECT_EQ(kindOf(QDate(2026, 3, 8)), 100);

    // Selected today.
    selection.setSelectedDate(QDate(2026, 2, 11));
    EXPECT_EQ(kindOf(QDate(2026, 2, 11)), 105);
}

TEST_F(DaysPageTest, NeighbouringMonthsTodayAndSelectionAreas)
{
    const ViewDecorations& feb = page.decorations();
    EXPECT_EQ(feb.labels.size(), 42u);
    EXPECT_EQ(areasOfKind(feb, 2), 0);
    ASSERT_EQ(areasOfKind(feb, 3), 1);
    EXPECT_TRUE(hasArea(feb, QPoint(0, 4), QPoint(6, 5), 3, 0));
    EXPECT_TRUE(hasArea(feb, QPoint(3, 1), QPoint(3, 1), 4, 1));
    EXPECT_TRUE(hasArea(feb, QPoint(3, 2), QPoint(3, 2), 100, 1));
    EXPECT_TRUE(feb.horizontalLines.empty() && feb.verticalLines.empty());

    page.setShowToday(false);
    EXPECT_EQ(areasOfKind(page.decorations(), 4), 0);
    page.setShowToday(true);

    // January 2026 (Thursday first): leading December and trailing February days.
    month->setMonthAndYear(Zelkor::January, 2026);
    const ViewDecorations& jan = page.decorations();
    EXPECT_TRUE(hasArea(jan, QPoint(0, 0), QPoint(3, 0), 2, 0));
    EXPECT_EQ(page.labelKindOfDay(QPoint(0, 0)), 102);
    EXPECT_EQ(page.labelKindOfDay(QPoint(6, 5)), 103);
    // 31 January is (6, 4) and 1-7 February fill row 5: today (11 February) and the selection
    // (18 February) lie outside the six weeks.
    EXPECT_EQ(areasOfKind(jan, 4), 0);
    EXPECT_EQ(areasOfKind(jan, 100), 0);

    month->setMonthAndYear(Zelkor::December, 2025);
    EXPECT_EQ(page.labelKindOfDay(QPoint(6, 5)), 103);
    EXPECT_EQ(page.layout().dateAt(QPoint(6, 5)), QDate(2026, 1, 10));
}

TEST_F(DaysPageTest, ClicksSelectAndHoverRepaintsOnlyOnCellChanges)
{
    QSignalSpy updates(&page, &Page::update);
    QSignalSpy changed(&selection, &DateSelection::selectedDateChanged);
    page.mousePressed(QPointF(10 + 3 * 40 + 5, 50 + 2 * 40 + 5)); // the selected day
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(updates.count(), 0);

    page.mousePressed(QPointF(10 + 2 * 40 + 5, 50 + 4 * 40 + 5)); // 3 March
    EXPECT_EQ(selection.selectedDate(), QDate(2026, 3, 3));
    EXPECT_EQ(month->month(), Zelkor::March);
    EXPECT_EQ(changed.count(), 1);

    // Without tracking no hover.
    page.mouseMoved(QPointF(20, 60));
    EXPECT_FALSE(page.hoverCell().has_value());
    page.setMouseTracking(true);
    updates.clear();
    page.mouseMoved(QPointF(20, 60));
    page.mouseMoved(QPointF(40, 80));
    EXPECT_EQ(updates.count(), 1);
    page.mouseMoved(QPointF(5, 5)); // the margin
    EXPECT_FALSE(page.hoverCell().has_value());
    EXPECT_EQ(updates.count(), 2);
    page.clearHover();
    EXPECT_EQ(updates.count(), 2);
}

TEST(MonthsPageTest, HoverSelectionAndClicks)
{
    DefaultLocaleScope locale("en_GB");
    MonthsOfYearPage page;
    page.setSize(QSize(400, 300));
    EXPECT_EQ(page.viewTransform()->cellSize, QSizeF(100, 100));
    QSignalSpy changed(&page, &MonthsOfYearPage::selectedMonthChanged);
    page.selectMonth(Zelkor::May);
    page.selectMonth(Zelkor::May);
    EXPECT_EQ(changed.count(), 1);
    page.setMouseTracking(true);
    page.mouseMoved(QPointF(250, 150)); // (2, 1) = July
    EXPECT_EQ(page.labelKindOfMonth(Zelkor::July), 100);
    EXPECT_EQ(page.labelKindOfMonth(Zelkor::May), 105);
    const ViewDecorations& d = page.decorations();
    int hovered = 0;
    for (const ViewLabel& label : d.labels)
        hovered += label.kind == 100;
    EXPECT_EQ(hovered, 1);
    EXPECT_EQ(d.labels[0].text.text(), "Jan");
    EXPECT_TRUE(hasArea(d, QPoint(0, 1), QPoint(0, 1), 100, 0));
    EXPECT_TRUE(hasArea(d, QPoint(2, 1), QPoint(2, 1), 0, 0));

    page.mousePressed(QPointF(350, 250)); // December
    EXPECT_EQ(page.selectedMonth(), Zelkor::December);
    EXPECT_EQ(changed.count(), 2);
    page.mousePressed(QPointF(350, 250));
    EXPECT_EQ(changed.count(), 2);
    page.clearSelection();
    page.clearSelection();
    EXPECT_EQ(changed.count(), 3);
}

TEST(PageViewTest, RealMouseReachesThePageAndSetPageDropsTheHover)
{
    DefaultLocaleScope locale("en_US");
    DateSelection selection;
    selection.setTodaySource([] { return QDate(2026, 2, 11); });
    selection.setSelectedDate(QDate(2026, 2, 18));
    auto february = std::make_shared<MonthAndYear>();
    february->setFromDate(selection.selectedDate());
    DaysOfMonthPage days(february, &selection);
    days.setMouseTracking(true);
    MonthsOfYearPage months;
    PageView view(&days);
    view.setMouseTracking(true);
    view.resize(280, 280);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(days.size(), QSize(280, 280));
    EXPECT_EQ(days.cellAt(QPointF(60, 100)), QPoint(1, 1));

    // 280 / 7 = 40 px header, then 40 x 40 cells.
    // QTest::mouseMove sends nothing when the cursor is already there; send the move itself.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 60), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    EXPECT_EQ(days.hoverCell(), QPoint(0, 0));
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(60, 100)); // (1, 1) = 9 February
    EXPECT_EQ(selection.selectedDate(), QDate(2026, 2, 9));

    QImage image(view.size(), QImage::Format_ARGB32);
    view.render(&image);
    EXPECT_FALSE(days.isDirty());

    view.setPage(&months);
    EXPECT_FALSE(days.hoverCell().has_value());
    EXPECT_EQ(view.page(), &months);
}

} // namespace
