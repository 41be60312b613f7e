#include "fake_property_lookup.h"
#include "recording_schedule_comms.h"

#include "touch/base/project_data.h"
#include "touch/models/event_details.h"
#include "touch/models/event_details_cache.h"
#include "touch/models/event_details_model.h"
#include "touch/models/event_display_data_cache.h"
#include "touch/models/event_edit_model.h"
#include "touch/models/event_instance_model.h"
#include "touch/models/schedule_view_coordinator.h"
#include "touch/models/schedule_view_item_cache.h"
#include "touch/models/schedule_view_state.h"

#include "scheduling/views/view_item_cache.h"

#include "zelkor_core/debug_print.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using Touch::TimeSinceEpoch;

namespace {

const QDate coordinatorToday(2026, 3, 10);

std::string& printedLines()
{
    static std::string lines;
    return lines;
}

struct PrintCapture
{
    PrintCapture()
    {
        printedLines().clear();
        previous = setDebugPrintWriter([](const char* text) { printedLines() += text; });
    }
    ~PrintCapture() { setDebugPrintWriter(previous); }
    DebugPrintWriter previous;
};

// Event 1 switches scene 5 (space 2), event 2 tag 30 (tag set 3); the view shows 10-17 March.
struct Coordinator
{
    Coordinator()
    {
        display.insert({1, Touch::EventDisplayRecord::sceneTarget, 5, false});
        display.insert({2, Touch::EventDisplayRecord::otherTarget, 30, true});
        coordinator.setCommsInterface(comms);
        coordinator.initialiseFilters();
    }

    void deliver(const QDateTime& start, std::int64_t seconds, std::int32_t eventId = 1)
    {
        comms->answer({{TimeSinceEpoch::fromDateTime(start), seconds, eventId}});
        comms->finish();
    }
    // (column, start minute, length, kind) of every laid-out item.
    std::vector<std::tuple<int, int, int, int>> items() const
    {
        std::vector<std::tuple<int, int, int, int>> out;
        for (const auto& item : coordinator.layoutCache().allItems())
            out.emplace_back(item->position.x(), item->position.y(), item->span, item->partKind);
        return out;
    }
    Touch::EventSeriesDetails series(std::int32_t eventId) const
    {
        Touch::EventSeriesDetails details;
        details.eventId = eventId;
        details.series.setExtent(extent(QDate(2026, 3, 1)));
        return details;
    }
    static Scheduling::Extent extent(const QDate& date)
    {
        Scheduling::Extent extent;
        extent.setStartDate(date);
        extent.setStartTime(QTime(9, 0));
        extent.setDuration(3600);
        return extent;
    }
    Touch::EventInstanceDetails instance(std::int32_t eventId, const QDate& date) const
    {
        return {eventId, extent(date), date};
    }
    void sendSeries(std::int32_t eventId)
    {
        emit comms->scheduleSignals()->eventSeriesDetailsReceived(series(eventId));
    }
    void sendInstance(std::int32_t eventId, const QDate& date)
    {
        emit comms->scheduleSignals()->eventInstanceDetailsReceived(instance(eventId, date));
    }

    std::shared_ptr<const Touch::ObjectPropertyLookup> names = fakeObjectNames();
    Touch::EventDisplayDataCache display{names};
    std::shared_ptr<RecordingScheduleComms> comms = std::make_shared<RecordingScheduleComms>();
    Touch::ScheduleViewCoordinator coordinator{&display, names.get(), nullptr,
                                               [] { return coordinatorToday; }};
    Touch::ScheduleViewState& state = *coordinator.viewState();
};

QDateTime utc(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, 1).addDays(day - 1), QTime(hour, minute), Qt::UTC);
}

struct GridCase
{
    const char* name;
    QDateTime start;
    std::int64_t seconds;
    std::vector<std::tuple<int, int, int, int>> items;
};

} // namespace

TEST(TouchScheduleViewCoordinator, FiltersAreSizedAndTheRangeRequested)
{
    Coordinator c;
    EXPECT_TRUE(c.state.isSpaceVisible(2));
    EXPECT_FALSE(c.state.isSpaceVisible(3));
    EXPECT_TRUE(c.state.isTagSetVisible(3));
    ASSERT_EQ(c.comms->sent.size(), 1);
    EXPECT_TRUE(c.comms->sent[0].startsWith("instances "));
}

TEST(TouchScheduleViewCoordinator, OccurrencesBecomeGridItems)
{
    const GridCase cases[] = {
        {"overnight", utc(10, 22), 4 * 3600, {{0, 1320, 120, 2}, {1, 0, 120, 4}}},
        {"midnight to midnight", utc(10, 0), 86400, {{0, 0, 1440, 1}}},
        {"evening to midnight", utc(10, 18), 6 * 3600, {{0, 1080, 360, 0}}},
        {"days ending at midnight",
         utc(10, 18),
         54 * 3600,
         {{0, 1080, 360, 2}, {1, 0, 1440, 3}, {2, 0, 1440, 3}}},
        {"begun before, middle day first",
         utc(9, 20),
         31 * 3600,
         {{0, 0, 1440, 3}, {1, 0, 180, 4}}},
        {"begun before, last day first", utc(9, 20), 9 * 3600, {{0, 0, 300, 4}}},
        {"the day before up to its midnight", utc(9, 18), 6 * 3600, {}},
        {"past the last column", utc(16, 12), 10 * 86400, {{6, 720, 720, 2}}},
    };
    for (const GridCase& grid : cases) {
        Coordinator c;
        c.deliver(grid.start, grid.seconds);
        EXPECT_EQ(c.items(), grid.items) << grid.name;
        std::size_t viewItems = 0;
        for (int day = 0; day < 7; ++day)
            viewItems +=
                c.coordinator.viewItemCache()->itemsForDate(coordinatorToday.addDays(day)).size();
        EXPECT_EQ(viewItems, grid.items.size()) << grid.name;
    }
}

TEST(TouchScheduleViewCoordinator, DayItemsCarryDisplayDataAndTimeTexts)
{
    Coordinator c;
    QSignalSpy changed(c.coordinator.viewItemCache(), &Touch::ScheduleViewItemCache::itemsChanged);
    c.deliver(utc(10, 22), 4 * 3600, 2);
    EXPECT_EQ(changed.count(), 1);
    const auto& first = c.coordinator.viewItemCache()->itemsForDate(coordinatorToday);
    const auto& second = c.coordinator.viewItemCache()->itemsForDate(coordinatorToday.addDays(1));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].name(), "Summer");
    EXPECT_TRUE(first[0].showRecurrence());
    EXPECT_EQ(first[0].timeRange("hh:mm"), "From 22:00");
    EXPECT_EQ(second[0].timeRange("hh:mm"), "Until 02:00");
    EXPECT_EQ(second[0].instanceStartDate(), coordinatorToday);

    // A new range drops the model's occurrences at once; the items shown until the next
    // delivery still read theirs.
    c.state.setSelectedDate(QDate(2026, 3, 11));
    EXPECT_EQ(c.coordinator.eventInstanceModel()->instanceCount(), 0u);
    EXPECT_EQ(first[0].timeRange(""), "From 22:00");
}

TEST(TouchScheduleViewCoordinator, ManyOccurrencesInADayStayInTheColumns)
{
    Coordinator c;
    Touch::EventInstanceDataContainer many;
    for (int i = 0; i < 10000; ++i)
        many.push_back({TimeSinceEpoch::fromDateTime(utc(12, 0).addSecs(i * 8)), 600 + i, 1});
    c.comms->answer(many);
    c.comms->finish();
    EXPECT_EQ(c.coordinator.viewItemCache()->itemCountForDate(QDate(2026, 3, 12)), 10000);
    for (const auto& item : c.items())
        EXPECT_LT(std::get<0>(item), 7);
}

TEST(TouchScheduleViewCoordinator, SelectionRequestsOnlyWhatIsNotCached)
{
    const QDate day(2026, 3, 12);
    {
        Coordinator c;
        c.sendSeries(1);
        c.sendInstance(1, day);
        c.comms->sent.clear();
        c.state.selectInstance(1, day);
        EXPECT_TRUE(c.comms->sent.isEmpty()) << c.comms->sent.join("; ").toStdString();
        EXPECT_TRUE(c.coordinator.eventDetailsModel()->hasValidDetails());
    }
    {
        Coordinator c;
        c.sendSeries(1);
        c.comms->sent.clear();
        c.state.selectInstance(1, day);
        EXPECT_EQ(c.comms->sent, QStringList({"instance 1 2026-03-12"}));
        c.sendInstance(1, day);
        EXPECT_TRUE(c.coordinator.eventDetailsModel()->hasValidDetails());
    }
    {
        Coordinator c;
        c.comms->sent.clear();
        c.state.selectInstance(1, day);
        EXPECT_EQ(c.comms->sent, QStringList({"details 1 2026-03-12"}));
    }
    {
        Coordinator c;
        c.sendInstance(1, day);
        c.comms->sent.clear();
        c.state.selectInstance(1, day);
        EXPECT_EQ(c.comms->sent, QStringList({"details 1 "}));
        c.sendSeries(1);
        EXPECT_TRUE(c.coordinator.eventDetailsModel()->hasValidDetails());
        c.state.clearSelection();
        EXPECT_FALSE(c.coordinator.eventDetailsModel()->hasValidDetails());
    }
}

TEST(TouchScheduleViewCoordinator, AnswersForAnotherEventShowNothing)
{
    Coordinator c;
    const QDate day(2026, 3, 12);
    c.state.selectInstance(1, day);
    c.sendSeries(2);
    c.sendInstance(2, day);
    EXPECT_FALSE(c.coordinator.eventDetailsModel()->hasValidDetails());
}

TEST(TouchScheduleViewCoordinator, DeletionsNeedASelection)
{
    Coordinator c;
    c.comms->sent.clear();
    c.coordinator.deleteSeries();
    c.coordinator.deleteInstance();
    EXPECT_TRUE(c.comms->sent.isEmpty());
    const QDate day(2026, 3, 12);
    c.sendSeries(1);
    c.sendInstance(1, day);
    c.state.selectInstance(1, day);
    c.coordinator.deleteSeries();
    c.coordinator.deleteInstance();
    EXPECT_EQ(c.comms->sent, QStringList({"delete series 1", "delete instance 1 2026-03-12"}));
}

TEST(TouchScheduleViewCoordinator, EditsWithoutDetailsAreReportedAndDropped)
{
    PrintCapture capture;
    Coordinator c;
    c.coordinator.startEditSeries();
    EXPECT_TRUE(printedLines().empty()) << "no selection: nothing to edit";
    c.state.selectInstance(1, QDate(2026, 3, 12));
    c.coordinator.startEditSeries();
    EXPECT_EQ(printedLines(), "INVALID STATE: series details missing on edit request\n");
    c.coordinator.startEditInstance();
    EXPECT_EQ(printedLines(), "INVALID STATE: series details missing on edit request\n"
                              "INVALID STATE: instance details missing on edit request\n");
    EXPECT_FALSE(c.coordinator.eventEditModel()->isEditingSeries());
    EXPECT_FALSE(c.coordinator.eventEditModel()->isEditingInstance());
    EXPECT_FALSE(c.coordinator.eventEditModel()->isNew());
}

TEST(TouchScheduleViewCoordinator, CommitSendsTheEditAndShowsTheSelectionAgain)
{
    Coordinator c;
    const QDate day(2026, 3, 12);
    c.sendSeries(1);
    c.sendInstance(1, day);
    c.state.selectInstance(1, day);
    c.coordinator.startEditSeries();
    ASSERT_TRUE(c.coordinator.eventEditModel()->isEditingSeries());
    c.coordinator.eventPropertyModel()->setStartTime(QTime(11, 0));
    Touch::SeriesChangeRecord sent;
    struct SeriesComms : RecordingScheduleComms
    {
        Touch::SeriesChangeRecord* out = nullptr;
        bool updateEventSeries(const Touch::SeriesChangeRecord& r) override
        {
            *out = r;
            return RecordingScheduleComms::updateEventSeries(r);
        }
    };
    auto comms = std::make_shared<SeriesComms>();
    comms->out = &sent;
    c.coordinator.setCommsInterface(comms);
    c.coordinator.commit();
    EXPECT_EQ(comms->sent.first(), "update series 1");
    EXPECT_EQ(sent.changeMask, 0x8u);
    EXPECT_EQ(sent.details.series.extent().getStartTime(), QTime(11, 0));
    EXPECT_FALSE(c.coordinator.eventEditModel()->isEditingSeries());
    EXPECT_TRUE(c.coordinator.eventDetailsModel()->hasValidDetails());
    // The previous channel no longer reaches the coordinator.
    c.sendSeries(2);
    EXPECT_EQ(c.coordinator.detailsCache()->seriesCount(), 1u);
}

TEST(TouchScheduleViewCoordinator, NewEventsAndEditsWithoutAChannel)
{
    Coordinator c;
    c.coordinator.startAddNewEvent();
    EXPECT_EQ(c.coordinator.eventEditModel()->startDate(), coordinatorToday);
    c.coordinator.commit();
    EXPECT_EQ(c.comms->sent.last(), "add");
    c.coordinator.setCommsInterface(nullptr);
    c.coordinator.startAddNewEvent();
    c.coordinator.commit();
    c.state.selectInstance(1, QDate(2026, 3, 12));
    c.coordinator.deleteSeries();
    EXPECT_FALSE(c.coordinator.eventEditModel()->isNew());
    EXPECT_EQ(c.comms->sent.last(), "add");
}

TEST(TouchScheduleViewCoordinator, InvalidEventReloadsTheRange)
{
    Coordinator c;
    c.deliver(utc(11, 9), 3600);
    ASSERT_EQ(c.coordinator.eventInstanceModel()->instanceCount(), 1u);
    c.comms->sent.clear();
    emit c.comms->scheduleSignals()->invalidEventRequested();
    EXPECT_EQ(c.coordinator.eventInstanceModel()->instanceCount(), 0u);
    ASSERT_EQ(c.comms->sent.size(), 1);
    EXPECT_TRUE(c.comms->sent[0].startsWith("instances "));
}

TEST(TouchScheduleViewCoordinator, ClearResetsEveryModel)
{
    Coordinator c;
    c.deliver(utc(11, 9), 3600);
    c.sendSeries(1);
    c.state.setSelectedDate(QDate(2026, 4, 1));
    c.coordinator.startAddNewEvent();
    c.coordinator.clear();
    EXPECT_EQ(c.state.selectedDate(), coordinatorToday);
    EXPECT_EQ(c.state.visibleSpaces().size(), 0u);
    EXPECT_EQ(c.coordinator.detailsCache()->seriesCount(), 0u);
    EXPECT_FALSE(c.coordinator.eventEditModel()->isNew());
    EXPECT_EQ(c.coordinator.viewItemCache()->dayCount(), 0u);
    EXPECT_TRUE(c.coordinator.layoutCache().isEmpty());
    EXPECT_FALSE(c.coordinator.eventInstanceModel()->isRangeValid());
}

TEST(TouchScheduleViewCoordinator, ThemeCallsWithForeignIdsAndDatesAreNeutral)
{
    PrintCapture capture;
    Coordinator c;
    c.comms->sent.clear();
    c.state.selectInstance(Touch::noId, QDate(2026, 3, 12));
    c.state.selectInstance(99999, QDate());
    c.coordinator.startEditInstance();
    c.coordinator.startEditSeries();
    c.coordinator.deleteInstance();
    c.coordinator.cancel();
    c.coordinator.commit();
    EXPECT_TRUE(c.comms->sent.isEmpty()) << c.comms->sent.join("; ").toStdString();
    c.comms->sent.clear();
    c.state.setSelectedDate(QDate());
    c.state.expandDateRange(Touch::ScheduleViewState::Forward);
    c.state.expandDateRange(Touch::ScheduleViewState::Backward);
    EXPECT_TRUE(c.comms->sent.isEmpty()) << "an invalid range loads nothing";
    c.deliver(utc(11, 9), 3600);
    EXPECT_EQ(c.coordinator.viewItemCache()->dayCount(), 0u);
    EXPECT_EQ(c.coordinator.viewItemCache()->itemCountForDate(QDate()), 0);
    EXPECT_EQ(c.coordinator.viewItemCache()->subdivisionsAt(QDate(), 600), 0);
    c.state.setSelectedDate(coordinatorToday);
    c.deliver(utc(11, 9), 3600);
    EXPECT_EQ(c.coordinator.viewItemCache()->itemCountForDate(QDate(2026, 3, 11)), 1);
}
