// Creates KiNET power supplies with one KiNET universe per port: several of one library type
// ("Create KiNET power supply") or one per supply found on the network ("Add KiNET power
// supply"), within the supply capacity, the eDMX limit and the universe capacity, each refusal
// with its message. The first execution runs the operations; undo and redo swap the recorded
// object versions. The created universes leave the selection before every undo.
#pragma once

#include "commands/tovik_undo_command.h"

#include "operations/kinet_power_supply_record.h"

#include "zelkor_core/containers/bitvector.h"

#include <set>
#include <vector>

class CreateKinetPowerSuppliesCommand : public TovikUndoCommand
{
public:
    // `count` supplies of the type, without name or address.
    CreateKinetPowerSuppliesCommand(TovikAppEngine& engine, const KinetPowerSupplyType& type,
                                    int count, QUndoCommand* parent = nullptr);
    // One supply per record, by ascending address; a record at an address that a supply of the
    // project already uses is dropped when the command is pushed.
    CreateKinetPowerSuppliesCommand(TovikAppEngine& engine,
                                    const std::set<KinetPowerSupplyRecord>& discovered,
                                    QUndoCommand* parent = nullptr);
    ~CreateKinetPowerSuppliesCommand() override;

    bool prepare() override;

    const std::vector<KinetPowerSupplyRecord>& specs() const { return m_specs; }
    // Set by the first redo.
    const bitvector& createdSupplies() const { return m_createdSupplies; }
    const bitvector& createdUniverses() const { return m_createdUniverses; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    void create();

    std::vector<KinetPowerSupplyRecord> m_specs;
    bitvector m_createdSupplies;
    bitvector m_createdUniverses;
};
