// "Create Fixture Array": the fixtures of an array laid out with the array creation tool, one
// fixture with one instance per placement, all of the array's type in the array's space, at
// the placement's position and angle with the array's fixture size and shape. They take the
// next free numbers in ascending order (0 once none is left), counting effect orders from the
// space's next one, and join the model's default group. Undo removes them (and the group when
// the creation made it); redo brings the same objects back. A library type the project does not
// hold yet joins the project in the same step. The tool's undo framework pushes it
// onto the project's stack when the array is committed.
#pragma once

#include "commands/fixture_array.h"
#include "commands/fixture_creation_command.h"

#include "model/fixture_settings.h"

#include <vector>

class CreateFixtureArrayCommand : public FixtureCreationCommand
{
public:
    CreateFixtureArrayCommand(TovikAppEngine& engine, const FixtureArray& array,
                              std::vector<FixtureArrayPosition> placements);
    ~CreateFixtureArrayCommand() override;

    bool prepare() override;

protected:
    void createFirst() override;

private:
    std::vector<PendaxOperations::FixturePlacement> fixturePlacements() const;

    FixtureSettings m_description;
    std::vector<FixtureArrayPosition> m_placements;
    FixtureArray m_array;
};
