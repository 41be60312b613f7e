// "Remove Direct Connect Address": takes an address out of the project's list of direct-connect
// addresses. Refused silently unless the list holds the address exactly (case-sensitive). The
// find-device wizard page pushes it; undo puts the address back.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include <QString>

class RemoveDirectConnectAddressCommand : public ArchiveCommand
{
public:
    explicit RemoveDirectConnectAddressCommand(const QString& address,
                                               QUndoCommand* parent = nullptr);
    ~RemoveDirectConnectAddressCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    QString m_address;
};
