// "Set Controller Serial Number": assigns a controller found on the network to the project. The
// project controller takes the device's serial number and channel capacity, and the universes
// the user marked (because the project's patch exceeds the device's capacity) lose their patch.
// The assign-controller wizard pushes it. Refused silently when the project already holds the
// serial, whatever the capacity, and in a project without the controller. Undoes by record and
// swap; the touched timelines are queued for rebuilding after every execution.
#pragma once

#include "commands/tovik_undo_command.h"

#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include <QString>

class AssignDeviceToControllerCommand : public TovikUndoCommand
{
public:
    AssignDeviceToControllerCommand(const QString& serial, int channelCapacity,
                                    const bitvector& universeIds, TovikAppEngine& engine);
    ~AssignDeviceToControllerCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    void assign();

    QString m_serial;
    int m_channelCapacity;
    bitvector m_universeIds;
    TimelineBuilder::OperationsMap m_rebuilds;
};
