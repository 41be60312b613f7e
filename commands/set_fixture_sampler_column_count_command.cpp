#include "commands/set_fixture_sampler_column_count_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include <QCoreApplication>

SetFixtureSamplerColumnCountCommand::SetFixtureSamplerColumnCountCommand(int samplerId, int columns)
    : SetFixtureSamplerGridCommand(
          QCoreApplication::translate("QObject", "Set Fixture Sampler Column Count"), samplerId,
          columns, Columns)
{
}

SetFixtureSamplerColumnCountCommand::~SetFixtureSamplerColumnCountCommand() = default;

int SetFixtureSamplerColumnCountCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetFixtureSamplerColumnCountCommand::mergeWith(const QUndoCommand* other)
{
    return absorbs(other);
}

void SetFixtureSamplerColumnCountCommand::setValue(FixtureSampler& sampler, std::uint16_t value)
{
    sampler.setGrid(sampler.getGrid().rows, value);
}
