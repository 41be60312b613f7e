// A project database made from the project's kind table (in memory), made the default, with its
// usage records created and committed as an activation does; helpers that add committed
// project objects together with the usage records that go with them, and that take snapshots
// for the round-trip tests.
#pragma once

#include "usage_records_database.h"

#include "operations/timeline_element_operations.h"

#include "appengine/usage_tracker.h"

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
#include "archive/object_iterator_base.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <vector>

namespace OperationsTest {

// An element type that plays no frame array and counts no GUI feature.
constexpr std::int32_t plainType = 3;
// The element type that plays a recording through a frame array.
constexpr std::int32_t recordingType = 15;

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

// The usage records the group and timeline operations keep in step, comparable as a whole.
struct UsageSnapshot
{
    bitvector freeGroupNumbers;
    std::uint32_t usedGroupNumbers = 0;
    std::map<FixtureModelKey, std::pair<std::uint32_t, std::uint32_t>> modelGroups;
    std::array<std::uint32_t, 2> modelGroupCounts{};
    ReferenceMap groupReferences;
    std::map<std::uint64_t, TimelineElementSets> targetElements;
    std::map<std::uint32_t, std::map<std::uint32_t, std::uint32_t>> groupUseCounts;
    std::map<std::int32_t, std::int32_t> usedFeatures;

    bool operator==(const UsageSnapshot& other) const
    {
        return freeGroupNumbers == other.freeGroupNumbers &&
               usedGroupNumbers == other.usedGroupNumbers && modelGroups == other.modelGroups &&
               modelGroupCounts == other.modelGroupCounts &&
               groupReferences == other.groupReferences && targetElements == other.targetElements &&
               groupUseCounts == other.groupUseCounts && usedFeatures == other.usedFeatures;
    }
    bool operator!=(const UsageSnapshot& other) const { return !(*this == other); }
};

// Names the parts that differ, for the failure messages.
inline void PrintTo(const UsageSnapshot& snapshot, std::ostream* out)
{
    *out << "{groups used " << snapshot.usedGroupNumbers << ", model groups "
         << snapshot.modelGroups.size() << ", group references " << snapshot.groupReferences.size()
         << ", targets " << snapshot.targetElements.size() << ", counted rows "
         << snapshot.groupUseCounts.size() << ", features";
    for (const auto& feature : snapshot.usedFeatures)
        *out << ' ' << feature.first << ':' << feature.second;
    *out << '}';
}

// The committed use count of a GUI feature.
inline std::int32_t committedUsedFeature(int feature)
{
    const Archive::ConstObjectPtr<GuiFeatureUsage> record(
        Archive::findObject(usageRecordArrayId, GuiFeatureUsage::recordId));
    const auto found = record->usedCounts.find(feature);
    return found == record->usedCounts.end() ? 0 : found->second;
}

// The records as the calling thread sees them.
inline UsageSnapshot snapshotUsage()
{
    UsageSnapshot snapshot;
    const auto groups = currentUsageRecord<GroupUsage>(GroupUsage::recordId);
    snapshot.freeGroupNumbers = groups->userNumbers.freeBits();
    snapshot.usedGroupNumbers = groups->userNumbers.usedCount();
    for (const auto& entry : groups->modelGroups)
        snapshot.modelGroups[entry.first] = {entry.second.groupId, entry.second.modelClass};
    snapshot.modelGroupCounts = groups->modelGroupCounts;
    snapshot.groupReferences = groups->references;
    const auto timelines = currentUsageRecord<TimelineUsage>(TimelineUsage::recordId);
    snapshot.targetElements = timelines->targetElements;
    snapshot.groupUseCounts = timelines->groupUseCounts;
    snapshot.usedFeatures =
        currentUsageRecord<GuiFeatureUsage>(GuiFeatureUsage::recordId)->usedCounts;
    return snapshot;
}

class ProjectTest : public UsageRecordsDatabaseTest
{
protected:
    ProjectTest() : UsageRecordsDatabaseTest(UsageRecordSetUp::Activate) {}

    // Drops every usage record and rebuilds them from the committed project, as an activation.
    void rebuildUsage()
    {
        edit([] {
            std::vector<Archive::ConstObjectPtr<Archive::ObjectBase>> all;
            Archive::ObjectIteratorBase walk(usageRecordArrayId);
            while (walk.next())
                all.push_back(Archive::ConstObjectPtr<Archive::ObjectBase>(walk.current()));
            for (const auto& record : all)
                Archive::removeObject(usageRecordArrayId, record);
        });
        edit([] { UsageTracker::activateProject(); });
    }

    // The built-in groups 0 ("All Groups"), 1 ("All Fixtures") and 2 ("All Pixel Matrices").
    void addBuiltInGroups()
    {
        edit([] {
            for (Archive::ObjectId id : {0u, 1u, 2u}) {
                Archive::addObject(5, id, Archive::ObjectPtr<Group>::create(Group::BuiltIn));
            }
        });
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
            UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>::findCurrent(id));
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
            UsageTracker::addFixture(*fixture);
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
            UsageTracker::addFixtureInstance(
                *Archive::ConstObjectPtr<FixtureInstance>::findCurrent(id));
        });
        return id;
    }

    // A group under the id (INVALID_OBJECT: the next free one) holding the members; an ordinary
    // group is recorded as the holder of its member groups, as the activation records it.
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
                if (key.kind() == FixOrGroupKey::Group && kind == Group::Ordinary)
                    UsageTracker::addReference(5, key.id(), 5, id);
            }
            if (number != 0)
                UsageTracker::claimId(5, number, false);
        });
        return id;
    }

    // Appends the key to the group's members (an ordinary group is recorded as its holder).
    void addMember(Archive::ObjectId groupId, const FixOrGroupKey& key)
    {
        edit([&] {
            auto group = Archive::editObject<Group>(groupId);
            group->insertMember(key, -1);
            if (key.kind() == FixOrGroupKey::Group && group->isOrdinary())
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

    // An element on the timeline with its usage recorded, as the element operations add it.
    std::uint32_t addElement(Archive::ObjectId timelineId, const TimelineEl& preset,
                             std::int32_t start, std::int32_t end,
                             std::uint32_t frameArray = 0xFFFFFFFFu)
    {
        std::uint32_t index = 0;
        edit([&] {
            TimelineBuilder::Operations scratch;
            index = PendaxOperations::addTimelineElement(
                *Archive::editObject<Timeline>(timelineId), preset, start, end, 0, 0,
                Timeline::noElement, frameArray, QString(), scratch);
        });
        return index;
    }

    // The timeline record's entry of an element playing the key (and the count of a kind-5 row).
    static void recordTargetUse(const FixOrGroupKey& key, std::uint32_t timelineId,
                                std::uint32_t index)
    {
        UsageTracker::updateTargetUsage(key, timelineId, index, true);
    }
};

} // namespace OperationsTest
