// "New Fixture Instance": further instances of one existing fixture at a list of positions. A
// fixture placed nowhere before takes the next effect order of the target space; one that has
// instances keeps its order. Pushed when a patched fixture is dropped from the patch view or an
// instance is cloned. Undoes by record and swap.
#pragma once

#include "commands/tovik_undo_command.h"

#include "model/fixture_instance_settings.h"

#include <QPoint>

#include <cstdint>
#include <vector>

class CreateFixtureInstanceCommand : public TovikUndoCommand
{
public:
    CreateFixtureInstanceCommand(std::uint32_t fixtureId,
                                 const FixtureInstanceSettings& instanceTemplate,
                                 std::vector<QPoint> positions, TovikAppEngine& engine);
    ~CreateFixtureInstanceCommand() override;

    bool prepare() override;

    // 4000 bits: the instances the first execution created.
    const bitvector& createdInstanceIds() const { return m_created; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    std::uint32_t m_fixtureId;
    FixtureInstanceSettings m_instanceTemplate;
    std::vector<QPoint> m_positions;
    // The order to give the fixture, or -1.
    std::int32_t m_order = -1;
    bitvector m_created;
    TimelineBuilder::OperationsMap m_rebuilds;
};
