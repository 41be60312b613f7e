// A project database from the kind table with activated usage records and a project space
// (0, a 1000 x 1000 square), with helpers that add committed spaces and off scenes and read
// positions on the plan.
#pragma once

#include "timeline_project_test.h"

#include "commands/operations/scene_operations.h"
#include "operations/space_operations.h"

#include "model/programming/scene.h"
#include "model/space.h"

#include <QPolygonF>
#include <QRectF>

namespace CommandsTest {

inline QPolygonF square(double size)
{
    return QPolygonF(QRectF(0, 0, size, size));
}

class SpaceProjectTest : public TimelineProjectTest
{
protected:
    void SetUp() override
    {
        TimelineProjectTest::SetUp();
        root = addSpace(QPointF(), square(1000), Archive::INVALID_OBJECT);
    }

    std::uint32_t addSpace(const QPointF& position, const QPolygonF& outline, std::uint32_t parent)
    {
        std::uint32_t id = 0;
        edit([&] { id = PendaxOperations::createSpace(position, outline, parent); });
        return id;
    }

    std::uint32_t addOffScene(std::uint32_t space)
    {
        std::uint32_t id = 0;
        edit([&] { id = TovikOperations::createOffScene(space, 200); });
        return id;
    }

    Archive::ConstObjectPtr<Space> space(std::uint32_t id) const
    {
        return Archive::findObject<Space>(id, dbId);
    }

    QPointF positionOf(std::uint32_t id) const { return space(id)->getLocation().position; }

    // The space's position on the plan: its own plus every ancestor's.
    QPointF planPosition(std::uint32_t id) const
    {
        QPointF position;
        for (int step = 0; step < 12 && id != Archive::INVALID_OBJECT; ++step) {
            const auto found = space(id);
            position += found->getLocation().position;
            id = found->getLocation().spaceId;
        }
        return position;
    }

    static bitvector spaceSet(std::initializer_list<std::uint32_t> ids)
    {
        bitvector set(30);
        for (const std::uint32_t id : ids)
            set.set(id);
        return set;
    }

    std::uint32_t root = 0;
};

} // namespace CommandsTest
