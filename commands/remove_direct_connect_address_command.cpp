#include "commands/remove_direct_connect_address_command.h"

#include "commands/direct_connect_address_edits.h"

#include <QCoreApplication>

RemoveDirectConnectAddressCommand::RemoveDirectConnectAddressCommand(const QString& address,
                                                                     QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("RemoveDirectConnectAddressCommand",
                                                 "Remove Direct Connect Address"),
                     parent),
      m_address(address)
{
}

RemoveDirectConnectAddressCommand::~RemoveDirectConnectAddressCommand() = default;

bool RemoveDirectConnectAddressCommand::prepare()
{
    const auto list = DirectConnectAddressEdits::committed();
    return list && list->contains(m_address);
}

void RemoveDirectConnectAddressCommand::doRedo()
{
    DirectConnectAddressEdits::erase(m_address);
}

void RemoveDirectConnectAddressCommand::doUndo()
{
    DirectConnectAddressEdits::insert(m_address);
}
