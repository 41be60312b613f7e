#include "commands/set_cloud_connection_command.h"

#include "commands/operations/remote_site_operations.h"

#include <QCoreApplication>

SetCloudConnectionCommand::SetCloudConnectionCommand(
    std::shared_ptr<const CloudConnection> connection, TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("SetCloudConnectionCommand",
                                                   "Configure Remote Site connection"),
                       engine),
      m_connection(std::move(connection))
{
}

SetCloudConnectionCommand::~SetCloudConnectionCommand() = default;

bool SetCloudConnectionCommand::prepare()
{
    return TovikOperations::cloudConnectionDiffers(m_connection);
}

void SetCloudConnectionCommand::doRedo()
{
    recordOrSwap([this] { TovikOperations::setCloudConnection(m_connection); });
}

void SetCloudConnectionCommand::doUndo()
{
    recordOrSwap({});
}

void SetCloudConnectionCommand::afterCommit()
{
    // Stored in the project now; the record carries it from here on.
    m_connection.reset();
    keepCapturedEdits();
}
