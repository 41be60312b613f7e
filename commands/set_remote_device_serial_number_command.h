// "Set device serial number": gives a remote device a serial number (index 0). Serial numbers
// stay unique per device type: a device of the same type that holds the number, under any
// index, loses it. The device helpers push it. Refused for a missing device or an unchanged
// number. Undoes by record and swap, so the other device's number comes back too.
#pragma once

#include "commands/recorded_edit_command.h"

#include <QString>

#include <cstdint>

class SetRemoteDeviceSerialNumberCommand : public RecordedEditCommand
{
public:
    SetRemoteDeviceSerialNumberCommand(std::uint32_t deviceId, const QString& serialNumber,
                                       QUndoCommand* parent = nullptr);
    ~SetRemoteDeviceSerialNumberCommand() override;

    bool prepare() override;

protected:
    void firstExecution() override;

private:
    std::uint32_t m_device;
    QString m_serialNumber;
};
