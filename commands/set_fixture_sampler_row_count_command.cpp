#include "commands/set_fixture_sampler_row_count_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include <QCoreApplication>

SetFixtureSamplerRowCountCommand::SetFixtureSamplerRowCountCommand(int samplerId, int rows)
    : SetFixtureSamplerGridCommand(
          QCoreApplication::translate("QObject", "Set Fixture Sampler Row Count"), samplerId, rows,
          Rows)
{
}

SetFixtureSamplerRowCountCommand::~SetFixtureSamplerRowCountCommand() = default;

int SetFixtureSamplerRowCountCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetFixtureSamplerRowCountCommand::mergeWith(const QUndoCommand* other)
{
    return absorbs(other);
}

void SetFixtureSamplerRowCountCommand::setValue(FixtureSampler& sampler, std::uint16_t value)
{
    sampler.setGrid(value, sampler.getGrid().columns);
}
