#include "commands/add_direct_connect_address_command.h"

#include "commands/direct_connect_address_edits.h"

#include <QCoreApplication>

AddDirectConnectAddressCommand::AddDirectConnectAddressCommand(const QString& address,
                                                               QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("AddDirectConnectAddressCommand",
                                                 "Add Direct Connect Address"),
                     parent),
      m_address(address)
{
}

AddDirectConnectAddressCommand::~AddDirectConnectAddressCommand() = default;

bool AddDirectConnectAddressCommand::prepare()
{
    const auto list = DirectConnectAddressEdits::committed();
    return list && list->canAdd(m_address);
}

void AddDirectConnectAddressCommand::doRedo()
{
    DirectConnectAddressEdits::insert(m_address);
}

void AddDirectConnectAddressCommand::doUndo()
{
    DirectConnectAddressEdits::erase(m_address);
}
