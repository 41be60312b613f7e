#include "commands/offset_fixture_instance_position_command.h"

OffsetFixtureInstancePositionCommand::OffsetFixtureInstancePositionCommand(
    const bitvector& instances, const QPointF& offset)
{
    for (auto bit = instances.find_first(); bit != bitvector::npos; bit = instances.find_next(bit))
        recordedChanges().addOffset(Archive::ObjectId(bit), offset);
}

OffsetFixtureInstancePositionCommand::~OffsetFixtureInstancePositionCommand() = default;
