// The touch schedule page's day grid: the coordinator rebuilds a 30-day view holding 3,000
// occurrences (every tenth over several days) into the layout and the per-day items. The
// baseline computes the same columns, start minutes, lengths and kinds into a std::vector in
// a bare loop over the same occurrences. The rebuild is meant to stay within 3 times the
// baseline.
#include "touch/base/object_property_lookup.h"
#include "touch/base/project_data.h"
#include "touch/base/schedule_comms_interface.h"
#include "touch/models/event_display_data_cache.h"
#include "touch/models/event_instance_model.h"
#include "touch/models/schedule_view_coordinator.h"
#include "touch/models/schedule_view_item_cache.h"
#include "touch/models/schedule_view_state.h"

#include "scheduling/views/view_item_cache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int occurrenceCount = 3000;
constexpr int viewDays = 30;
const QDate benchFirstDay(2026, 3, 10);

class SilentComms : public Touch::ScheduleCommsInterface
{
public:
    bool requestEventInstances(Touch::TimeSinceEpoch, Touch::TimeSinceEpoch) override
    {
        return true;
    }
    bool requestEventDetails(std::int32_t, const QDate&) override { return true; }
    bool requestInstanceDetails(std::int32_t, const QDate&) override { return true; }
    bool addEvent(const Touch::NewEventRecord&) override { return true; }
    bool deleteEventSeries(std::int32_t) override { return true; }
    bool deleteEventInstance(std::int32_t, const QDate&) override { return true; }
    bool updateEventSeries(const Touch::SeriesChangeRecord&) override { return true; }
    bool updateEventInstance(const Touch::InstanceChangeRecord&) override { return true; }
};

// One space holding scene 1 and one tag set holding tag 1.
class OneOfEach : public Touch::ScenePropertyLookup,
                  public Touch::SpacePropertyLookup,
                  public Touch::TagPropertyLookup,
                  public Touch::TagSetPropertyLookup
{
public:
    Touch::SpaceId sceneSpaceId(Touch::SceneId) const override { return 0; }
    QString sceneName(Touch::SceneId) const override { return "Scene"; }
    QString spaceName(Touch::SpaceId) const override { return "Space"; }
    QColor spaceColour(Touch::SpaceId) const override { return Qt::green; }
    Touch::SpaceId highestSpaceId() const override { return 0; }
    Touch::TagSetId tagSetId(Touch::TagId) const override { return 0; }
    QString tagName(Touch::TagId) const override { return "Tag"; }
    QString tagSetName(Touch::TagSetId) const override { return "Set"; }
    QColor tagSetColour(Touch::TagSetId) const override { return Qt::blue; }
    Touch::TagSetId highestTagSetId() const override { return 0; }
};

// Spread over the 30 days in start order; every tenth lasts two and a half days.
Touch::EventInstanceDataContainer occurrences(const QDate& firstDay)
{
    Touch::EventInstanceDataContainer out;
    const std::int64_t first = QDateTime(firstDay, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    const std::int64_t step = std::int64_t(viewDays) * 86400 / occurrenceCount;
    for (int i = 0; i < occurrenceCount; ++i) {
        const std::int64_t duration = i % 10 == 0 ? 60 * 3600 : 1800 + (i % 7) * 600;
        out.push_back({Touch::TimeSinceEpoch(first + i * step), duration, 1 + i % 20});
    }
    return out;
}

struct BenchView
{
    BenchView()
    {
        for (std::uint32_t event = 1; event <= 20; ++event)
            display.insert({event,
                            event % 2 ? Touch::EventDisplayRecord::sceneTarget
                                      : Touch::EventDisplayRecord::otherTarget,
                            1, false});
        coordinator.setCommsInterface(comms);
        for (int i = 0; i < 4; ++i)
            coordinator.viewState()->expandDateRange(Touch::ScheduleViewState::Forward);
        coordinator.initialiseFilters();
        emit comms->scheduleSignals()->eventInstanceDataReceived(
            occurrences(coordinator.viewState()->viewStart()));
        emit comms->scheduleSignals()->finishedReceivingEventData();
    }

    std::shared_ptr<OneOfEach> names = std::make_shared<OneOfEach>();
    std::shared_ptr<const Touch::ObjectPropertyLookup> lookup =
        std::make_shared<Touch::ObjectPropertyLookup>(names, names, names, names);
    Touch::EventDisplayDataCache display{lookup};
    std::shared_ptr<SilentComms> comms = std::make_shared<SilentComms>();
    Touch::ScheduleViewCoordinator coordinator{&display, lookup.get(), nullptr,
                                               [] { return benchFirstDay; }};
};

void BM_CoordinatorRebuild(benchmark::State& state)
{
    BenchView view;
    Touch::EventInstanceModel& model = *view.coordinator.eventInstanceModel();
    if (model.instanceCount() != std::size_t(occurrenceCount) ||
        view.coordinator.viewState()->viewLengthInDays() != viewDays) {
        state.SkipWithError("the view did not take every occurrence");
        return;
    }
    for (auto _ : state) {
        emit model.scheduleChanged();
        benchmark::DoNotOptimize(view.coordinator.layoutCache().allItems().size());
    }
    state.counters["items"] = double(view.coordinator.layoutCache().allItems().size());
    state.SetItemsProcessed(state.iterations() * occurrenceCount);
}
BENCHMARK(BM_CoordinatorRebuild)->Unit(benchmark::kMicrosecond);

struct PlainItem
{
    int column;
    int start;
    int length;
    int kind;
};

void BM_PlainColumns(benchmark::State& state)
{
    BenchView view;
    const auto& instances = view.coordinator.eventInstanceModel()->instances();
    const QDate first = view.coordinator.viewState()->viewStart();
    const QDate end = view.coordinator.viewState()->viewEnd();
    std::vector<PlainItem> items;
    for (auto _ : state) {
        items.clear();
        for (const Scheduling::EventInstance& occurrence : instances) {
            const QDateTime startTime = occurrence.start;
            const QDateTime endTime = occurrence.getEndDateTime();
            const QDate startDate = startTime.date();
            const QDate endDate = endTime.date();
            const int extra = occurrence.getExtraDays();
            if (!(startDate < end) || endDate < first)
                continue;
            const int startMinute = Scheduling::minutesOfDay(startTime.time());
            const int endMinute = Scheduling::minutesOfDay(endTime.time());
            if (extra == 0) {
                const int stop = endMinute <= startMinute ? 1440 : endMinute;
                items.push_back({int(first.daysTo(startDate)), startMinute, stop - startMinute,
                                 startMinute == 0 && endMinute == 0 ? 1 : 0});
                continue;
            }
            const QDate last = std::min(startDate.addDays(extra), end);
            for (QDate day = std::max(startDate, first); day <= last; day = day.addDays(1)) {
                const int column = int(first.daysTo(day));
                if (column >= viewDays)
                    break;
                if (day == startDate)
                    items.push_back({column, startMinute, 1440 - startMinute, 2});
                else if (day == endDate)
                    items.push_back({column, 0, endMinute, 4});
                else
                    items.push_back({column, 0, 1440, 3});
            }
        }
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = double(items.size());
    state.SetItemsProcessed(state.iterations() * occurrenceCount);
}
BENCHMARK(BM_PlainColumns)->Unit(benchmark::kMicrosecond);

} // namespace
