// Helpers of the fixture sampler tests: usage records and a timeline collector answered from
// the test database, a database with the arrays the sampler mapping reads, and builders of the
// spaces, groups, fixtures and drawings it samples.
#pragma once

#include "plan_test_support.h"

#include "model/fixture_instance.h"
#include "model/fixture_sampler.h"
#include "model/fixture_sampler_cache.h"
#include "model/fixture_sampler_mapping.h"
#include "model/fixture_sampler_usage_access.h"
#include "model/group.h"
#include "model/pixel_matrix.h"
#include "model/space.h"
#include "model/timeline_operations_collector.h"

#include "archive/object_iterator.h"

#include <QPolygonF>

#include <vector>

namespace SamplerTest {

// The usage records of the test database, recomputed at each question.
class UsageFromDatabase : public FixtureSamplerUsageAccess
{
public:
    std::uint64_t findPixelMatrixOwner(std::uint32_t pixelMatrixId) const override
    {
        auto spaces = Archive::ObjectIterator<Space>::withPendingEdits();
        while (spaces.next())
            if (spaces.get()->getPixelMatrixId() == pixelMatrixId)
                return 45u | (std::uint64_t(spaces.id()) << 32);
        auto groups = Archive::ObjectIterator<Group>::withPendingEdits();
        while (groups.next())
            if (groups.get()->isSpaceGroup() && groups.get()->getPixelMatrixId() == pixelMatrixId)
                return 5u | (std::uint64_t(groups.id()) << 32);
        return ~std::uint64_t(0);
    }
    void getInstancesOfFixture(std::uint32_t fixtureId, Bits& instances) const override
    {
        auto it = Archive::ObjectIterator<FixtureInstance>::withPendingEdits();
        while (it.next())
            if (it.get()->getFixtureId() == fixtureId && it.id() < instances.size())
                instances.set(it.id());
    }
    Bits getFixturesInSpace(std::uint32_t spaceId, int) const override
    {
        Bits fixtures(2000);
        auto it = Archive::ObjectIterator<FixtureInstance>::withPendingEdits();
        while (it.next())
            if (it.get()->getSpaceId() == spaceId && it.get()->getFixtureId() < 2000)
                fixtures.set(it.get()->getFixtureId());
        return fixtures;
    }
    Bits getSubSpaces(std::uint32_t spaceId, int, bool includeSelf) const override
    {
        Bits spaces(30);
        if (includeSelf && spaceId < 30)
            spaces.set(spaceId);
        auto it = Archive::ObjectIterator<Space>::withPendingEdits();
        while (it.next())
            if (it.get()->getLocation().spaceId == spaceId && it.id() != spaceId)
                spaces.set(it.id());
        return spaces;
    }
    Archive::ConstObjectPtr<Space> findSpaceByNumber(std::uint32_t spaceId) const override
    {
        return Archive::ConstObjectPtr<Space>::findCurrent(spaceId);
    }
};

// Keeps every key it is asked about.
class RecordingCollector : public TimelineOperationsCollector
{
public:
    void collectTimelineOperations(const FixOrGroupKey& key,
                                   std::map<unsigned, TimelineBuilder::Operations>& changes,
                                   bool secondClass) override
    {
        keys.push_back(key);
        flags.push_back(secondClass);
        changes[0].addCode(std::uint32_t(key.value()));
    }
    std::vector<FixOrGroupKey> keys;
    std::vector<bool> flags;
};

// A row key as the mapping reports it: kind, then the id's high and low bytes.
inline FixOrGroupKey rowKey(std::uint8_t kind, std::uint32_t id)
{
    return FixOrGroupKey::fromValue(kind | (((id >> 8) & 0xFFu) << 8) | ((id & 0xFFu) << 16));
}

class SamplerDatabaseTest : public PlanTest::PlanDatabaseTest
{
protected:
    void SetUp() override
    {
        PlanDatabaseTest::SetUp();
        previousUsage = FixtureSamplerMapping::setUsage(&usage);
        previousCollector = FixtureSamplerMapping::setTimelineOperationsCollector(&collector);
        FixtureSamplerCache::invalidateAll();
    }

    void TearDown() override
    {
        FixtureSamplerCache::invalidateAll();
        FixtureSamplerMapping::setUsage(previousUsage);
        FixtureSamplerMapping::setTimelineOperationsCollector(previousCollector);
        PlanDatabaseTest::TearDown();
    }

    Archive::ObjectId addGridModel(const std::vector<std::pair<int, int>>& cells)
    {
        return addModel(PlanTest::gridModel(cells));
    }

    // A drawing of the fixture in the space.
    Archive::ObjectId draw(Archive::ObjectId fixtureId, std::uint32_t spaceId, QPointF position,
                           std::uint16_t cell = 100, int angle = 0)
    {
        FixtureInstance instance;
        instance.setFixtureId(fixtureId);
        instance.setLocation(SpaceLocation(spaceId, position));
        instance.setCellSize(cell, cell);
        instance.setAngle(angle);
        return add(instance, 4);
    }

    // A space (with its pixel matrix and sampler under the matrix id) below a parent.
    Archive::ObjectId addSpace(std::uint32_t parent, QPointF position, Archive::ObjectId matrixId,
                               SpaceType type = SpaceType::Dependent,
                               const QPolygonF& outline = QPolygonF())
    {
        addMatrixAndSampler(matrixId);
        Space space;
        space.setLocation(SpaceLocation(parent, position));
        space.setPixelMatrixId(matrixId);
        space.setType(type);
        space.setOutline(outline);
        return add(space, 45);
    }

    Archive::ObjectId addSpaceGroup(std::uint32_t spaceId, Archive::ObjectId matrixId,
                                    const std::vector<FixOrGroupKey>& members)
    {
        addMatrixAndSampler(matrixId);
        Group group(Group::Space);
        group.setSpaceId(spaceId);
        group.setPixelMatrixId(matrixId);
        for (const FixOrGroupKey& key : members)
            group.insertMember(key, -1);
        return add(group, 5);
    }

    void addMatrixAndSampler(Archive::ObjectId id)
    {
        PixelMatrix matrix;
        matrix.id = id;
        addAs(matrix, id);
        FixtureSampler sampler;
        sampler.id = id;
        addAs(sampler, id);
    }

    // One sampler update in its own transaction.
    FixtureSamplerMapping::Changes update(Archive::ObjectId samplerId)
    {
        FixtureSamplerMapping::Changes changes;
        Archive::EditTransaction transaction(dbId);
        FixtureSamplerMapping::updateSampler(samplerId, changes);
        transaction.commit();
        return changes;
    }

    Archive::ConstObjectPtr<PixelMatrix> matrix(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<PixelMatrix>::find(id);
    }

    std::vector<std::pair<PixmatFixtureInfo::Key, QPoint>> cellsOf(Archive::ObjectId matrixId)
    {
        std::vector<std::pair<PixmatFixtureInfo::Key, QPoint>> cells;
        for (const auto& entry : matrix(matrixId)->fixtures())
            cells.emplace_back(entry.first, entry.second.position);
        return cells;
    }

    UsageFromDatabase usage;
    RecordingCollector collector;
    const FixtureSamplerUsageAccess* previousUsage = nullptr;
    TimelineOperationsCollector* previousCollector = nullptr;
};

} // namespace SamplerTest
