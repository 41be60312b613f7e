// Snapping steps and cell ranges: the step per zoom level, quantising in the three roundings,
// the preview rectangles across lanes, moving an occurrence with lane wrapping, and resizing
// either end with its clamping and the enabled state of the dragged item.
#include "item_cache_fixture.h"

#include "scheduling/views/cell_range.h"
#include "scheduling/views/position_quantisation.h"
#include "scheduling/views/view_coordinate_mapper.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace Scheduling;
using namespace Scheduling::Mouse;

namespace CellRangeTests {

struct StepCase
{
    double pixelsPerCell;
    int step;
};

class PositionQuantisationStepTest : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(PositionQuantisationStepTest, StepFollowsTheZoom)
{
    PositionQuantisation q;
    q.setAxes(2);
    q.setMinimumSpacing(20);
    q.updateCellSize(QSizeF(100, GetParam().pixelsPerCell));
    EXPECT_EQ(q.step(), QPoint(1, GetParam().step));
}

INSTANTIATE_TEST_SUITE_P(Zoom, PositionQuantisationStepTest,
                         ::testing::Values(StepCase{0.5, 30}, StepCase{2, 10}, StepCase{20, 1},
                                           StepCase{0.1, 60}, StepCase{50, 1}, StepCase{4, 5},
                                           StepCase{20.0 / 15, 15}));

TEST(PositionQuantisationTest, BadSizesAreIgnored)
{
    PositionQuantisation q;
    q.setMinimumSpacing(20);
    q.updateCellSize(QSizeF(1, 0.5));
    const QPoint step = q.step();
    EXPECT_EQ(step, QPoint(15, 30));
    for (const QSizeF& bad : {QSizeF(0, 2), QSizeF(2, -1), QSizeF(std::nan(""), 2)}) {
        q.updateCellSize(bad);
        EXPECT_EQ(q.step(), step);
    }
    q.setMinimumSpacing(0);
    EXPECT_EQ(q.minimumSpacing(), 1);
    EXPECT_EQ(q.step(), step) << "the steps follow the next size change";
    q.setAxes(1);
    EXPECT_EQ(q.step(), QPoint(1, 1));
}

struct QuantiseCase
{
    int value;
    PositionQuantisation::Rounding rounding;
    int expected;
};

class PositionQuantisationRoundTest : public ::testing::TestWithParam<QuantiseCase>
{
};

TEST_P(PositionQuantisationRoundTest, QuantisesToMultiplesOfTheStep)
{
    PositionQuantisation q;
    q.setAxes(2);
    q.setMinimumSpacing(15);
    q.updateCellSize(QSizeF(2, 1));
    ASSERT_EQ(q.step().y(), 15);
    const QuantiseCase& c = GetParam();
    EXPECT_EQ(q.quantise(QPoint(7, c.value), c.rounding), QPoint(7, c.expected));
}

using R = PositionQuantisation;
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionQuantisationRoundTest,
    ::testing::Values(QuantiseCase{7, R::Nearest, 0}, QuantiseCase{8, R::Nearest, 15},
                      QuantiseCase{14, R::Down, 0}, QuantiseCase{1, R::Up, 15},
                      QuantiseCase{-7, R::Down, -15}, QuantiseCase{-8, R::Nearest, -15},
                      QuantiseCase{-7, R::Nearest, 0}, QuantiseCase{-7, R::Up, 0},
                      QuantiseCase{30, R::Up, 30}, QuantiseCase{-30, R::Down, -30}));

// Columns of days from 2024-03-04, one cell per minute.
class WeekColumns : public ViewCoordinateMapper
{
public:
    QDateTime dateTimeAt(const QPoint& cell) const override
    {
        return QDateTime(first.addDays(cell.x()), QTime(0, 0), Qt::UTC).addSecs(cell.y() * 60);
    }
    QPoint cellAt(const QDateTime& dateTime, bool roundUp) const override
    {
        const int day = int(first.daysTo(dateTime.date()));
        const int minute = dateTime.time().msecsSinceStartOfDay() / 60000;
        if (roundUp && minute == 0)
            return QPoint(day - 1, 1440);
        return QPoint(day, minute);
    }
    QPointF pointAt(const QDateTime& dateTime) const override
    {
        return QPointF(cellAt(dateTime, false));
    }

    const QDate first{2024, 3, 4};
};

class CellRangeTest : public ::testing::Test
{
protected:
    CellRangeTest()
    {
        range.setLogicalSize(QSize(7, 1440), 2);
        range.setCoordinateMapper(&columns);
    }

    WeekColumns columns;
    CellRange range;
    DayOccurrences day;
};

TEST_F(CellRangeTest, NewRangesAcrossColumns)
{
    EXPECT_TRUE(range.isNewRange());
    EXPECT_TRUE(range.highlight());
    range.begin(QPoint(2, 1380), QPoint(3, 120));
    EXPECT_TRUE(range.isActive());
    EXPECT_EQ(range.rectangles(), (std::vector<QRect>{QRect(2, 1380, 1, 60), QRect(3, 0, 1, 120)}));
    EXPECT_EQ(range.startCell(), QPoint(2, 1380));
    EXPECT_EQ(range.pastEndCell(), QPoint(3, 120));

    range.update(QPoint(4, 0), QPoint(1, 600));
    EXPECT_EQ(range.rectangles(), (std::vector<QRect>{QRect(1, 600, 1, 840), QRect(2, 0, 1, 1440),
                                                      QRect(3, 0, 1, 1440), QRect(4, 0, 1, 0)}));
    EXPECT_EQ(range.pastEndCell(), QPoint(4, 0));

    range.update(QPoint(5, 300), QPoint(5, 300));
    EXPECT_EQ(range.rectangles(), (std::vector<QRect>{QRect(5, 300, 1, 1)}));
    range.clear();
    EXPECT_FALSE(range.isActive());
    EXPECT_EQ(range.startCell(), QPoint(0, 0));
}

TEST(CellRangeGridTest, RowsAreLanes)
{
    CellRange range;
    range.setLogicalSize(QSize(7, 6), 1);
    range.begin(QPoint(5, 1), QPoint(2, 3));
    EXPECT_EQ(range.rectangles(),
              (std::vector<QRect>{QRect(5, 1, 2, 1), QRect(0, 2, 7, 1), QRect(0, 3, 2, 1)}));
    EXPECT_EQ(range.pastEndCell(), QPoint(2, 3));
    range.update(QPoint(4, 2), QPoint(1, 2));
    EXPECT_EQ(range.rectangles(), (std::vector<QRect>{QRect(1, 2, 3, 1)}));
}

TEST_F(CellRangeTest, MovingAnItemWrapsIntoTheNextColumn)
{
    std::unique_ptr<Views::Item> item = day.item(0, 1380, 1440);
    Views::Item linked(QPoint(1, 0), 0, item->occurrence);
    item->linkItem(&linked);
    range.beginForItem(item.get());
    EXPECT_FALSE(range.isNewRange());
    EXPECT_FALSE(range.isActive());
    EXPECT_EQ(range.start(), QPoint(0, 1380));
    EXPECT_EQ(range.end(), QPoint(0, 1440));

    range.translate(QPoint(0, 120));
    EXPECT_TRUE(range.isActive());
    EXPECT_FALSE(item->enabled || linked.enabled);
    EXPECT_EQ(range.rectangles(), (std::vector<QRect>{QRect(1, 60, 1, 60)}));

    range.translate(QPoint(0, 0));
    EXPECT_FALSE(range.isActive());
    EXPECT_TRUE(item->enabled && linked.enabled);

    range.translate(QPoint(7, 0));
    ASSERT_FALSE(range.rectangles().empty());
    EXPECT_EQ(range.rectangles().front(), QRect(6, 1380, 1, 60))
        << "the start's lane stays within the lanes";
    range.clear();
    EXPECT_TRUE(item->enabled);
    EXPECT_EQ(range.item(), nullptr);
}

TEST_F(CellRangeTest, ResizingKeepsTheEndsInOrder)
{
    std::unique_ptr<Views::Item> item = day.item(2, 600, 660);
    item->position = QPoint(2, 600);
    range.beginForItem(item.get());
    ASSERT_EQ(range.start(), QPoint(0, 600)) << "the mapper places the occurrence on its day";

    range.setEndCell(QPoint(0, 700));
    EXPECT_TRUE(range.isActive());
    EXPECT_TRUE(item->enabled);
    EXPECT_EQ(range.pastEndCell(), QPoint(0, 700));
    range.setEndCell(QPoint(0, 660));
    EXPECT_FALSE(range.isActive()) << "back at the item's own end";
    EXPECT_FALSE(item->enabled);

    range.setEndCell(QPoint(0, 100));
    EXPECT_EQ(range.rectangles(), (std::vector<QRect>{QRect(0, 600, 1, 1)}));
    range.setEndCell(QPoint(1, 30));
    EXPECT_EQ(range.pastEndCell(), QPoint(1, 30));

    range.setStartCell(QPoint(3, 10));
    EXPECT_EQ(range.startCell(), QPoint(1, 10));
    EXPECT_EQ(range.pastEndCell(), QPoint(1, 30));
    range.setStartCell(QPoint(1, 50));
    EXPECT_EQ(range.rectangles(), (std::vector<QRect>{QRect(1, 29, 1, 1)}));
    range.setStartCell(QPoint(0, 600));
    EXPECT_FALSE(range.isActive());
}

// The columns of a week that stands for every week: a date after the last column falls on the
// column of its weekday again.
class RepeatingWeekColumns : public WeekColumns
{
public:
    QPoint cellAt(const QDateTime& dateTime, bool roundUp) const override
    {
        const QPoint cell = WeekColumns::cellAt(dateTime, roundUp);
        return QPoint((cell.x() % 7 + 7) % 7, cell.y());
    }
};

TEST(CellRangeRepeatingWeekTest, AnItemOverTheWeeksEndMovesByTheDrag)
{
    RepeatingWeekColumns columns;
    CellRange range;
    range.setLogicalSize(QSize(7, 1440), 2);
    range.setCoordinateMapper(&columns);
    // Sunday 20:00 to Monday 02:00, dragged by its Monday part.
    const EventInstance occurrence(QDateTime(QDate(2024, 3, 10), QTime(20, 0), Qt::UTC), 6 * 3600,
                                   1, QDate(2024, 3, 10));
    Views::Item monday(QPoint(0, 0), 120, &occurrence);
    range.beginForItem(&monday);
    EXPECT_EQ(range.startCell(), QPoint(6, 1200));

    range.translate(QPoint(0, 120));
    ASSERT_FALSE(range.rectangles().empty());
    EXPECT_EQ(range.startCell(), QPoint(6, 1320)) << "two hours later, still on Sunday";
    EXPECT_EQ(range.rectangles().front(), QRect(6, 1320, 1, 120));
    EXPECT_EQ(range.rectangles().size(), 2u) << "Sunday's evening and the early Monday after it";
}

TEST_F(CellRangeTest, WrapCellMovesOnce)
{
    EXPECT_EQ(range.wrapCell(QPoint(2, -10)), QPoint(1, 1430));
    EXPECT_EQ(range.wrapCell(QPoint(2, 1450)), QPoint(3, 10));
    EXPECT_EQ(range.wrapCell(QPoint(2, 1440)), QPoint(2, 1440));
}

} // namespace CellRangeTests
