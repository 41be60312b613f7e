#include "commands/set_fixture_sampler_rect_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include <QCoreApplication>

SetFixtureSamplerRectCommand::SetFixtureSamplerRectCommand(int samplerId, const QPointF& centre,
                                                           const QSizeF& size)
    : FixtureSamplerPlacementCommand(
          QCoreApplication::translate("QObject", "Set Fixture Sampler Size"), samplerId, centre,
          size)
{
}

SetFixtureSamplerRectCommand::~SetFixtureSamplerRectCommand() = default;

int SetFixtureSamplerRectCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetFixtureSamplerRectCommand::mergeWith(const QUndoCommand* other)
{
    return absorbs<SetFixtureSamplerRectCommand>(other);
}
