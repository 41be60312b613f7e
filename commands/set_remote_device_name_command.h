// "Set device name": names remote devices; a touch panel's device (one that belongs to a
// station) gives the name to its station instead. The remote device properties push it. A name
// that any of the devices (or its station) already bears changes none of them and refuses the
// push, as does a set without existing devices. Undoes by record and swap.
#pragma once

#include "commands/recorded_edit_command.h"

#include "zelkor_core/containers/bitvector.h"

#include <QString>

class SetRemoteDeviceNameCommand : public RecordedEditCommand
{
public:
    SetRemoteDeviceNameCommand(const bitvector& deviceIds, const QString& name,
                               QUndoCommand* parent = nullptr);
    ~SetRemoteDeviceNameCommand() override;

    bool prepare() override;

    const bitvector& devices() const { return m_devices; }

protected:
    void firstExecution() override;

private:
    bitvector m_devices;
    QString m_name;
};
