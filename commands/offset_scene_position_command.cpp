#include "commands/offset_scene_position_command.h"

OffsetScenePositionCommand::OffsetScenePositionCommand(const bitvector& scenes,
                                                       const QPointF& offset)
{
    addTargets(scenes, [&](const QPointF&) { return offset; });
}

OffsetScenePositionCommand::~OffsetScenePositionCommand() = default;
