// "Set Scene Position" by an offset: moves the selected scenes by one step (the plan's move and
// nudge of selected scenes), each stopping at its space's outline. Merges with any position
// command of the same scenes.
#pragma once

#include "commands/set_scene_position_command.h"

class OffsetScenePositionCommand : public SetScenePositionCommand
{
public:
    OffsetScenePositionCommand(const bitvector& scenes, const QPointF& offset);
    ~OffsetScenePositionCommand() override;
};
