// The rebuild of the usage records at project activation, over a project at capacity: 2,000
// fixtures with 2,000 instances, 500 timelines with elements, 800 tags in 40 tag sets, 30
// spaces and 100 groups, reported per object; and the first edit after the activation of the
// largest records (one deep clone each).
#include "appengine/usage_tracker.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/layout.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el_type.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <benchmark/benchmark.h>

#include <climits>

namespace {

constexpr std::uint32_t capacityFixtures = 2000;
constexpr std::uint32_t capacityTimelines = 500;
constexpr std::uint32_t elementsPerTimeline = 16;
constexpr std::uint32_t capacityTagSets = 40;
constexpr std::uint32_t tagsPerSet = 20;
constexpr std::uint32_t benchSpaces = 30;
constexpr std::uint32_t benchGroups = 100;

template <class T> void addBenchObject(Archive::ObjectPtr<T> object, Archive::ObjectId id)
{
    Archive::addObject(getArrayIdForType<T>(), id, object);
}

Timeline timelineWithElements(std::uint32_t number)
{
    Timeline timeline;
    timeline.setUserObjectId(UserObjectId(number, QString()));
    timeline.setLength(Timeline::maximumTime);
    TimelineBuilder::Operations ops;
    for (std::uint32_t i = 0; i < elementsPerTimeline; ++i) {
        TimelineEl el;
        el.setType(ColourPresetType);
        el.linkedRows.insert(FixOrGroupKey::group(3 + i % 8));
        timeline.addElement(el, std::int32_t(i / 8) * 1000, std::int32_t(i / 8) * 1000 + 900, 0, 0,
                            Timeline::noElement, 0xFFFFFFFF, ops);
    }
    return timeline;
}

// A committed project at capacity in a database of its own, the default one while it lives.
class CapacityProject
{
public:
    CapacityProject()
        : m_id(Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data()))
    {
        Archive::Database::setDefaultId(m_id);
        Archive::EditTransaction transaction(m_id);
        addPlacement();
        addFixtures();
        addProgramming();
        addTags();
        transaction.commit();
    }
    ~CapacityProject()
    {
        Archive::Database::destroy(m_id);
        Archive::Database::setDefaultId(-1);
    }
    int id() const { return m_id; }
    std::uint32_t objectCount() const { return m_objects; }

    void activate() const
    {
        Archive::EditTransaction transaction(m_id);
        UsageTracker::activateProject();
        transaction.commit();
    }

private:
    void addPlacement()
    {
        for (std::uint32_t space = 0; space < benchSpaces; ++space) {
            auto object = Archive::ObjectPtr<Space>::create();
            object->setUserId(UserObjectId(space + 1, QString()));
            object->setLocation(
                SpaceLocation(space == 0 ? Archive::INVALID_OBJECT : space - 1, QPointF()));
            addBenchObject(object, space);
        }
        auto layout = Archive::ObjectPtr<Layout>::create();
        layout->setUserId(UserObjectId(1, QString()));
        layout->setSpaceId(0);
        addBenchObject(layout, 0);
        m_objects += benchSpaces + 1;
    }

    void addFixtures()
    {
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        model->spec().key = FixtureModelKey::fromValue(0x00010001);
        addBenchObject(model, 0);
        for (std::uint32_t id = 0; id < capacityFixtures; ++id) {
            auto fixture = Archive::ObjectPtr<Fixture>::create();
            fixture->setUserId(UserObjectId(id + 1, QString()));
            fixture->setModel(0);
            fixture->addRdmUid(0x10000 + id);
            addBenchObject(fixture, id);
            auto instance = Archive::ObjectPtr<FixtureInstance>::create();
            instance->setFixtureId(id);
            instance->setLocation(SpaceLocation(id % benchSpaces, QPointF()));
            addBenchObject(instance, id);
        }
        for (std::uint32_t id = 3; id < 3 + benchGroups; ++id) {
            auto group = Archive::ObjectPtr<Group>::create();
            group->setUserId(UserObjectId(id, QString()));
            group->insertMember(FixOrGroupKey::fixture(id), -1);
            if (id > 3)
                group->insertMember(FixOrGroupKey::group(id - 1), -1);
            addBenchObject(group, id);
        }
        m_objects += 1 + 2 * capacityFixtures + benchGroups;
    }

    void addProgramming()
    {
        const Timeline prototype = timelineWithElements(0);
        for (std::uint32_t id = 0; id < capacityTimelines; ++id) {
            auto timeline = Archive::ObjectPtr<Timeline>::create(prototype);
            timeline->setUserObjectId(UserObjectId(id + 1, QString()));
            addBenchObject(timeline, id);
        }
        m_objects += capacityTimelines * (1 + elementsPerTimeline);
    }

    void addTags()
    {
        std::uint32_t tagId = 0;
        for (std::uint32_t setId = 0; setId < capacityTagSets; ++setId) {
            std::vector<std::uint32_t> tags;
            for (std::uint32_t n = 0; n < tagsPerSet; ++n, ++tagId) {
                auto tag = Archive::ObjectPtr<Tag>::create();
                tag->setUserObjectId(UserObjectId(n + 1, QString()));
                addBenchObject(tag, tagId);
                tags.push_back(tagId);
            }
            auto tagSet = Archive::ObjectPtr<TagSet>::create();
            tagSet->setUserObjectId(UserObjectId(setId + 1, QString()));
            tagSet->setTagIds(tags);
            addBenchObject(tagSet, setId);
        }
        m_objects += capacityTagSets * (1 + tagsPerSet);
    }

    int m_id;
    std::uint32_t m_objects = 0;
};

// One activation per iteration, rolled back; the counter is the time per project object
// (timeline elements counted as objects).
void BM_ActivateProjectAtCapacity(benchmark::State& state)
{
    const CapacityProject project;
    for (auto _ : state) {
        Archive::EditTransaction transaction(project.id());
        UsageTracker::activateProject();
        state.PauseTiming();
        transaction.abort();
        state.ResumeTiming();
    }
    state.counters["per_object"] = benchmark::Counter(
        double(project.objectCount()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * project.objectCount());
}
BENCHMARK(BM_ActivateProjectAtCapacity)->Unit(benchmark::kMillisecond);

// The first edit of one record after the activation committed: the database clones it whole.
template <class T> void BM_FirstEditAfterActivation(benchmark::State& state)
{
    const CapacityProject project;
    project.activate();
    for (auto _ : state) {
        Archive::EditTransaction transaction(project.id());
        benchmark::DoNotOptimize(editUsageRecord<T>(T::recordId).get());
        state.PauseTiming();
        transaction.abort();
        state.ResumeTiming();
    }
}
BENCHMARK_TEMPLATE(BM_FirstEditAfterActivation, TimelineUsage);
BENCHMARK_TEMPLATE(BM_FirstEditAfterActivation, SpaceUsage);
BENCHMARK_TEMPLATE(BM_FirstEditAfterActivation, TagUsage);
BENCHMARK_TEMPLATE(BM_FirstEditAfterActivation, FixtureInstanceUsage);
BENCHMARK_TEMPLATE(BM_FirstEditAfterActivation, FixtureUsage);
BENCHMARK_TEMPLATE(BM_FirstEditAfterActivation, GroupUsage);

} // namespace
