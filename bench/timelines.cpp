// Timelines as a project activation and a project load meet them: the activation check over
// the 500 timelines of a project, and elements entering the slot vector in stream order, each
// linked from the end of the list.
#include "model/programming/timeline.h"
#include "model/programming/timeline_el_type.h"

#include "archive/array_definition.h"
#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int benchTimelineCount = 500;
constexpr quint16 benchArchiveVersion = 738;

// The timeline as a project file holds it: without its time index.
Timeline stored(const Timeline& timeline)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(benchArchiveVersion, &buffer);
        timeline.streamOut(out);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(&buffer);
    in.version = benchArchiveVersion;
    Timeline loaded;
    loaded.streamIn(in);
    return loaded;
}

// Elements on alternating groups, end to end, without overlaps.
Timeline benchTimeline(int elements)
{
    Timeline timeline;
    timeline.setLength(Timeline::maximumTime);
    TimelineBuilder::Operations ops;
    for (int i = 0; i < elements; ++i) {
        TimelineEl el;
        el.setType(ColourPresetType);
        el.linkedRows.insert(FixOrGroupKey::group(std::uint32_t(i % 8)));
        timeline.addElement(el, (i / 8) * 1000, (i / 8) * 1000 + 900, 0, 0, Timeline::noElement,
                            0xFFFFFFFF, ops);
    }
    return stored(timeline);
}

void checkTimelinesOfAProject(benchmark::State& state)
{
    static const Archive::ArrayDefinition definitions[] = {
        {7, 0x3FFFFFFF, QStringLiteral("media_clip"), 4096},
        {9, 0x3FFFFFFF, QStringLiteral("frame_array"), 4096},
        {14, 0x3FFFFFFF, QStringLiteral("timeline"), benchTimelineCount},
        {15, 0x3FFFFFFF, QStringLiteral("cuelist"), benchTimelineCount},
        {-1, 0, QString(), 0}};
    const Timeline prototype = benchTimeline(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("timeline bench");
        const int dbId = Archive::Database::create(settings, definitions, -1);
        {
            Archive::EditTransaction transaction(dbId);
            for (Archive::ObjectId id = 0; id < benchTimelineCount; ++id) {
                Archive::ObjectId slot = id;
                Archive::addObject(14, slot, Archive::ObjectPtr<Timeline>::create(prototype), dbId);
            }
            transaction.commit();
        }
        state.ResumeTiming();
        {
            Archive::EditTransaction transaction(dbId);
            TimelineBuilder::OperationsMap changes;
            TimelineRepairs repairs;
            checkTimelines(dbId, changes, repairs);
            benchmark::DoNotOptimize(changes.size());
            transaction.commit();
        }
        state.PauseTiming();
        Archive::Database::destroy(dbId);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * benchTimelineCount);
}

// Elements ordered by id: every insert links after the current last element.
class BenchSlotElement : public sortvector_el
{
public:
    bool less(const sortvector_el& other) const override { return getId() < other.getId(); }
    BenchSlotElement* clone() const override { return new BenchSlotElement(*this); }
};

void loadElementsInStreamOrder(benchmark::State& state)
{
    for (auto _ : state) {
        sortvector<BenchSlotElement> elements(Timeline::elementSlotStep, Timeline::elementCapacity);
        for (std::uint32_t i = 0; i < Timeline::elementCapacity; ++i) {
            auto element = std::make_unique<BenchSlotElement>();
            elements.insert(element, sortvector<BenchSlotElement>::npos);
        }
        benchmark::DoNotOptimize(elements.count());
    }
    state.SetItemsProcessed(state.iterations() * Timeline::elementCapacity);
}

} // namespace

BENCHMARK(checkTimelinesOfAProject)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(loadElementsInStreamOrder)->Unit(benchmark::kMillisecond);
