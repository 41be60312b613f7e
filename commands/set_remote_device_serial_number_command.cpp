#include "commands/set_remote_device_serial_number_command.h"

#include "appengine/usage_records.h"
#include "appengine/usage_tracker.h"

#include "model/remote_device.h"

#include "archive/object_access.h"

#include <QCoreApplication>

SetRemoteDeviceSerialNumberCommand::SetRemoteDeviceSerialNumberCommand(std::uint32_t deviceId,
                                                                       const QString& serialNumber,
                                                                       QUndoCommand* parent)
    : RecordedEditCommand(QCoreApplication::translate("QObject", "Set device serial number"),
                          parent),
      m_device(deviceId), m_serialNumber(serialNumber)
{
}

SetRemoteDeviceSerialNumberCommand::~SetRemoteDeviceSerialNumberCommand() = default;

bool SetRemoteDeviceSerialNumberCommand::prepare()
{
    if (m_device == Archive::INVALID_OBJECT)
        return false;
    const auto device = Archive::findObject<RemoteDevice>(m_device);
    return device && device->serialNumber(0) != m_serialNumber;
}

void SetRemoteDeviceSerialNumberCommand::firstExecution()
{
    const auto device = Archive::editObject<RemoteDevice>(m_device);
    if (!device)
        return;
    const std::uint8_t type = device->deviceType();
    const SerialNumberOwner owner =
        m_serialNumber.isEmpty()
            ? SerialNumberOwner()
            : UsageTracker::findRemoteDeviceBySerialNumber(type, m_serialNumber);
    if (owner.objectId != Archive::INVALID_OBJECT && owner.objectId != m_device) {
        if (const auto holder = Archive::editObject<RemoteDevice>(owner.objectId)) {
            holder->clearSerialNumber(owner.replicationId);
            UsageTracker::removeRemoteDeviceSerialNumbers(owner.objectId, owner.replicationId);
        }
    }
    UsageTracker::removeRemoteDeviceSerialNumbers(m_device, 0);
    device->setSerialNumber(m_serialNumber, 0);
    UsageTracker::addRemoteDeviceSerialNumber(m_device, 0, type, m_serialNumber);
}
