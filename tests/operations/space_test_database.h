// A project database from the project's kind table (in memory), made the default, with its usage
// records created and committed as an activation would, and helpers that place spaces, fixture
// instances, scenes and stations in it with their usage records.
#pragma once

#include "usage_records_database.h"

#include "appengine/usage_tracker.h"

#include "model/fixture_instance.h"
#include "model/physical_station.h"
#include "model/programming/scene.h"
#include "model/space.h"

#include "archive/array_change.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <QPolygonF>
#include <QRectF>

#include <functional>
#include <initializer_list>
#include <set>

namespace SpaceTest {

constexpr std::uint32_t noSpace = Archive::INVALID_OBJECT;

inline bitvector spaceBits(std::initializer_list<std::uint32_t> ids)
{
    bitvector bits(30);
    for (std::uint32_t id : ids)
        bits.set(id);
    return bits;
}

inline std::set<std::uint32_t> idsOf(const bitvector& bits)
{
    std::set<std::uint32_t> ids;
    for (std::size_t at = bits.find_first(); at != bitvector::npos; at = bits.find_next(at))
        ids.insert(std::uint32_t(at));
    return ids;
}

inline QPolygonF rectangleOutline(double x, double y, double width, double height)
{
    return QPolygonF(QRectF(x, y, width, height));
}

class ProjectDatabaseTest : public OperationsTest::UsageRecordsDatabaseTest
{
protected:
    ProjectDatabaseTest() : UsageRecordsDatabaseTest(OperationsTest::UsageRecordSetUp::Ensure) {}

    // Inside an open transaction: a space under the id with its usage record.
    static std::uint32_t placeSpace(std::uint32_t id, std::uint32_t parent,
                                    const QPolygonF& outline, const QPointF& position = QPointF())
    {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setLocation(SpaceLocation(parent, position));
        space->setOutline(outline);
        Archive::addObject(45, id, space);
        UsageTracker::addSpace(*Archive::ConstObjectPtr<Space>::findCurrent(id));
        return id;
    }

    static std::uint32_t placeInstance(std::uint32_t space, const QPointF& position,
                                       std::uint32_t fixture = 1)
    {
        auto instance = Archive::ObjectPtr<FixtureInstance>::create();
        instance->setFixtureId(fixture);
        instance->setLocation(SpaceLocation(space, position));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(4, id, instance);
        UsageTracker::addFixtureInstanceToSpace(
            *Archive::ConstObjectPtr<FixtureInstance>::findCurrent(id));
        return id;
    }

    static std::uint32_t placeScene(std::uint32_t space, const QPointF& position, std::uint8_t type)
    {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setType(type);
        scene->setLocation(SpaceLocation(space, position));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(48, id, scene);
        UsageTracker::moveObjectToSpace(48, id, Archive::INVALID_OBJECT, space);
        return id;
    }

    static std::uint32_t placeStation(std::uint32_t space, const QPointF& position)
    {
        auto station = Archive::ObjectPtr<PhysicalStation>::create();
        station->setSpaceLocation(SpaceLocation(space, position));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(50, id, station);
        UsageTracker::moveObjectToSpace(50, id, Archive::INVALID_OBJECT, space);
        return id;
    }

    // Edits the space in a transaction of its own (its usage record follows) and answers the
    // change as the engine hands it on after the commit.
    Archive::ArrayChange<Space> changeSpace(std::uint32_t id,
                                            const std::function<void(Space&)>& change)
    {
        Archive::ArrayChange<Space> changes;
        const auto previous = space(id);
        edit([&] {
            auto edited = Archive::ObjectPtr<Space>::edit(id);
            UsageTracker::removeSpace(*edited);
            change(*edited);
            UsageTracker::addSpace(*edited);
        });
        changes.changed.emplace_back(previous, space(id));
        return changes;
    }

    static Archive::ConstObjectPtr<Space> space(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<Space>::find(id);
    }
};

} // namespace SpaceTest
