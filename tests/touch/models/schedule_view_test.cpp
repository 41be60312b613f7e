#include "touch/models/schedule_view_item.h"
#include "touch/models/schedule_view_state.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/views/view_item_cache.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Touch::ScheduleViewState;

namespace {

const QDate viewToday(2026, 3, 10);

struct ViewState
{
    ViewState() : state(nullptr, [] { return viewToday; }) {}

    ScheduleViewState state;
    QSignalSpy ranges{&state, &ScheduleViewState::viewDateRangeChanged};
    QSignalSpy filters{&state, &ScheduleViewState::eventFiltersChanged};
    QSignalSpy selections{&state, &ScheduleViewState::instanceSelectionChanged};
};

} // namespace

TEST(TouchScheduleViewState, StartsOnTodayWithAWeekAndNothingSelected)
{
    ViewState v;
    EXPECT_EQ(v.state.selectedDate(), viewToday);
    EXPECT_EQ(v.state.viewStart(), viewToday);
    EXPECT_EQ(v.state.viewEnd(), QDate(2026, 3, 17));
    EXPECT_FALSE(v.state.hasSelection());
    EXPECT_EQ(v.state.selectedEventId(), Touch::noId);
    EXPECT_EQ(v.state.visibleSpaces().size(), 0u);
    EXPECT_EQ(v.state.visibleTagSets().size(), 0u);
}

TEST(TouchScheduleViewState, SelectingADateAnnouncesItBeforeTheRange)
{
    ViewState v;
    QStringList order;
    QObject::connect(&v.state, &ScheduleViewState::selectedDateChanged, [&] { order << "date"; });
    QObject::connect(&v.state, &ScheduleViewState::viewDateRangeChanged, [&] { order << "range"; });
    v.state.setSelectedDate(viewToday);
    EXPECT_TRUE(order.isEmpty());
    v.state.setSelectedDate(QDate(2026, 4, 2));
    EXPECT_EQ(order, QStringList({"date", "range"}));
    EXPECT_EQ(v.ranges.last().at(0).toDate(), QDate(2026, 4, 2));
    EXPECT_EQ(v.ranges.last().at(1).toDate(), QDate(2026, 4, 9));
}

TEST(TouchScheduleViewState, ExpansionGrowsToThirtyDaysThenSlides)
{
    ViewState v;
    for (int expected : {14, 21, 28, 30}) {
        v.state.expandDateRange(ScheduleViewState::Forward);
        EXPECT_EQ(v.state.viewLengthInDays(), expected);
    }
    EXPECT_EQ(v.state.viewStart(), viewToday.addDays(5));
    EXPECT_EQ(v.state.viewEnd(), viewToday.addDays(35));
    EXPECT_EQ(v.ranges.count(), 4);
    // At the maximum the window slides by a step and says so, but never grows.
    v.state.expandDateRange(ScheduleViewState::Forward);
    EXPECT_EQ(v.state.viewLengthInDays(), 30);
    EXPECT_EQ(v.state.viewStart(), viewToday.addDays(12));
    EXPECT_EQ(v.ranges.count(), 5);
    v.state.expandDateRange(ScheduleViewState::Backward);
    EXPECT_EQ(v.state.viewLengthInDays(), 30);
    EXPECT_EQ(v.state.viewStart(), viewToday.addDays(5));
    v.state.expandDateRange(7);
    EXPECT_EQ(v.ranges.count(), 6);
}

TEST(TouchScheduleViewState, SelectionIsAnnouncedOncePerChange)
{
    ViewState v;
    v.state.selectInstance(5, QDate(2026, 4, 1));
    v.state.selectInstance(5, QDate(2026, 4, 1));
    EXPECT_EQ(v.selections.count(), 1);
    EXPECT_TRUE(v.state.hasSelection());
    v.state.clearSelection();
    v.state.clearSelection();
    ASSERT_EQ(v.selections.count(), 2);
    EXPECT_EQ(v.selections.last().at(0).value<Touch::EventId>(), Touch::noId);
    EXPECT_FALSE(v.selections.last().at(1).toDate().isValid());
    v.state.selectInstance(5, QDate());
    EXPECT_FALSE(v.state.hasSelection());
}

TEST(TouchScheduleViewState, FiltersAreSizedShownAndIgnoreForeignIds)
{
    ViewState v;
    v.state.setSpaceFilterSize(9);
    v.state.showAllSpaces();
    EXPECT_EQ(v.filters.count(), 1);
    for (Touch::SpaceId id = 0; id <= 9; ++id)
        EXPECT_TRUE(v.state.isSpaceVisible(id)) << id;
    EXPECT_FALSE(v.state.isSpaceVisible(10));
    v.state.showAllSpaces();
    v.state.setEventsForSpaceVisible(3, true);
    v.state.setSpaceFilterSize(Touch::noId);
    EXPECT_EQ(v.state.visibleSpaces().size(), 10u);
    EXPECT_EQ(v.filters.count(), 1);
    // Ids from a theme that the project does not hold change nothing.
    v.state.setEventsForSpaceVisible(10, true);
    v.state.setEventsForSpaceVisible(Touch::noId, false);
    v.state.setEventsForTagSetVisible(0, true);
    EXPECT_EQ(v.filters.count(), 1);
    v.state.setEventsForSpaceVisible(3, false);
    EXPECT_EQ(v.filters.count(), 2);
    EXPECT_FALSE(v.state.isSpaceVisible(3));
    v.state.hideAllSpaces();
    v.state.hideAllSpaces();
    EXPECT_EQ(v.filters.count(), 3);
    v.state.showAllTagSets();
    EXPECT_EQ(v.filters.count(), 3) << "an empty set stays silent";
}

namespace {

struct TimeCase
{
    int kind;
    QTime start;
    int minutes;
    const char* format;
    const char* text;
};

} // namespace

TEST(TouchScheduleViewItem, TimeTexts)
{
    const TimeCase cases[] = {
        {0, QTime(9, 5), 30, "", "9:05 - 9:35"},
        {0, QTime(18, 0), 240, "", "18:00 - 22:00"},
        {0, QTime(18, 0), 360, "", "18:00 - 0:00"},
        {2, QTime(22, 0), 240, "hh:mm", "From 22:00"},
        {4, QTime(22, 0), 240, "hh:mm", "Until 02:00"},
        {1, QTime(0, 0), 1440, "hh:mm", "All day"},
        {3, QTime(22, 0), 3000, "", "All day"},
    };
    for (const TimeCase& c : cases) {
        const Scheduling::EventInstance occurrence(QDateTime(QDate(2026, 3, 10), c.start, Qt::UTC),
                                                   c.minutes * 60, 4, QDate());
        Scheduling::Views::Item item(QPoint(0, 0), 10, &occurrence);
        item.partKind = c.kind;
        const Touch::ScheduleViewItem viewItem(&item, {"Dawn", Qt::red, true});
        EXPECT_EQ(viewItem.timeRange(c.format), QString(c.text)) << c.kind << " " << c.text;
    }
    const Scheduling::EventInstance occurrence(QDateTime(QDate(2026, 3, 10), QTime(1, 0), Qt::UTC),
                                               60, 4, QDate());
    Scheduling::Views::Item item(QPoint(2, 60), 30, &occurrence);
    item.partKind = 5;
    item.eventId = 4;
    item.stackIndex = 1;
    const Touch::ScheduleViewItem viewItem(&item, {"Dawn", Qt::red, true});
    EXPECT_TRUE(viewItem.timeRange("").isNull());
    EXPECT_EQ(viewItem.name(), "Dawn");
    EXPECT_EQ(viewItem.colour(), QColor(Qt::red));
    EXPECT_TRUE(viewItem.showRecurrence());
    EXPECT_EQ(viewItem.eventId(), 4);
    EXPECT_EQ(viewItem.startPoint(), 60);
    EXPECT_EQ(viewItem.endPoint(), 90);
    EXPECT_EQ(viewItem.overlapPosition(), 1);
    EXPECT_EQ(viewItem.instanceStartDate(), QDate(2026, 3, 10));
}
