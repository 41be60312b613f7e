// A project database made from the project's kind table (in memory), made the default, with its
// usage records created and committed as an activation does; helpers that add committed
// project objects together with the usage records that go with them, and that take snapshots
// for the round-trip tests.
#pragma once

#include "appengine/usage_tracker.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/fix_or_group_key.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/group.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace OperationsTest {

// A key of any kind byte with a 16-bit id in bytes 1 and 2.
inline FixOrGroupKey keyOf(std::uint8_t kind, std::uint32_t id)
{
    return FixOrGroupKey::fromValue(std::uint64_t(kind) | (std::uint64_t((id >> 8) & 0xFF) << 8) |
                                    (std::uint64_t(id & 0xFF) << 16));
}

inline std::uint32_t timeCode(std::uint32_t tag, std::int32_t t)
{
    return (tag << 28) | std::uint32_t(t);
}

inline std::uint32_t frameArrayCode(std::uint32_t frameArray, std::uint32_t index)
{
    return 0x30000000u | (frameArray << 16) | index;
}

inline std::set<std::uint32_t> codesOf(const TimelineBuilder::Operations& ops)
{
    return ops.codes();
}

// The element's type and targets.
inline TimelineEl elementOn(std::int32_t type, std::initializer_list<FixOrGroupKey> targets)
{
    TimelineEl el;
    el.setType(type);
    for (const FixOrGroupKey& key : targets)
        el.linkedRows.insert(key);
    return el;
}

class ProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data());
        Archive::Database::setDefaultId(dbId);
        edit([] { UsageTracker::ensureUsageRecords(); });
    }

    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    // Runs the work in a transaction of its own and commits it.
    void edit(const std::function<void()>& work)
    {
        Archive::EditTransaction transaction(dbId);
        work();
        transaction.commit();
    }

    // A model of `elements` element definitions.
    Archive::ObjectId addModel(const FixtureModelKey& key, const QString& name, int elements = 1,
                               std::uint8_t modelClass = 0, bool legacy = false)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto model = Archive::ObjectPtr<FixtureModel>::create();
            model->spec().key = key;
            model->spec().name = name;
            model->spec().modelClass = modelClass;
            model->spec().legacy = legacy;
            std::vector<FixtureModelElement> definitions(static_cast<std::size_t>(elements));
            for (std::size_t i = 0; i < definitions.size(); ++i)
                definitions[i].index = std::uint16_t(i);
            model->setElements(definitions);
            Archive::addObject(34, id, model);
        });
        return id;
    }

    // A fixture of the model with its element objects, registered in the usage records.
    Archive::ObjectId addFixture(Archive::ObjectId modelId, std::uint32_t effectOrder = 0xFFFFFFFFu)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            Archive::addObject(2, id, Archive::ObjectPtr<Fixture>::create());
            auto fixture = Archive::editObject<Fixture>(id);
            fixture->setModel(modelId);
            fixture->setEffectOrder(effectOrder);
        });
        return id;
    }

    std::vector<std::uint32_t> elementsOf(Archive::ObjectId fixtureId)
    {
        return Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId)->elementIds();
    }

    // An instance of the fixture placed in the space, registered in the usage records.
    Archive::ObjectId addInstance(Archive::ObjectId fixtureId, std::uint32_t spaceId,
                                  std::uint16_t width = 10, std::uint16_t height = 10)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto instance = Archive::ObjectPtr<FixtureInstance>::create();
            instance->setFixtureId(fixtureId);
            instance->setLocation(SpaceLocation{spaceId, QPointF()});
            instance->setCellSize(width, height);
            Archive::addObject(4, id, instance);
            UsageTracker::addFixtureInstanceToSpace(
                *Archive::ConstObjectPtr<FixtureInstance>::findCurrent(id));
        });
        return id;
    }

    // A group under the id (INVALID_OBJECT: the next free one) holding the members; every
    // member group records it as a holder.
    Archive::ObjectId addGroup(std::initializer_list<FixOrGroupKey> members,
                               Group::Kind kind = Group::Ordinary, std::uint32_t number = 0,
                               Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        edit([&] {
            auto group = Archive::ObjectPtr<Group>::create(kind);
            group->setUserId(UserObjectId(number, QString()));
            for (const FixOrGroupKey& key : members)
                group->insertMember(key, -1);
            Archive::addObject(5, id, group);
            for (const FixOrGroupKey& key : members) {
                if (key.kind() == FixOrGroupKey::Group)
                    UsageTracker::addReference(5, key.id(), 5, id);
            }
            if (number != 0)
                UsageTracker::claimId(5, number, false);
        });
        return id;
    }

    // Appends the key to the group's members (and records the holder of a group key).
    void addMember(Archive::ObjectId groupId, const FixOrGroupKey& key)
    {
        edit([&] {
            Archive::editObject<Group>(groupId)->insertMember(key, -1);
            if (key.kind() == FixOrGroupKey::Group)
                UsageTracker::addReference(5, key.id(), 5, groupId);
        });
    }

    std::vector<FixOrGroupKey> membersOf(Archive::ObjectId groupId)
    {
        return Archive::ConstObjectPtr<Group>::findCurrent(groupId)->members();
    }

    Archive::ObjectId addTimeline(std::int32_t length = 60000,
                                  Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        edit([&] {
            auto timeline = Archive::ObjectPtr<Timeline>::create();
            timeline->setLength(length);
            Archive::addObject(14, id, timeline);
        });
        return id;
    }

    Archive::ObjectId addFrameArray()
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { Archive::addObject(9, id, Archive::ObjectPtr<FrameArray>::create()); });
        return id;
    }

    // An element on the timeline with its target usage recorded, as the element operations do.
    std::uint32_t addElement(Archive::ObjectId timelineId, const TimelineEl& preset,
                             std::int32_t start, std::int32_t end,
                             std::uint32_t frameArray = 0xFFFFFFFFu)
    {
        std::uint32_t index = 0;
        edit([&] {
            auto timeline = Archive::editObject<Timeline>(timelineId);
            TimelineBuilder::Operations scratch;
            TimelineEl el = preset;
            index = timeline->addElement(el, start, end, 0, 0, Timeline::noElement, frameArray,
                                         scratch);
            for (const FixOrGroupKey& key : preset.linkedRows)
                recordTargetUse(key, timelineId, index);
        });
        return index;
    }

    // The timeline record's entry of an element playing the key (and the count of a kind-5 row).
    static void recordTargetUse(const FixOrGroupKey& key, std::uint32_t timelineId,
                                std::uint32_t index)
    {
        auto usage = editUsageRecord<TimelineUsage>(TimelineUsage::recordId);
        usage->targetElements[key.value()][timelineId].insert(index);
        if (key.kind() == 5)
            ++usage->groupUseCounts[timelineId][key.id()];
    }

    int dbId = -1;
};

} // namespace OperationsTest
