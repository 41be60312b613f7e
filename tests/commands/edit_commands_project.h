// An activated engine with a real project for the edit commands: an undo manager of its own,
// groups, spaces, fixtures, instances and timelines made on demand with their usage records, and
// the timelines that the build queue was asked to rebuild recorded as they arrive.
#pragma once

#include "appengine/engine_project_test.h"

#include "commands/tovik_undo_manager.h"

#include "appengine/usage_tracker.h"
#include "build/build_task.h"
#include "model/fixture_sampler_mapping.h"
#include "operations/pendax_timeline_operations_collector.h"
#include "operations/timeline_element_operations.h"
#include "operations/timeline_rebuild_queue.h"

#include "model/fix_or_group_key.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/group.h"
#include "model/programming/timeline.h"
#include "model/space.h"

#include "support/timeline_build_recorder.h"
#include "support/timeline_playing.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "zelkor_core/containers/bitvector.h"

#include <QPolygonF>
#include <QUndoStack>

#include <initializer_list>
#include <set>
#include <vector>

namespace CommandsTest {

inline bitvector idSet(std::initializer_list<Archive::ObjectId> ids, std::size_t size = 4000)
{
    bitvector set(size);
    for (const Archive::ObjectId id : ids)
        set.set(id);
    return set;
}

class EditCommandsProject : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        activate();
        FixtureSamplerMapping::setTimelineOperationsCollector(&timelineCollector);
        // The operations' rebuilds reach the build queue as in the program.
        PendaxOperations::setTimelineRebuildQueue(
            [](TimelineBuilder::OperationsMap& rebuilds) { BuildTask::queueRebuilds(rebuilds); });
        builds.install();
    }

    void TearDown() override
    {
        BuildTask::waitForBuilds();
        BuildTask::setRequestHandler(BuildTask::TimelineKey, {});
        PendaxOperations::setTimelineRebuildQueue(nullptr);
        FixtureSamplerMapping::setTimelineOperationsCollector(nullptr);
        EngineTest::EngineProjectTest::TearDown();
    }

    template <class Edit> void edit(Edit&& change)
    {
        Archive::EditTransaction transaction(project->databaseId());
        change();
        transaction.commit();
    }

    template <class Command> bool push(std::unique_ptr<Command> command)
    {
        return manager.push(command);
    }
    QUndoStack& stack() { return manager.projectStack(); }

    // The timelines whose builds ran since the last call.
    std::set<std::uint32_t> takeBuilt() { return builds.take(); }

    Archive::ObjectId addGroup(std::uint32_t number, Group::Kind kind = Group::Ordinary,
                               std::uint32_t spaceId = Archive::INVALID_OBJECT)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto group = Archive::ObjectPtr<Group>::create(kind);
            if (kind == Group::Space)
                group->setSpaceId(spaceId);
            UserObjectId userId = group->userId();
            userId.setNumber(number);
            group->setUserId(userId);
            Archive::addObject(getArrayIdForType<Group>(), id, group);
            UsageTracker::claimId(getArrayIdForType<Group>(), number, false);
        });
        return id;
    }

    static std::uint32_t groupNumber(Archive::ObjectId id)
    {
        return Archive::findObject<Group>(id)->userId().number();
    }

    // A space of the parent at the position with a rectangular outline from (0, 0).
    Archive::ObjectId addSpace(std::uint32_t parent, const QPointF& position,
                               const QPolygonF& outline)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto space = Archive::ObjectPtr<Space>::create();
            space->setLocation(SpaceLocation{parent, position});
            space->setOutline(outline);
            Archive::addObject(getArrayIdForType<Space>(), id, space);
        });
        return id;
    }

    // A fixture with no model, its number and effect order.
    Archive::ObjectId addFixture(std::uint32_t number = 1, std::uint32_t order = 1)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto fixture = Archive::ObjectPtr<Fixture>::create();
            UserObjectId userId;
            userId.setNumber(number);
            fixture->setUserId(userId);
            fixture->setEffectOrder(order);
            Archive::addObject(getArrayIdForType<Fixture>(), id, fixture);
            UsageTracker::addFixture(*Archive::ConstObjectPtr<Fixture>::findCurrent(id));
        });
        return id;
    }

    // An instance of the fixture placed in the space.
    Archive::ObjectId addInstance(Archive::ObjectId fixtureId, std::uint32_t spaceId,
                                  const QPointF& position, int angle = 0)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto instance = Archive::ObjectPtr<FixtureInstance>::create();
            instance->setFixtureId(fixtureId);
            instance->setLocation(SpaceLocation{spaceId, position});
            instance->setAngle(angle);
            Archive::addObject(getArrayIdForType<FixtureInstance>(), id, instance);
            UsageTracker::addFixtureInstance(
                *Archive::ConstObjectPtr<FixtureInstance>::findCurrent(id));
        });
        return id;
    }

    static Archive::ConstObjectPtr<FixtureInstance> instance(Archive::ObjectId id)
    {
        return Archive::findObject<FixtureInstance>(id);
    }

    // A timeline with one element playing the row key from 1 s to 2 s.
    Archive::ObjectId addTimelinePlaying(const FixOrGroupKey& key)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { id = addTimelinePlayingRow(key); });
        return id;
    }

    TovikUndoManager manager;
    PendaxTimelineOperationsCollector timelineCollector;
    TimelineBuildRecorder builds;
};

} // namespace CommandsTest
