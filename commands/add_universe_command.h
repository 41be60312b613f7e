// Creates output universes (typed array 30) of the project's controller at the given addresses,
// as one "New Universe" undo step. Addresses already in use (and repeats within the list) are
// dropped before the push; nothing left refuses the push silently, too many eDMX outputs or
// universes by the capacity messages of the operations. Undo removes the universes with what
// refers to them; redo brings them back with their ids. The configure-outputs helper pushes it.
#pragma once

#include "commands/tovik_undo_command.h"

#include "operations/removed_universe.h"

#include "model/universe_address.h"

#include <cstdint>
#include <vector>

class AddUniverseCommand : public TovikUndoCommand
{
public:
    AddUniverseCommand(TovikAppEngine& engine, const std::vector<UniverseAddress>& addresses,
                       QUndoCommand* parent = nullptr);
    ~AddUniverseCommand() override;

    bool prepare() override;

    // The addresses still to create: after prepare the free ones, empty after the first redo.
    const std::vector<UniverseAddress>& addresses() const { return m_addresses; }
    // The ids of the universes created, in creation order.
    std::vector<std::uint32_t> createdUniverses() const;

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;
    void onFailure() override;

private:
    struct Created
    {
        std::uint32_t universeId;
        // Empty while the universe exists.
        RemovedUniverse removed;
    };

    std::vector<UniverseAddress> m_addresses;
    std::vector<Created> m_created;
};
