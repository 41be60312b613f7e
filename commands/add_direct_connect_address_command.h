// "Add Direct Connect Address": adds an address to the project's list of direct-connect addresses,
// at which the application keeps looking for devices while the project is open. Refused silently
// when the list already holds it or when it is no valid address: the address pattern, a port of
// 1 to 65535, and an all-numeric name only as a dotted IPv4 address. The find-device wizard page
// pushes it; undo takes the address out again.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include <QString>

class AddDirectConnectAddressCommand : public ArchiveCommand
{
public:
    explicit AddDirectConnectAddressCommand(const QString& address, QUndoCommand* parent = nullptr);
    ~AddDirectConnectAddressCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    QString m_address;
};
