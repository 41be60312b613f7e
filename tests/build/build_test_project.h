// A project database for the frame-array build tests: the kind-table database with its usage
// records. Helpers add fixture models, fixtures, groups, spaces with placed fixtures and pixel
// matrices, each in its own committed edit, so that the build reads them as committed objects.
#pragma once

#include "appengine/usage_tracker.h"
#include "model/fix_or_group_key.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/pixel_matrix.h"
#include "model/pixmat_fixture_info.h"
#include "model/space.h"
#include "model/space_location.h"
#include "support/kind_table_database.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <vector>

namespace BuildTest {

class BuildProjectTest : public KindTableDatabaseTest
{
protected:
    struct AddedFixture
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        std::vector<std::uint32_t> elements;
    };

    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([] { UsageTracker::ensureUsageRecords(); });
    }

    template <class T>
    Archive::ObjectId addCommitted(Archive::ObjectPtr<T> object,
                                   Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        edit([&] { Archive::addObject(getArrayIdForType<T>(), id, object); });
        return id;
    }

    // A model of `elementCount` elements.
    Archive::ObjectId addModel(int elementCount)
    {
        std::vector<FixtureModelElement> elements(static_cast<std::size_t>(elementCount));
        for (int at = 0; at < elementCount; ++at)
            elements[std::size_t(at)].index = std::uint16_t(at);
        FixtureModel model;
        model.setElements(elements);
        return addCommitted(Archive::ObjectPtr<FixtureModel>::create(model));
    }

    AddedFixture addFixture(Archive::ObjectId modelId, std::uint32_t effectOrder = 0xFFFFFFFFu,
                            std::uint8_t daliType = Fixture::notDali,
                            Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        AddedFixture added;
        added.id = id;
        edit([&] {
            Archive::addObject(2, added.id, Archive::ObjectPtr<Fixture>::create());
            auto fixture = Archive::ObjectPtr<Fixture>::edit(added.id);
            fixture->setModel(modelId);
            fixture->setEffectOrder(effectOrder);
            fixture->setDaliType(daliType);
            added.elements = fixture->elementIds();
        });
        return added;
    }

    Archive::ObjectId addGroup(Archive::ObjectId id, Group::Kind kind, std::uint32_t number,
                               const std::vector<FixOrGroupKey>& members)
    {
        auto group = Archive::ObjectPtr<Group>::create(kind);
        group->setUserId(UserObjectId(number, QStringLiteral("Group")));
        for (const FixOrGroupKey& key : members)
            group->insertMember(key, -1);
        return addCommitted(group, id);
    }

    Archive::ObjectId addSpaceGroup(Archive::ObjectId id, std::uint32_t number,
                                    std::uint32_t spaceId,
                                    std::uint32_t pixelMatrixId = Archive::INVALID_OBJECT,
                                    const std::vector<FixOrGroupKey>& members = {})
    {
        auto group = Archive::ObjectPtr<Group>::create(Group::Space);
        group->setUserId(UserObjectId(number, QStringLiteral("Space group")));
        group->setSpaceId(spaceId);
        if (pixelMatrixId != Archive::INVALID_OBJECT)
            group->setPixelMatrixId(pixelMatrixId);
        for (const FixOrGroupKey& key : members)
            group->insertMember(key, -1);
        return addCommitted(group, id);
    }

    // The space joins the usage records unless `tracked` is false (a damaged tree that the
    // records refuse).
    void addSpace(Archive::ObjectId id, std::uint32_t parent,
                  std::uint32_t pixelMatrixId = Archive::INVALID_OBJECT, bool tracked = true)
    {
        edit([&] {
            auto space = Archive::ObjectPtr<Space>::create();
            space->setLocation(SpaceLocation(parent, QPointF()));
            space->setPixelMatrixId(pixelMatrixId);
            Archive::ObjectId spaceId = id;
            Archive::addObject(getArrayIdForType<Space>(), spaceId, space);
            if (tracked)
                UsageTracker::addSpace(*Archive::ConstObjectPtr<Space>::findCurrent(spaceId));
        });
    }

    // Draws the fixture in the space (a fixture instance placed there).
    void placeFixture(std::uint32_t fixtureId, std::uint32_t spaceId)
    {
        edit([&] {
            auto instance = Archive::ObjectPtr<FixtureInstance>::create();
            instance->setFixtureId(fixtureId);
            instance->setLocation(SpaceLocation(spaceId, QPointF()));
            Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<FixtureInstance>(), instanceId, instance);
            UsageTracker::addFixtureInstanceToSpace(
                *Archive::ConstObjectPtr<FixtureInstance>::findCurrent(instanceId));
        });
    }

    // A matrix with single-element placements {fixture, element, cell}.
    Archive::ObjectId addPixelMatrix(const QSize& size,
                                     const std::vector<PixmatFixtureInfo>& placements,
                                     Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        auto matrix = Archive::ObjectPtr<PixelMatrix>::create();
        matrix->setSize(size);
        edit([&] {
            for (const PixmatFixtureInfo& placement : placements)
                matrix->addFixture(placement);
            Archive::addObject(getArrayIdForType<PixelMatrix>(), id, matrix);
        });
        return id;
    }
};

} // namespace BuildTest
