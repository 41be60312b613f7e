// A touch station's project data built from a project at the database's capacities (30 spaces,
// 500 scenes, 40 tag sets holding 800 tags, 1,000 events), beside a bare walk of the same arrays;
// the build is meant to stay within five times the walk.
#include "touch/appengine/station_project_data.h"

#include "model/group.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/touch_station.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "scheduling/scheduling_event.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <benchmark/benchmark.h>

#include <climits>

namespace {

constexpr std::uint32_t spaceCount = 30;
constexpr std::uint32_t sceneCount = 500;
constexpr std::uint32_t tagSetCount = 40;
constexpr std::uint32_t tagsPerSet = 20;
constexpr std::uint32_t eventCount = 1000;

template <class T> void put(Archive::ObjectId id, Archive::ObjectPtr<T> object, int dbId)
{
    Archive::addObject(getArrayIdForType<T>(), id, object, dbId);
}

// The capacity project, the default database while it lives, with one station at the root.
class CapacityProject
{
public:
    CapacityProject()
        : m_id(Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data()))
    {
        Archive::Database::setDefaultId(m_id);
        Archive::EditTransaction transaction(m_id);
        for (std::uint32_t id = 0; id < spaceCount; ++id) {
            auto space = Archive::ObjectPtr<Space>::create();
            space->setUserId(UserObjectId(id, QStringLiteral("Space %1").arg(id)));
            space->setLocation(SpaceLocation(id == 0 ? 0xFFFFFFFFu : (id - 1) / 3, {}));
            put<Space>(id, space, m_id);
            auto group = Archive::ObjectPtr<Group>::create();
            group->setSpaceId(id);
            put<Group>(id, group, m_id);
        }
        for (std::uint32_t id = 0; id < sceneCount; ++id) {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(Scene::Static);
            scene->setUserObjectId(UserObjectId(id, QStringLiteral("Scene %1").arg(id)));
            scene->setLocation(SpaceLocation(id % spaceCount, {}));
            put<Scene>(id, scene, m_id);
        }
        for (std::uint32_t set = 0; set < tagSetCount; ++set) {
            std::vector<std::uint32_t> tags;
            for (std::uint32_t n = 0; n < tagsPerSet; ++n) {
                const std::uint32_t id = set * tagsPerSet + n;
                auto tag = Archive::ObjectPtr<Tag>::create();
                tag->setUserObjectId(UserObjectId(id, QStringLiteral("Tag %1").arg(id)));
                put<Tag>(id, tag, m_id);
                tags.push_back(id);
            }
            auto tagSet = Archive::ObjectPtr<TagSet>::create();
            tagSet->setTagIds(tags);
            put<TagSet>(set, tagSet, m_id);
        }
        for (std::uint32_t id = 0; id < eventCount; ++id) {
            auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
            event->setTargetType(Tovik::SchedulingEvent::sceneTarget);
            event->setTargetId(id % sceneCount);
            put<Tovik::SchedulingEvent>(id, event, m_id);
        }
        auto station = Archive::ObjectPtr<TouchStation>::create();
        station->setSpaceLocation(SpaceLocation(0, {}));
        put<TouchStation>(m_station, station, m_id);
        transaction.commit();
    }
    ~CapacityProject()
    {
        Archive::Database::destroy(m_id);
        Archive::Database::setDefaultId(-1);
    }
    int id() const { return m_id; }
    Archive::ObjectId station() const { return m_station; }

private:
    int m_id;
    Archive::ObjectId m_station = 0;
};

void BM_BuildStationProjectData(benchmark::State& state)
{
    const CapacityProject project;
    for (auto _ : state) {
        auto data = buildStationProjectData(project.station(), project.id());
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_BuildStationProjectData)->Unit(benchmark::kMicrosecond);

template <class T> std::size_t walk(int dbId)
{
    std::size_t count = 0;
    for (Archive::ObjectIterator<T> objects(dbId); objects.next();)
        count += objects.get() ? 1 : 0;
    return count;
}

void BM_BareWalkOfTheSameArrays(benchmark::State& state)
{
    const CapacityProject project;
    const int dbId = project.id();
    for (auto _ : state) {
        std::size_t count = walk<Space>(dbId) + walk<Scene>(dbId) + walk<Group>(dbId) +
                            walk<TagSet>(dbId) + walk<Tag>(dbId) +
                            walk<Tovik::SchedulingEvent>(dbId);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_BareWalkOfTheSameArrays)->Unit(benchmark::kMicrosecond);

} // namespace
