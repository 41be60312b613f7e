#include "fake_property_lookup.h"
#include "recording_schedule_comms.h"

#include "touch/base/project_data.h"
#include "touch/models/event_display_data_cache.h"
#include "touch/models/event_instance_data_cache.h"
#include "touch/models/event_instance_model.h"
#include "touch/models/schedule_view_item_cache.h"
#include "touch/models/schedule_view_state.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/views/view_item_cache.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Touch::EventInstanceData;
using Touch::TimeSinceEpoch;

namespace {

// UTC midnights (python3: datetime(2026, 3, 10, tzinfo=timezone.utc).timestamp()).
constexpr std::int64_t march10 = 1773100800;
constexpr std::int64_t march18 = march10 + 8 * 86400;
constexpr std::int64_t hour = 3600;

// Event 1 switches scene 5 (space 2), event 2 tag 30 (tag set 3); event 3 has no display data.
struct Occurrences
{
    Occurrences()
    {
        raw->setCommsInterface(comms);
        display.insert({1, Touch::EventDisplayRecord::sceneTarget, 5, false});
        display.insert({2, Touch::EventDisplayRecord::otherTarget, 30, true});
        state->setSpaceFilterSize(2);
        state->showAllSpaces();
        state->setTagSetFilterSize(3);
        state->showAllTagSets();
        model.setDateRange(state->viewStart(), state->viewEnd());
    }

    void deliver(const Touch::EventInstanceDataContainer& records)
    {
        comms->answer(records);
        comms->finish();
    }
    std::vector<std::int32_t> shownEvents() const
    {
        std::vector<std::int32_t> ids;
        for (const auto& instance : model.instances())
            ids.push_back(instance.eventId);
        return ids;
    }

    std::shared_ptr<RecordingScheduleComms> comms = std::make_shared<RecordingScheduleComms>();
    std::shared_ptr<Touch::EventInstanceDataCache> raw =
        std::make_shared<Touch::EventInstanceDataCache>();
    std::shared_ptr<Touch::ScheduleViewState> state =
        std::make_shared<Touch::ScheduleViewState>(nullptr, [] { return QDate(2026, 3, 10); });
    Touch::EventDisplayDataCache display{fakeObjectNames()};
    Touch::EventInstanceModel model{raw, state, &display};
    QSignalSpy changes{&model, &Scheduling::AbstractModel::scheduleChanged};
};

EventInstanceData record(std::int64_t start, std::int64_t duration, std::int32_t eventId)
{
    return {TimeSinceEpoch(start), duration, eventId};
}

} // namespace

TEST(TouchEventInstanceModel, RequestsTheUtcMidnightsOfTheRange)
{
    Occurrences o;
    // Whatever the machine's zone: the station reads the seconds as UTC.
    ASSERT_EQ(o.comms->sent.size(), 1);
    EXPECT_EQ(o.comms->sent.last(), QString("instances %1 %2").arg(march10).arg(march18));
    o.deliver({record(march10 + 2 * hour, hour, 1)});
    ASSERT_EQ(o.model.instanceCount(), 1u);
    EXPECT_EQ(o.model.instances().begin()->start,
              QDateTime(QDate(2026, 3, 10), QTime(2, 0), Qt::UTC));
}

TEST(TouchEventInstanceModel, KeepsValidVisibleOccurrencesOverlappingTheRange)
{
    Occurrences o;
    o.deliver({record(march10 + hour, 0, 1), record(march10 + 2 * hour, hour, -1),
               record(march10 - 2 * hour, 3 * hour, 1), record(march10 - hour, hour, 2),
               record(march10 + 3 * hour, hour, 3), record(march10 + 4 * hour, hour, 2)});
    EXPECT_EQ(o.shownEvents(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(o.changes.count(), 1);
}

TEST(TouchEventInstanceModel, DataBeforeTheRangeEmitsNothing)
{
    Occurrences o;
    emit o.raw->instanceDataReady(TimeSinceEpoch(march10 - 86400), TimeSinceEpoch(march10));
    EXPECT_EQ(o.changes.count(), 0);
}

TEST(TouchEventInstanceModel, HiddenSpaceHidesItsSceneEventsUntilShownAgain)
{
    Occurrences o;
    const Touch::EventInstanceDataContainer day = {record(march10 + hour, hour, 1),
                                                   record(march10 + 2 * hour, hour, 2)};
    o.deliver(day);
    o.state->setEventsForSpaceVisible(2, false);
    EXPECT_EQ(o.model.instanceCount(), 0u) << "a filter change drops the held occurrences";
    o.deliver(day);
    EXPECT_EQ(o.shownEvents(), (std::vector<std::int32_t>{2}));
    o.state->setEventsForSpaceVisible(2, true);
    EXPECT_EQ(o.comms->sent.size(), 3);
    o.deliver(day);
    EXPECT_EQ(o.shownEvents(), (std::vector<std::int32_t>{1, 2}));
}

TEST(TouchEventInstanceModel, TwoDeliveriesOfOneWindowAddEachOnce)
{
    Occurrences o;
    const Touch::EventInstanceDataContainer day = {record(march10 + hour, hour, 1)};
    o.deliver(day);
    o.raw->requestInstances(TimeSinceEpoch(march10), TimeSinceEpoch(march18));
    o.deliver(day);
    EXPECT_EQ(o.model.instanceCount(), 1u);
    EXPECT_EQ(o.changes.count(), 2);
}

TEST(TouchEventInstanceModel, WithoutDisplayDataNothingIsShown)
{
    auto raw = std::make_shared<Touch::EventInstanceDataCache>();
    auto comms = std::make_shared<RecordingScheduleComms>();
    raw->setCommsInterface(comms);
    auto state = std::make_shared<Touch::ScheduleViewState>();
    Touch::EventInstanceModel model(raw, state, nullptr);
    state->setSelectedDate(QDate(2026, 3, 10));
    comms->answer({record(march10 + hour, hour, 1)});
    comms->finish();
    EXPECT_EQ(model.instanceCount(), 0u);
    EXPECT_FALSE(model.isEventVisible(1));
}

namespace {

struct ItemCacheFixture
{
    Touch::ScheduleViewItem item(int eventId)
    {
        return Touch::ScheduleViewItem(nullptr, {QString::number(eventId), Qt::red, false});
    }

    std::shared_ptr<Scheduling::Views::ItemCache> layout =
        std::make_shared<Scheduling::Views::ItemCache>();
    Touch::ScheduleViewItemCache cache{layout};
};

} // namespace

TEST(TouchScheduleViewItemCache, OneListPerDayOfTheRange)
{
    ItemCacheFixture f;
    const QDate may1(2026, 5, 1);
    f.cache.addItem(f.item(1), may1);
    EXPECT_EQ(f.cache.itemCountForDate(may1), 0) << "no range yet";
    f.cache.setRange(may1, QDate(2026, 5, 8));
    EXPECT_EQ(f.cache.dayCount(), 7u);
    f.cache.addItem(f.item(2), QDate(2026, 5, 8));
    f.cache.addItem(f.item(3), QDate(2026, 4, 30));
    for (int day = 0; day < 7; ++day)
        f.cache.addItem(f.item(10 + day), may1.addDays(day));
    f.cache.addItem(f.item(20), may1);
    EXPECT_EQ(f.cache.itemCountForDate(QDate(2026, 5, 8)), 0);
    EXPECT_TRUE(f.cache.itemsForDate(QDate(2026, 4, 30)).empty());
    ASSERT_EQ(f.cache.itemCountForDate(may1), 2);
    EXPECT_EQ(f.cache.itemsForDate(may1)[1].name(), "20");

    f.cache.setRange(may1, QDate(2026, 5, 4));
    EXPECT_EQ(f.cache.dayCount(), 3u);
    EXPECT_EQ(f.cache.itemCountForDate(may1), 2);
    EXPECT_EQ(f.cache.itemsForDate(QDate(2026, 5, 3))[0].name(), "12");
    EXPECT_EQ(f.cache.itemCountForDate(QDate(2026, 5, 4)), 0);

    f.cache.clear();
    f.cache.addItem(f.item(4), may1);
    EXPECT_EQ(f.cache.itemCountForDate(may1), 0);
    EXPECT_FALSE(f.cache.dayIndex(may1));
}

TEST(TouchScheduleViewItemCache, SubdivisionsComeFromTheLayout)
{
    ItemCacheFixture f;
    const QDate may1(2026, 5, 1);
    f.layout->reset({QSize(3, 1440), 2, 3});
    const Scheduling::EventInstance a(QDateTime(may1.addDays(1), QTime(9, 0), Qt::UTC), 3600, 1,
                                      QDate());
    const Scheduling::EventInstance b(QDateTime(may1.addDays(1), QTime(9, 30), Qt::UTC), 3600, 2,
                                      QDate());
    f.layout->addItem(std::make_unique<Scheduling::Views::Item>(QPoint(1, 540), 60, &a));
    f.layout->addItem(std::make_unique<Scheduling::Views::Item>(QPoint(1, 570), 60, &b));
    f.cache.setRange(may1, may1.addDays(3));
    EXPECT_EQ(f.cache.subdivisionsAt(may1.addDays(1), 580), 2);
    EXPECT_EQ(f.cache.subdivisionsAt(may1, 580), 0);
    EXPECT_EQ(f.cache.subdivisionsAt(may1.addDays(7), 580), 0);
    EXPECT_EQ(f.cache.subdivisionsAt(QDate(), 580), 0);
    QSignalSpy changed(&f.cache, &Touch::ScheduleViewItemCache::itemsChanged);
    f.cache.notifyItemsChanged();
    EXPECT_EQ(changed.count(), 1);
}

TEST(TouchScheduleModelsDeathTest, LayoutRawDataAndViewStateAreRequired)
{
    auto raw = std::make_shared<Touch::EventInstanceDataCache>();
    auto state = std::make_shared<Touch::ScheduleViewState>();
    EXPECT_DEATH(Touch::ScheduleViewItemCache(nullptr),
                 "Assert: 'itemsLayout' is FALSE.*touch/models/schedule_view_item_cache");
    EXPECT_DEATH(Touch::EventInstanceModel(nullptr, state, nullptr),
                 "Assert: 'rawData' is FALSE.*touch/models/event_instance_model");
    EXPECT_DEATH(Touch::EventInstanceModel(raw, nullptr, nullptr),
                 "Assert: 'viewState' is FALSE.*touch/models/event_instance_model");
}
