#include "commands/set_fixture_instance_position_command.h"

#include "build/build_task.h"

#include "zelkor_widgets/undo_command_id.h"

SetFixtureInstancePositionCommand::SetFixtureInstancePositionCommand() : ArchiveCommand(QString())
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
    return command && !m_changes.skipsNext() && changes().coversSameInstances(command->changes());
}

bool SetFixtureInstancePositionCommand::prepare()
{
    return !changes().isEmpty();
}

void SetFixtureInstancePositionCommand::doRedo()
{
    apply();
}

void SetFixtureInstancePositionCommand::doUndo()
{
    apply();
}

void SetFixtureInstancePositionCommand::apply()
{
    if (FixtureInstancePositionChanges* working = m_changes.begin())
        working->apply(m_rebuilds);
}

void SetFixtureInstancePositionCommand::afterCommit()
{
    m_changes.commit();
    BuildTask::queueRebuilds(m_rebuilds);
    m_rebuilds.clear();
}

void SetFixtureInstancePositionCommand::onFailure()
{
    m_changes.fail();
}

void SetFixtureInstancePositionCommand::afterExecute()
{
    m_changes.finish();
    m_rebuilds.clear();
}
