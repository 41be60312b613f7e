#include "commands/set_fixture_sampler_position_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include <QCoreApplication>

SetFixtureSamplerPositionCommand::SetFixtureSamplerPositionCommand(int samplerId,
                                                                   const QPointF& position)
    : FixtureSamplerPlacementCommand(
          QCoreApplication::translate("QObject", "Set Fixture Sampler Position"), samplerId,
          position, std::nullopt)
{
}

SetFixtureSamplerPositionCommand::~SetFixtureSamplerPositionCommand() = default;

int SetFixtureSamplerPositionCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetFixtureSamplerPositionCommand::mergeWith(const QUndoCommand* other)
{
    return absorbs<SetFixtureSamplerPositionCommand>(other);
}
