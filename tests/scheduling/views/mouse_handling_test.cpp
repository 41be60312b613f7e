#include "scheduling/event/event_instance.h"
#include "scheduling/views/item_geometry.h"
#include "scheduling/views/null_mouse_handler.h"
#include "scheduling/views/selection_handler.h"
#include "scheduling/views/view_coordinate_mapper.h"
#include "scheduling/views/view_item_cache.h"
#include "scheduling/views/view_transform.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

using namespace Scheduling;

namespace {

const QDateTime firstDay(QDate(2024, 3, 4), QTime(0, 0), Qt::UTC);

QDateTime at(int day, int minute)
{
    return firstDay.addDays(day).addSecs(minute * 60);
}

// Day columns of 1440 minutes from 2024-03-04.
class ColumnMapper : public ViewCoordinateMapper
{
public:
    QDateTime dateTimeAt(const QPoint& cell) const override { return at(cell.x(), cell.y()); }
    QPoint cellAt(const QDateTime& dateTime, bool roundUp) const override
    {
        const qint64 minutes = firstDay.secsTo(dateTime) / 60;
        const bool exact = firstDay.secsTo(dateTime) % 60 == 0;
        qint64 day = minutes / 1440;
        qint64 minute = minutes % 1440 + (roundUp && !exact ? 1 : 0);
        if (roundUp && minute == 0 && day > 0) {
            --day;
            minute = 1440;
        }
        return QPoint(int(day), int(minute));
    }
    QPointF pointAt(const QDateTime&) const override { return {}; }
};

class RecordingHandler : public NullMouseHandler
{
public:
    using NullMouseHandler::NullMouseHandler;
    void addNewRange(const QDateTime& start, const QDateTime& end) override
    {
        reports.push_back("range " + start.toString("MM-dd hh:mm") + " " +
                          end.toString("MM-dd hh:mm"));
    }
    void moveInstance(const EventInstance&, const QDateTime& start) override
    {
        reports.push_back("move " + start.toString("MM-dd hh:mm:ss"));
    }
    void modifyInstanceStart(const EventInstance&, const QDateTime& start) override
    {
        reports.push_back("start " + start.toString("MM-dd hh:mm"));
    }
    void modifyInstanceEnd(const EventInstance&, const QDateTime& end) override
    {
        reports.push_back("end " + end.toString("MM-dd hh:mm"));
    }
    bool handlePress(QMouseEvent*, int clickCount) override
    {
        clickCounts.push_back(clickCount);
        return false;
    }

    std::vector<QString> reports;
    std::vector<int> clickCounts;
};

// A week of day columns 100 px wide, pixelsPerMinute tall, with a recording handler.
class MouseHandlingTest : public ::testing::Test
{
protected:
    void setUp(double pixelsPerMinute, ClickCounter::Clock clock = {})
    {
        transform->setTransform(QTransform::fromScale(100, pixelsPerMinute));
        transform->setViewportRect(QRect(0, 0, 700, int(std::ceil(1440 * pixelsPerMinute))));
        cache.reset(Views::ViewLayout{QSize(7, 1440), 2, 7});
        handler = std::make_unique<RecordingHandler>(std::move(clock));
        handler->setViewTransform(transform);
        handler->setCoordinateMapper(&mapper);
        handler->setItemGeometry(std::make_shared<Views::ItemGeometry>(transform, &cache));
        handler->setSelectionHandler(selection);
        handler->setLogicalSize(QSize(7, 1440));
        m_pixelsPerMinute = pixelsPerMinute;
    }

    Views::Item* addItem(int day, int begin, int end, int seconds = 0)
    {
        occurrences.emplace_back(at(day, begin).addSecs(seconds), (end - begin) * 60,
                                 int(occurrences.size()) + 1, at(day, 0).date());
        auto item =
            std::make_unique<Views::Item>(QPoint(day, begin), end - begin, &occurrences.back());
        Views::Item* raw = item.get();
        cache.addItem(std::move(item));
        return raw;
    }

    QPoint pointOf(int day, int minute) const
    {
        return QPoint(day * 100 + 50, qRound(minute * m_pixelsPerMinute));
    }

    bool send(QEvent::Type type, const QPoint& point, Qt::MouseButton button = Qt::LeftButton,
              Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent event(type, point, point, point, button, buttons, modifiers);
        switch (type) {
        case QEvent::MouseButtonPress:
            return handler->mousePressEvent(&event);
        case QEvent::MouseButtonDblClick:
            return handler->mouseDoubleClickEvent(&event);
        case QEvent::MouseMove:
            return handler->mouseMoveEvent(&event);
        default:
            return handler->mouseReleaseEvent(&event);
        }
    }
    bool press(const QPoint& p, Qt::KeyboardModifiers m = {})
    {
        return send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, m);
    }
    bool move(const QPoint& p, Qt::KeyboardModifiers m = {})
    {
        return send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, m);
    }
    bool hover(const QPoint& p) { return send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    bool release(const QPoint& p)
    {
        return send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }
    // Hover, press, a move past the drag threshold, the moves given, release at the last.
    void drag(const QPoint& from, const std::vector<QPoint>& to, Qt::KeyboardModifiers m = {})
    {
        if (handler->state() == 0 && !handler->hoveredItem())
            hover(from);
        press(from, m);
        move(from + QPoint(40, 40), m);
        for (const QPoint& p : to)
            move(p, m);
        release(to.back());
    }

    std::shared_ptr<ViewTransform> transform = std::make_shared<ViewTransform>();
    std::shared_ptr<SelectionHandler> selection = std::make_shared<SelectionHandler>();
    Views::ItemCache cache;
    ColumnMapper mapper;
    std::deque<EventInstance> occurrences;
    std::unique_ptr<RecordingHandler> handler;
    double m_pixelsPerMinute = 1;
};

using Reports = std::vector<QString>;

TEST_F(MouseHandlingTest, RangeDragsSnapToThirtyMinutesAtHalfAPixelPerMinute)
{
    struct Case
    {
        const char* name;
        QPoint from;
        QPoint to;
        Qt::KeyboardModifiers modifiers;
        QString expected;
    };
    const Case cases[] = {
        {"forward", {0, 550}, {0, 650}, {}, "range 03-04 09:00 03-04 11:00"},
        {"back to the press cell", {0, 550}, {0, 550}, {}, "range 03-04 09:00 03-04 09:30"},
        {"backwards", {0, 610}, {0, 530}, {}, "range 03-04 09:00 03-04 10:30"},
        {"across midnight", {0, 1390}, {1, 50}, {}, "range 03-04 23:00 03-05 01:00"},
        {"shift: single cells",
         {0, 550},
         {0, 652},
         Qt::ShiftModifier,
         "range 03-04 09:10 03-04 10:52"},
        {"past the last column", {0, 600}, {7, 600}, {}, "range 03-04 10:00 03-11 00:00"},
    };
    for (const Case& c : cases) {
        setUp(0.5);
        drag(pointOf(c.from.x(), c.from.y()), {pointOf(c.to.x(), c.to.y())}, c.modifiers);
        EXPECT_EQ(handler->reports, Reports{c.expected}) << c.name;
        EXPECT_EQ(handler->state(), 0) << c.name;
    }
}

TEST_F(MouseHandlingTest, RangeAcrossMidnightPreviewsTwoRectangles)
{
    setUp(0.5);
    press(pointOf(0, 1390));
    move(pointOf(1, 50));
    ASSERT_TRUE(handler->hasActiveRange());
    EXPECT_EQ(handler->cellRange().rectangles(),
              (std::vector<QRect>{QRect(0, 1380, 1, 60), QRect(1, 0, 1, 60)}));
}

TEST_F(MouseHandlingTest, PressAndReleaseWithoutMovementReportsNothing)
{
    setUp(0.5);
    EXPECT_TRUE(press(pointOf(0, 550)));
    EXPECT_TRUE(release(pointOf(0, 550)));
    EXPECT_TRUE(handler->reports.empty());
}

TEST_F(MouseHandlingTest, ShiftStillSnapsToItemEdgesWithinOneAndAHalfSteps)
{
    setUp(0.5);
    addItem(0, 660, 720);
    drag(pointOf(0, 550), {pointOf(0, 620)}, Qt::ShiftModifier);
    EXPECT_EQ(handler->reports, Reports{"range 03-04 09:10 03-04 11:00"});
}

TEST_F(MouseHandlingTest, OffGridOccurrenceKeepsItsStartUntilNearerToAGridTime)
{
    setUp(1.0); // 15-minute steps
    addItem(0, 607, 667);
    drag(pointOf(0, 615), {pointOf(0, 620)});
    EXPECT_EQ(handler->reports, Reports{"move 03-04 10:15:00"});
}

TEST_F(MouseHandlingTest, OccurrenceMovedByTwoMinutesStaysPut)
{
    setUp(1.0);
    addItem(0, 607, 667);
    drag(pointOf(0, 615), {pointOf(0, 617)});
    EXPECT_TRUE(handler->reports.empty());
}

TEST_F(MouseHandlingTest, EndEdgeDraggedAboveTheStartStopsAtTheFirstGridTimeAfterIt)
{
    setUp(1.0);
    addItem(0, 600, 660);
    hover(pointOf(0, 655));
    hover(pointOf(0, 655));
    EXPECT_EQ(handler->hoveredEdges(), 4);
    EXPECT_EQ(handler->cursorShape(), Qt::SizeVerCursor);
    drag(pointOf(0, 655), {pointOf(0, 500)});
    EXPECT_EQ(handler->reports, Reports{"end 03-04 10:15"});
}

// Day columns of one week that stands for every week: a date after the last column falls on the
// column of its weekday again.
class RepeatingWeekMapper : public ColumnMapper
{
public:
    QPoint cellAt(const QDateTime& dateTime, bool roundUp) const override
    {
        const QPoint cell = ColumnMapper::cellAt(dateTime, roundUp);
        return QPoint((cell.x() % 7 + 7) % 7, cell.y());
    }
};

TEST_F(MouseHandlingTest, AnItemOverTheWeeksEndFollowsTheDragOfItsMondayPart)
{
    setUp(1.0);
    RepeatingWeekMapper week;
    handler->setCoordinateMapper(&week);
    // Sunday 20:00 to Monday 02:00; its Monday part is the item under the pointer.
    occurrences.emplace_back(at(6, 1200), 6 * 3600, 1, at(6, 0).date());
    cache.addItem(std::make_unique<Views::Item>(QPoint(0, 0), 120, &occurrences.back()));

    drag(pointOf(0, 60), {pointOf(0, 180)});
    EXPECT_EQ(handler->reports, Reports{"move 03-10 22:00:00"});

    handler->reports.clear();
    hover(pointOf(0, 115));
    hover(pointOf(0, 115));
    ASSERT_EQ(handler->hoveredEdges(), 4);
    drag(pointOf(0, 115), {pointOf(0, 180)});
    EXPECT_EQ(handler->reports, Reports{"end 03-11 03:00"});
}

// Dated day columns whose end of the last day is the first cell past them, as a view's mapper may
// give it for the midnight after its last day.
class PastEndMapper : public ColumnMapper
{
public:
    QPoint cellAt(const QDateTime& dateTime, bool) const override
    {
        const qint64 minutes = firstDay.secsTo(dateTime) / 60;
        return QPoint(int(minutes / 1440), int(minutes % 1440));
    }
};

// In dated columns an item ending at the midnight after the last day does not wrap: its end edge
// dragged before its start stops just after the start, as in any other column, instead of
// landing a week later.
TEST_F(MouseHandlingTest, AnEndAtTheLastMidnightOfDatedColumnsDoesNotWrap)
{
    setUp(1.0);
    PastEndMapper dated;
    handler->setCoordinateMapper(&dated);
    // Sunday 19:00 to the following Monday 00:00.
    occurrences.emplace_back(at(6, 1140), 5 * 3600, 1, at(6, 0).date());
    cache.addItem(std::make_unique<Views::Item>(QPoint(6, 1140), 300, &occurrences.back()));
    hover(pointOf(6, 1436));
    hover(pointOf(6, 1436));
    ASSERT_EQ(handler->hoveredEdges(), 4);
    drag(pointOf(6, 1436), {pointOf(5, 900)});
    EXPECT_EQ(handler->reports, Reports{"end 03-10 19:15"});
}

TEST_F(MouseHandlingTest, SmallItemsOverlappingEdgeZonesGiveTheEndEdge)
{
    setUp(1.0);
    addItem(0, 600, 610);
    hover(pointOf(0, 603));
    hover(pointOf(0, 603));
    EXPECT_EQ(handler->hoveredEdges(), 4);
}

TEST_F(MouseHandlingTest, CancelledMoveReleasesWithoutReport)
{
    setUp(1.0);
    addItem(0, 600, 660);
    press(pointOf(0, 620));
    move(pointOf(1, 700));
    EXPECT_EQ(handler->state(), MouseHandler::MovingItem);
    EXPECT_TRUE(handler->hasActiveRange());
    handler->cancel();
    EXPECT_FALSE(release(pointOf(1, 700)));
    EXPECT_TRUE(handler->reports.empty());
    EXPECT_TRUE(cache.allItems()[0]->enabled);
}

TEST_F(MouseHandlingTest, LeavingDropsTheHoverOnlyWhenIdle)
{
    setUp(1.0);
    Views::Item* item = addItem(0, 600, 700);
    hover(pointOf(0, 630));
    ASSERT_EQ(handler->hoveredItem(), item);
    EXPECT_TRUE(item->hovered);
    press(pointOf(0, 630));
    handler->leaveEvent();
    EXPECT_TRUE(item->hovered);
    release(pointOf(0, 630));
    handler->leaveEvent();
    EXPECT_FALSE(item->hovered);
    EXPECT_EQ(handler->hoveredItem(), nullptr);
}

TEST_F(MouseHandlingTest, OtherButtonsDuringAGestureAreRefusedAndLeaveItRunning)
{
    setUp(0.5);
    press(pointOf(0, 550));
    EXPECT_FALSE(send(QEvent::MouseButtonPress, pointOf(0, 560), Qt::RightButton,
                      Qt::LeftButton | Qt::RightButton));
    EXPECT_FALSE(
        send(QEvent::MouseButtonRelease, pointOf(0, 560), Qt::RightButton, Qt::LeftButton));
    EXPECT_EQ(handler->state(), MouseHandler::PressedOnCells);
    move(pointOf(0, 650));
    release(pointOf(0, 650));
    EXPECT_EQ(handler->reports, Reports{"range 03-04 09:00 03-04 11:00"});
}

TEST_F(MouseHandlingTest, DoubleClickRepeatingThePressIsIgnoredALaterOneCountsTwo)
{
    std::int64_t now = 1000000;
    setUp(0.5, [&now] { return now; });
    press(pointOf(0, 550));
    release(pointOf(0, 550));
    now += 30000;
    EXPECT_FALSE(send(QEvent::MouseButtonDblClick, pointOf(0, 550)));
    now += 30000;
    EXPECT_TRUE(send(QEvent::MouseButtonDblClick, pointOf(0, 550) + QPoint(1, 1)));
    EXPECT_EQ(handler->clickCounts, (std::vector<int>{1, 2}));
}

TEST(MouseHandlingDeathTest, NullTransformIsAProgrammingError)
{
    NullMouseHandler handler;
    EXPECT_DEATH(handler.setViewTransform(nullptr),
                 "Assert: 'viewTransform' is FALSE at line [0-9]+ in file "
                 "src/scheduling/views/mouse_handling");
}

} // namespace
