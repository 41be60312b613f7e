// Moves placed fixtures by one offset (the offset fields of the fixture panel and the plan's
// nudge of the selection), each stopping at its space's outline. Shares the set command's
// merging: successive nudges of one selection, or a nudge after a set, are one step.
#pragma once

#include "commands/set_fixture_instance_position_command.h"

#include <QPointF>

class OffsetFixtureInstancePositionCommand : public SetFixtureInstancePositionCommand
{
public:
    OffsetFixtureInstancePositionCommand(const bitvector& instances, const QPointF& offset);
    ~OffsetFixtureInstancePositionCommand() override;
};
