// "Configure Remote Site connection": links the project to a site of the remote portal, or
// (without a connection) removes the link. The remote-site pages push it. Refused when it would
// change nothing, including a disconnect of a project without a link. The first redo stores the
// connection and lets it go; later steps swap the recorded versions.
#pragma once

#include "commands/tovik_undo_command.h"

#include <memory>

class CloudConnection;

class SetCloudConnectionCommand : public TovikUndoCommand
{
public:
    SetCloudConnectionCommand(std::shared_ptr<const CloudConnection> connection,
                              TovikAppEngine& engine);
    ~SetCloudConnectionCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    std::shared_ptr<const CloudConnection> m_connection;
};
