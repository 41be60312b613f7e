#include "commands/set_fixture_instance_position_command.h"

#include "zelkor_widgets/undo_command_id.h"

SetFixtureInstancePositionCommand::SetFixtureInstancePositionCommand()
    : ExchangeCommand<FixtureInstancePositionChanges>(QString())
{
}

SetFixtureInstancePositionCommand::SetFixtureInstancePositionCommand(const bitvector& instances,
                                                                     std::optional<double> x,
                                                                     std::optional<double> y)
    : SetFixtureInstancePositionCommand()
{
    for (auto bit = instances.find_first(); bit != bitvector::npos; bit = instances.find_next(bit))
        recordedChanges().add(Archive::ObjectId(bit), x, y);
}

SetFixtureInstancePositionCommand::SetFixtureInstancePositionCommand(Archive::ObjectId instance,
                                                                     std::optional<double> x,
                                                                     std::optional<double> y)
    : SetFixtureInstancePositionCommand()
{
    recordedChanges().add(instance, x, y);
}

SetFixtureInstancePositionCommand::~SetFixtureInstancePositionCommand() = default;

int SetFixtureInstancePositionCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetFixtureInstancePositionCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const SetFixtureInstancePositionCommand*>(other);
    return command && canMerge() && changes().coversSameInstances(command->changes());
}

bool SetFixtureInstancePositionCommand::prepare()
{
    return !changes().isEmpty();
}

void SetFixtureInstancePositionCommand::exchange(FixtureInstancePositionChanges& changes,
                                                 TimelineBuilder::OperationsMap& rebuilds)
{
    changes.apply(rebuilds);
}
