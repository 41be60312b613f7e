// "New Fixture": one new fixture of a project fixture model, each with one instance, at every
// position of a list in one space; the fixtures take the lowest free numbers and counting
// effect orders and join the model's default group. Undo removes them (and the default group
// when the creation made it), redo brings the same objects back. The fixture painter pushes it
// when fixtures are dropped from the library.
#pragma once

#include "commands/tovik_undo_command.h"

#include "operations/fixture_cleaner.h"
#include "operations/fixture_creation.h"

#include "model/fixture_instance_settings.h"
#include "model/fixture_model_key.h"
#include "model/fixture_settings.h"

#include <QPoint>

#include <cstdint>
#include <vector>

class CreateFixtureCommand : public TovikUndoCommand
{
public:
    CreateFixtureCommand(const FixtureModelKey& modelKey, std::uint32_t spaceId,
                         std::vector<QPoint> positions, TovikAppEngine& engine);
    ~CreateFixtureCommand() override;

    bool prepare() override;

    // 2000 bits: the fixtures the first execution created.
    bitvector createdFixtureIds() const;

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

private:
    void collectSpaceWork();

    std::vector<QPoint> m_positions;
    FixtureSettings m_settings;
    FixtureInstanceSettings m_instanceTemplate;
    PendaxOperations::CreatedFixtures m_created;
    PendaxOperations::FixtureCleaner m_cleaner;
    TimelineBuilder::OperationsMap m_rebuilds;
    // Set by a failed first execution: nothing was created, so no later step has work.
    bool m_inert = false;
};
