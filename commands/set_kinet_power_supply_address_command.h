// Sets the IPv4 address of one KiNET power supply ("Set Power Supply Address"), keeping the
// address claims of the usage records in step. An address without a host part, or one that
// another supply uses, is refused with a message; 0 clears the address. Redo and undo exchange
// the stored and the supply's address.
#pragma once

#include "commands/pending_exchange.h"

#include "zelkor_widgets/archive_command.h"

#include <cstdint>

class SetKinetPowerSupplyAddressCommand : public ArchiveCommand
{
public:
    SetKinetPowerSupplyAddressCommand(int supplyId, quint32 address,
                                      QUndoCommand* parent = nullptr);
    ~SetKinetPowerSupplyAddressCommand() override;

    bool prepare() override;

    // The host part of the address by its class (A: 24 bits, B: 16, C: 8, else all 32).
    static std::uint32_t hostPart(std::uint32_t address);

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;
    void onFailure() override;
    void afterExecute() override;

private:
    void exchange();
    void refuse(const QString& text) const;

    int m_supplyId;
    PendingExchange<std::uint32_t> m_address;
};
