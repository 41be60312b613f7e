// Schedule item cache: a seven-day column cache filled with a week of occurrences of 800 tags
// (one each, at times spread over the week), then asked for the items at every minute of one
// day, against pushing the same cell rectangles into a vector and sorting them. Goal: the cache
// takes at most five times as long as the sort.
#include "scheduling/event/event_instance.h"
#include "scheduling/views/view_item_cache.h"

#include <QRect>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct WeekOfOccurrences
{
    WeekOfOccurrences()
    {
        unsigned seed = 2024;
        const auto next = [&seed](unsigned range) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % range;
        };
        occurrences.reserve(800);
        for (int tag = 0; tag < 800; ++tag) {
            const int dayOfWeek = int(next(7));
            const int begin = int(next(1380));
            const int length = 15 + int(next(std::min(180u, unsigned(1440 - begin - 15))));
            const QDateTime start(QDate(2024, 3, 4).addDays(dayOfWeek),
                                  QTime(0, 0).addSecs(begin * 60), Qt::UTC);
            occurrences.emplace_back(start, length * 60, tag, start.date());
            generatedCells.emplace_back(dayOfWeek, begin, 1, length);
        }
        // A view fills its cache in its model's order, which is the occurrences' order.
        std::sort(occurrences.begin(), occurrences.end());
        for (const Scheduling::EventInstance& occurrence : occurrences) {
            const QDate first(2024, 3, 4);
            const int minute = occurrence.start.time().msecsSinceStartOfDay() / 60000;
            cells.emplace_back(int(first.daysTo(occurrence.start.date())), minute, 1,
                               int(occurrence.duration / 60));
        }
    }

    std::vector<Scheduling::EventInstance> occurrences;
    // In the model's order, as the cache gets them.
    std::vector<QRect> cells;
    // In the order they were made, as the sort gets them.
    std::vector<QRect> generatedCells;
};

const WeekOfOccurrences& week()
{
    static const WeekOfOccurrences data;
    return data;
}

void BM_ScheduleItemCache(benchmark::State& state)
{
    using namespace Scheduling::Views;
    const WeekOfOccurrences& data = week();
    ItemCache cache;
    for (auto _ : state) {
        // The items are the view's to make; the cache's part is the filing and the queries.
        state.PauseTiming();
        cache.reset(ViewLayout{QSize(7, 1440), 2, 7});
        std::vector<std::unique_ptr<Item>> items;
        items.reserve(data.cells.size());
        for (std::size_t i = 0; i < data.cells.size(); ++i)
            items.push_back(std::make_unique<Item>(data.cells[i].topLeft(), data.cells[i].height(),
                                                   &data.occurrences[i]));
        state.ResumeTiming();
        cache.addItems(std::move(items));
        // Asked as a view asks, into one vector kept from query to query.
        std::size_t found = 0;
        std::vector<Item*> atMinute;
        for (int minute = 0; minute < 1440; ++minute) {
            cache.itemsAt(QPoint(3, minute), atMinute);
            found += atMinute.size();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_ScheduleItemCache)->Unit(benchmark::kMicrosecond);

// The yardstick: the same rectangles pushed into a vector and sorted by lane and start.
void BM_ScheduleItemSortBaseline(benchmark::State& state)
{
    const WeekOfOccurrences& data = week();
    for (auto _ : state) {
        std::vector<QRect> rects;
        for (const QRect& cell : data.generatedCells)
            rects.push_back(cell);
        std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
            return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y();
        });
        benchmark::DoNotOptimize(rects.data());
    }
}
BENCHMARK(BM_ScheduleItemSortBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
