// Sets the x and/or the y coordinate of placed fixtures (the X and Y fields of the fixture
// panel); an absent coordinate keeps each instance's own. Moves stop at the instance's space
// outline and are truncated to whole plan units. No undo text. Merges with the next set or
// offset command that moves the same instances, so a run of nudges is one step.
#pragma once

#include "commands/exchange_command.h"
#include "commands/fixture_instance_position_changes.h"

#include <optional>

class SetFixtureInstancePositionCommand : public ExchangeCommand<FixtureInstancePositionChanges>
{
public:
    SetFixtureInstancePositionCommand(const bitvector& instances, std::optional<double> x,
                                      std::optional<double> y);
    SetFixtureInstancePositionCommand(Archive::ObjectId instance, std::optional<double> x,
                                      std::optional<double> y);
    ~SetFixtureInstancePositionCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    bool prepare() override;

    // What the next step exchanges.
    const FixtureInstancePositionChanges& changes() const { return stored(); }

protected:
    SetFixtureInstancePositionCommand();
    FixtureInstancePositionChanges& recordedChanges() { return stored(); }

    void exchange(FixtureInstancePositionChanges& changes,
                  TimelineBuilder::OperationsMap& rebuilds) override;
};
