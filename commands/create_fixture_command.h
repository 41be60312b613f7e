// "New Fixture": one new fixture of a project fixture model, each with one instance, at every
// position of a list in one space; the fixtures take the lowest free numbers and counting
// effect orders and join the model's default group. Undo removes them (and the default group
// when the creation made it), redo brings the same objects back. The fixture painter pushes it
// when fixtures are dropped from the library.
#pragma once

#include "commands/fixture_creation_command.h"

#include "model/fixture_model_key.h"
#include "model/fixture_settings.h"

#include <QPoint>

#include <cstdint>
#include <vector>

class CreateFixtureCommand : public FixtureCreationCommand
{
public:
    CreateFixtureCommand(const FixtureModelKey& modelKey, std::uint32_t spaceId,
                         std::vector<QPoint> positions, TovikAppEngine& engine);
    ~CreateFixtureCommand() override;

    bool prepare() override;

protected:
    void createFirst() override;

private:
    std::vector<QPoint> m_positions;
    FixtureSettings m_settings;
};
