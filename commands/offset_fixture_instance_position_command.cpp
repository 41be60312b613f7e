#include "commands/offset_fixture_instance_position_command.h"

#include "model/fixture_instance.h"

#include "archive/object_access.h"

OffsetFixtureInstancePositionCommand::OffsetFixtureInstancePositionCommand(
    const bitvector& instances, const QPointF& offset)
{
    for (auto bit = instances.find_first(); bit != bitvector::npos;
         bit = instances.find_next(bit)) {
        const auto instance = Archive::findObject<FixtureInstance>(Archive::ObjectId(bit));
        if (!instance)
            continue;
        const QPointF target = instance->getPosition() + offset;
        recordedChanges().add(Archive::ObjectId(bit), target.x(), target.y());
    }
}

OffsetFixtureInstancePositionCommand::~OffsetFixtureInstancePositionCommand() = default;
