// A year of occurrences for the touch schedule page: 200 daily events (73,000 records) arrive
// in batches of 1,000 through the schedule channel's signals into the occurrence cache, then
// each day's occurrences are read with instancesBetween. The baseline inserts the same records
// into a std::set and reads each day with equal_range. The cache is meant to stay within 1.5
// times the baseline.
#include "touch/base/schedule_comms_interface.h"
#include "touch/models/event_instance_data_cache.h"

#include <benchmark/benchmark.h>

#include <set>

namespace {

constexpr int eventCount = 200;
constexpr int dayCount = 365;
constexpr std::size_t batchSize = 1000;
constexpr std::int64_t daySeconds = 86400;

class AnsweringComms : public Touch::ScheduleCommsInterface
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

// In start order, as the controller computes them: each event at its own minute of the day.
std::vector<Touch::EventInstanceDataContainer> yearInBatches()
{
    std::vector<Touch::EventInstanceDataContainer> batches(1);
    for (int day = 0; day < dayCount; ++day) {
        for (int event = 0; event < eventCount; ++event) {
            if (batches.back().size() == batchSize)
                batches.emplace_back();
            const std::int64_t start = day * daySeconds + event * 7 * 60;
            batches.back().push_back({Touch::TimeSinceEpoch(start), 1800, event});
        }
    }
    return batches;
}

void BM_OccurrenceCacheYear(benchmark::State& state)
{
    const auto batches = yearInBatches();
    auto comms = std::make_shared<AnsweringComms>();
    for (auto _ : state) {
        Touch::EventInstanceDataCache cache;
        cache.setCommsInterface(comms);
        cache.requestInstances(Touch::TimeSinceEpoch(0),
                               Touch::TimeSinceEpoch(dayCount * daySeconds));
        for (const auto& batch : batches)
            emit comms->scheduleSignals()->eventInstanceDataReceived(batch);
        emit comms->scheduleSignals()->finishedReceivingEventData();
        std::int64_t seen = 0;
        for (int day = 0; day < dayCount; ++day) {
            const auto range =
                cache.instancesBetween(Touch::TimeSinceEpoch(day * daySeconds),
                                       Touch::TimeSinceEpoch((day + 1) * daySeconds - 1));
            for (auto it = range.first; it != range.second; ++it)
                seen += it->duration;
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * eventCount * dayCount);
}
BENCHMARK(BM_OccurrenceCacheYear)->Unit(benchmark::kMillisecond);

struct Day
{
    std::int64_t day;
};

struct PlainOrder
{
    using is_transparent = void;
    bool operator()(const Touch::EventInstanceData& a, const Touch::EventInstanceData& b) const
    {
        return a.start != b.start ? a.start < b.start : a.eventId < b.eventId;
    }
    bool operator()(const Touch::EventInstanceData& a, Day b) const
    {
        return a.start.count() / daySeconds < b.day;
    }
    bool operator()(Day a, const Touch::EventInstanceData& b) const
    {
        return a.day < b.start.count() / daySeconds;
    }
};

void BM_PlainSetYear(benchmark::State& state)
{
    const auto batches = yearInBatches();
    for (auto _ : state) {
        std::set<Touch::EventInstanceData, PlainOrder> occurrences;
        for (const auto& batch : batches)
            for (const auto& instance : batch)
                occurrences.insert(instance);
        std::int64_t seen = 0;
        for (int day = 0; day < dayCount; ++day) {
            const auto range = occurrences.equal_range(Day{day});
            for (auto it = range.first; it != range.second; ++it)
                seen += it->duration;
        }
        benchmark::DoNotOptimize(seen);
    }
    state.SetItemsProcessed(state.iterations() * eventCount * dayCount);
}
BENCHMARK(BM_PlainSetYear)->Unit(benchmark::kMillisecond);

} // namespace
