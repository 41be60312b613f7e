#include "commands/set_remote_device_name_command.h"

#include "model/remote_device.h"
#include "model/station.h"

#include "archive/object_access.h"

#include <QCoreApplication>

SetRemoteDeviceNameCommand::SetRemoteDeviceNameCommand(const bitvector& deviceIds,
                                                       const QString& name, QUndoCommand* parent)
    : RecordedEditCommand(
          QCoreApplication::translate("SetRemoteDeviceNameCommand", "Set device name"), parent),
      m_devices(deviceIds), m_name(name)
{
}

SetRemoteDeviceNameCommand::~SetRemoteDeviceNameCommand() = default;

bool SetRemoteDeviceNameCommand::prepare()
{
    bool any = false;
    const bitvector given = m_devices;
    for (const std::size_t id : Zelkor::setBitIds(given)) {
        const auto device = Archive::findObject<RemoteDevice>(Archive::ObjectId(id));
        if (!device) {
            m_devices.reset(id);
            continue;
        }
        QString current = device->name();
        if (device->stationId() != Archive::INVALID_OBJECT) {
            const auto station = Archive::findObject<Station>(device->stationId());
            // A device whose station is gone counts as bearing the name.
            current = station ? station->getUserName() : m_name;
        }
        if (current == m_name) {
            m_devices.reset();
            return false;
        }
        any = true;
    }
    return any;
}

void SetRemoteDeviceNameCommand::firstExecution()
{
    for (const std::size_t id : Zelkor::setBitIds(m_devices)) {
        const auto device = Archive::findCurrentObject<RemoteDevice>(Archive::ObjectId(id));
        if (!device)
            continue;
        if (device->stationId() == Archive::INVALID_OBJECT) {
            if (const auto writable = Archive::editObject<RemoteDevice>(Archive::ObjectId(id)))
                writable->setName(m_name);
        } else if (const auto station = Archive::editObject<Station>(device->stationId())) {
            station->setUserName(m_name);
        }
    }
}
