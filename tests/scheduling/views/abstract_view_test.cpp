#include "default_locale_scope.h"
#include "scheduling/views/day_date_mapper.h"
#include "scheduling/views/full_week_date_mapper.h"
#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/week_aligned_month_date_mapper.h"
#include "test_schedule_views.h"
#include "zelkor_widgets/plan_transform_controller.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <deque>

using namespace Scheduling;

namespace {

const QDate monday(2024, 3, 4);

QDateTime utc(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute), Qt::UTC);
}

struct Occurrences
{
    const EventInstance& make(const QDateTime& start, qint64 seconds)
    {
        list.emplace_back(start, seconds, int(list.size()) + 1, start.date());
        return list.back();
    }
    std::deque<EventInstance> list;
};

struct ItemRecord
{
    QPoint position;
    int span;
    int kind;
    bool operator==(const ItemRecord& o) const
    {
        return position == o.position && span == o.span && kind == o.kind;
    }
};

std::vector<ItemRecord> records(const std::vector<std::unique_ptr<Views::Item>>& items)
{
    std::vector<ItemRecord> out;
    for (const auto& item : items)
        out.push_back({item->position, item->span, item->partKind});
    return out;
}

std::ostream& operator<<(std::ostream& os, const ItemRecord& r)
{
    return os << "(" << r.position.x() << "," << r.position.y() << " span " << r.span << " kind "
              << r.kind << ")";
}

class ScheduleViewTest : public ::testing::Test
{
protected:
    DefaultLocaleScope locale{"en_GB"}; // weeks start on Monday
    Occurrences occurrences;
};

std::unique_ptr<DateMapper> weekOf(const QDate& date)
{
    auto mapper = std::make_unique<FullWeekDateMapper>();
    mapper->showDate(date);
    return mapper;
}

std::unique_ptr<DateMapper> dayOf(const QDate& date)
{
    auto mapper = std::make_unique<DayDateMapper>();
    mapper->showDate(date);
    return mapper;
}

// A column view 600 px tall below its (absent) top header.
class ColumnScrollingTest : public ScheduleViewTest
{
protected:
    void SetUp() override
    {
        view.setFrameShape(QFrame::NoFrame);
        view.setDateMapper(weekOf(monday));
        view.setVerticalScale(2.0);
        view.setZoomController(&zoom);
        view.resize(700 + view.verticalScrollBar()->sizeHint().width(), 600);
        view.show();
        QApplication::processEvents();
    }

    PlanTransformController zoom;
    TestColumnView view;
};

TEST_F(ColumnScrollingTest, StepAndContentFollowScaleAndZoom)
{
    ASSERT_EQ(view.viewport()->height(), 600);
    EXPECT_EQ(view.verticalScrollBar()->singleStep(), 40);
    EXPECT_EQ(view.contentSize().height(), 2880);
    EXPECT_NEAR(zoom.minimum(), 100.0 * 600 / 2880, 1e-9);
    EXPECT_NEAR(zoom.maximum(), 500.0, 1e-9);
    zoom.setZoomLevel(200);
    EXPECT_EQ(view.verticalScrollBar()->singleStep(), 80);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 2 * 2880 - 600);
}

TEST_F(ColumnScrollingTest, CtrlWheelWithZoomInDisabledIsAcceptedAndChangesNothing)
{
    zoom.setZoomLevel(500);
    ASSERT_FALSE(zoom.zoomInAction()->isEnabled());
    view.verticalScrollBar()->setValue(100);
    QWheelEvent wheel(QPointF(50, 50), view.viewport()->mapToGlobal(QPoint(50, 50)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    wheel.ignore();
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(zoom.zoomLevel(), 500);
    EXPECT_EQ(view.verticalScrollBar()->value(), 100);
}

TEST_F(ColumnScrollingTest, ShiftWheelMovesNothingUnderTheDefaultHorizontalPolicy)
{
    view.verticalScrollBar()->setValue(100);
    QWheelEvent wheel(QPointF(50, 50), view.viewport()->mapToGlobal(QPoint(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_EQ(view.verticalScrollBar()->value(), 100);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
    QWheelEvent plain(QPointF(50, 50), view.viewport()->mapToGlobal(QPoint(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &plain);
    EXPECT_EQ(view.verticalScrollBar()->value(), 100 + 3 * 40);
}

TEST_F(ColumnScrollingTest, GuidePlacedAtADateTimeReportsItsMoveAsDateTimes)
{
    view.verticalScrollBar()->setValue(300);
    auto guide = std::make_unique<MouseAreaGuide>(100, 1);
    const int id = view.addGuide(guide);
    ASSERT_GE(id, 0);
    QSignalSpy moves(&view, &AbstractView::guidePositionChanged);
    view.moveGuideToCell(id, utc(3, 5, 10), false);
    EXPECT_EQ(view.IdentityMouseAreaGuideCacheProxy::guide(id)->position(), 1200);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves[0][1].toDateTime(), utc(3, 4, 0, 50));
    EXPECT_EQ(moves[0][2].toDateTime(), utc(3, 4, 10));
}

// Records the keys that reach it.
class KeyParent : public QWidget
{
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

TEST_F(ScheduleViewTest, DragsRangesAndMovesItemsWithTheRealMouse)
{
    TestColumnView view;
    view.setFrameShape(QFrame::NoFrame);
    view.setDateMapper(weekOf(monday));
    auto owned = std::make_unique<RecordingMouseHandler>();
    RecordingMouseHandler* handler = owned.get();
    view.setMouseHandler(std::move(owned));
    view.resize(800, 720);
    view.show();
    QApplication::processEvents();
    const int left = view.viewTransform()->headerExtents.width();
    const double perMinute = view.pixelsPerCell().height();
    const double perDay = view.pixelsPerCell().width();
    const auto pointOf = [&](int day, int minute) {
        return QPoint(left + int(day * perDay + perDay / 2), int(minute * perMinute + 0.5));
    };
    // Through the window, so that moves carry the held button as a real pointer's do.
    QWindow* window = view.windowHandle();
    const auto inWindow = [&](const QPoint& p) { return view.viewport()->mapTo(&view, p); };
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(pointOf(1, 600)));
    QTest::mouseMove(window, inWindow(pointOf(1, 720)));
    EXPECT_TRUE(view.mouseHandler()->hasActiveRange());
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(pointOf(1, 720)));
    ASSERT_EQ(handler->reports, QStringList{"range 03-05 10:00 03-05 12:00"});

    view.clearItems();
    view.addOccurrence(occurrences.make(utc(3, 6, 9), 3600));
    view.itemsAdded();
    QTest::mouseMove(window, inWindow(pointOf(2, 570)));
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(pointOf(2, 570)));
    QTest::mouseMove(window, inWindow(pointOf(3, 690)));
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(pointOf(3, 690)));
    EXPECT_EQ(handler->reports.value(1), "move 03-07 11:00");
}

TEST_F(ScheduleViewTest, ReadOnlyIgnoresPressesEscapeCancelsOnlyADrag)
{
    KeyParent parent;
    auto* view = new TestColumnView(&parent);
    view->setDateMapper(weekOf(monday));
    parent.resize(800, 720);
    view->resize(800, 720);
    parent.show();
    QApplication::processEvents();
    QWindow* window = parent.windowHandle();
    const auto inWindow = [&](const QPoint& p) { return view->viewport()->mapTo(&parent, p); };
    view->setReadOnly(true);
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(QPoint(300, 300)));
    EXPECT_EQ(view->mouseHandler()->state(), 0);
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(QPoint(300, 300)));
    view->setReadOnly(false);

    QKeyEvent idleEscape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view, &idleEscape);
    EXPECT_EQ(parent.keys, 1);

    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(QPoint(300, 300)));
    QTest::mouseMove(window, inWindow(QPoint(300, 400)));
    ASSERT_TRUE(view->mouseHandler()->hasActiveRange());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view, &escape);
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_FALSE(view->mouseHandler()->hasActiveRange());
    EXPECT_EQ(parent.keys, 1);
}

TEST_F(ScheduleViewTest, ColumnLayoutFollowsItsMapper)
{
    TestColumnView view;
    view.setDateMapper(weekOf(monday));
    EXPECT_EQ(view.logicalSize(), QSize(7, 1440));
    EXPECT_EQ(view.itemCache().laneCount(), 7);
    view.setDateMapper(dayOf(monday));
    EXPECT_EQ(view.logicalSize(), QSize(1, 1440));
    EXPECT_EQ(view.itemCache().laneCount(), 1);
    view.setDateMapper(weekOf(monday));
    EXPECT_EQ(view.dateTimeAt(QPoint(2, 1440)), utc(3, 7, 0));
    EXPECT_FALSE(view.dateTimeAt(QPoint(2, 1441)).isValid());
    EXPECT_EQ(view.cellAt(utc(3, 6, 10, 30), false), QPoint(2, 630));
}

TEST_F(ScheduleViewTest, GridCellOfAnEndRoundsUpToTheNextDay)
{
    TestGridView view;
    view.useMonthLayout();
    view.showPeriodOf(monday);
    ASSERT_EQ(view.firstDate(), QDate(2024, 2, 26));
    EXPECT_EQ(view.cellAt(utc(3, 5, 10), true), QPoint(2, 1));
    EXPECT_EQ(view.cellAt(utc(3, 5, 10), false), QPoint(1, 1));
    EXPECT_EQ(view.cellAt(utc(3, 5, 0), true), QPoint(1, 1));
    EXPECT_EQ(view.logicalSize(), QSize(7, 5));
    EXPECT_EQ(view.cellAtIndex(-1), QPoint(6, -1));
}

TEST_F(ScheduleViewTest, ColumnItemsPerDayWithPartKinds)
{
    const EventInstance& threeDays = occurrences.make(utc(3, 5, 22), 28 * 3600);
    const EventInstance& wholeDay = occurrences.make(utc(3, 5, 0), 24 * 3600);
    TestColumnView week;
    week.setDateMapper(weekOf(monday));
    const auto items = week.createItems(threeDays);
    EXPECT_EQ(records(items), (std::vector<ItemRecord>{{{1, 1320}, 120, Views::First},
                                                       {{2, 0}, 1440, Views::Middle},
                                                       {{3, 0}, 120, Views::Last}}));
    for (const auto& item : items)
        EXPECT_EQ(item->linkedItems.size(), 2u);
    EXPECT_EQ(records(week.createItems(wholeDay)),
              (std::vector<ItemRecord>{{{1, 0}, 1440, Views::FullSpan}}));

    TestColumnView day;
    day.setDateMapper(dayOf(QDate(2024, 3, 6)));
    EXPECT_EQ(records(day.createItems(threeDays)),
              (std::vector<ItemRecord>{{{0, 0}, 1440, Views::Middle}}));
    day.setDateMapper(dayOf(QDate(2024, 3, 7)));
    EXPECT_EQ(records(day.createItems(threeDays)),
              (std::vector<ItemRecord>{{{0, 0}, 120, Views::Last}}));
}

TEST_F(ScheduleViewTest, GridItemsPerRow)
{
    TestGridView month;
    month.useMonthLayout();
    month.showPeriodOf(monday);
    EXPECT_EQ(records(month.createItems(occurrences.make(utc(3, 5, 0), 24 * 3600))),
              (std::vector<ItemRecord>{{{1, 1}, 1, Views::Single}}));
    const auto week = month.createItems(occurrences.make(utc(3, 6, 0), 7 * 24 * 3600));
    EXPECT_EQ(records(week),
              (std::vector<ItemRecord>{{{2, 1}, 5, Views::First}, {{0, 2}, 2, Views::Last}}));
    EXPECT_EQ(week[0]->linkedItems, std::vector<Views::Item*>{week[1].get()});
}

TEST_F(ScheduleViewTest, BadOccurrencesGiveNoItems)
{
    TestColumnView week;
    week.setDateMapper(weekOf(monday));
    TestGridView month;
    month.useMonthLayout();
    month.showPeriodOf(monday);
    const EventInstance* bad[] = {&occurrences.make(QDateTime(), 3600),
                                  &occurrences.make(utc(3, 5, 10), -3600),
                                  &occurrences.make(utc(2, 1, 10), 3600)};
    for (const EventInstance* occurrence : bad) {
        EXPECT_TRUE(week.createItems(*occurrence).empty());
        EXPECT_TRUE(month.createItems(*occurrence).empty());
        week.addOccurrence(*occurrence);
    }
    week.itemsAdded();
    EXPECT_TRUE(week.itemCache().isEmpty());
}

TEST_F(ScheduleViewTest, ItemsPastTheVisibleCountOfAGridCellGiveOverflowMarkers)
{
    TestGridView month;
    month.setFrameShape(QFrame::NoFrame);
    month.useMonthLayout();
    month.showPeriodOf(monday);
    month.resize(700, 500 + month.viewTransform()->headerExtents.height());
    month.show();
    QApplication::processEvents();
    month.setItemThickness(40);
    ASSERT_EQ(month.viewTransform()->effectiveVisibleItemCount(), 2);
    for (int hour : {8, 9, 10})
        month.addOccurrence(occurrences.make(utc(3, 6, hour), 3600));
    month.addOccurrence(occurrences.make(utc(3, 8, 9), 3600));
    month.itemsAdded();
    const auto markers = month.overflowMarkers();
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].from, QPoint(2, 1));
    EXPECT_EQ(markers[0].to, QPoint(2, 1));
    EXPECT_EQ(markers[0].kind, 6);
}

// A view that shows no cells.
class EmptyView : public TestColumnView
{
public:
    QSize logicalSize() const override { return QSize(0, 1440); }
};

// A week whose days have no index.
class UnindexedWeek : public FullWeekDateMapper
{
public:
    std::optional<int> indexOf(const QDate&) const override { return std::nullopt; }
};

TEST_F(ScheduleViewTest, ProgrammingErrorsEndTheProgram)
{
    EXPECT_DEATH(TestColumnView().AbstractColumnView::setDateMapper(nullptr),
                 "Assert: 'mapper' is FALSE at line [0-9]+ in file "
                 "src/scheduling/views/abstract_column_view");
    EXPECT_DEATH(TestGridView().setDateMapper(nullptr),
                 "Assert: 'mapper' is FALSE at line [0-9]+ in file "
                 "src/scheduling/views/abstract_view");
    EXPECT_DEATH(TestColumnView().setMouseHandler(nullptr), "Assert: 'handler' is FALSE");
    EXPECT_DEATH(EmptyView().pixelsPerCell(), "Assert: '!logicalSize.isEmpty\\(\\)' is FALSE");
    const EventInstance& occurrence = occurrences.make(utc(3, 5, 10), 3600);
    EXPECT_DEATH(
        {
            TestColumnView view;
            auto mapper = std::make_unique<UnindexedWeek>();
            mapper->showDate(monday);
            view.setDateMapper(std::move(mapper));
            view.createItems(occurrence);
        },
        "Assert: 'positionInView' is FALSE at line [0-9]+ in file "
        "src/scheduling/views/abstract_column_view");
}

} // namespace
