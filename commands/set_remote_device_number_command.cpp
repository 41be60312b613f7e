#include "commands/set_remote_device_number_command.h"

#include "appengine/usage_tracker.h"

#include "model/remote_device.h"
#include "model/station.h"

#include "zelkor_widgets/undo_command_id.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

constexpr Archive::ArrayId numberedStationArray = 50;

} // namespace

SetRemoteDeviceNumberCommand::SetRemoteDeviceNumberCommand(std::uint32_t deviceId,
                                                           std::uint8_t number,
                                                           QUndoCommand* parent)
    : ExchangeCommand<std::pair<std::uint8_t, QString>>(
          QCoreApplication::translate("SetRemoteDeviceNumberCommand", "Set Remote Device Number"),
          parent),
      m_device(deviceId)
{
    stored().first = number;
}

SetRemoteDeviceNumberCommand::~SetRemoteDeviceNumberCommand() = default;

int SetRemoteDeviceNumberCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetRemoteDeviceNumberCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const SetRemoteDeviceNumberCommand*>(other);
    if (!command || !canMerge() || command->m_device != m_device)
        return false;
    // The later step put a serial number aside: the surviving step must give it back.
    if (!command->serialStash().isEmpty())
        stored().second = command->serialStash();
    return true;
}

bool SetRemoteDeviceNumberCommand::prepare()
{
    const auto device = Archive::findObject<RemoteDevice>(m_device);
    if (!device || device->deviceNumber() == number())
        return false;
    const std::uint8_t address[2] = {device->deviceType(), number()};
    if (UsageTracker::isRemoteDeviceAddressUsed(address))
        return false;
    return device->stationId() == Archive::INVALID_OBJECT ||
           UsageTracker::isIdFree(numberedStationArray, number());
}

void SetRemoteDeviceNumberCommand::exchange(std::pair<std::uint8_t, QString>& values,
                                            TimelineBuilder::OperationsMap&)
{
    const auto device = Archive::editObject<RemoteDevice>(m_device);
    if (!device)
        return;
    const std::uint8_t type = device->deviceType();
    const std::uint8_t remembered = device->deviceNumber();
    const std::uint8_t oldAddress[2] = {type, remembered};
    UsageTracker::setRemoteDeviceAddress(oldAddress, Archive::INVALID_OBJECT);
    device->setDeviceNumber(values.first);
    const std::uint8_t newAddress[2] = {type, values.first};
    UsageTracker::setRemoteDeviceAddress(newAddress, m_device);

    const std::uint8_t threshold = RemoteDevice::maxDeviceNumberForType(type);
    if (remembered > threshold && values.first <= threshold) {
        values.second = device->serialNumber(0);
        if (!values.second.isEmpty()) {
            device->clearSerialNumber(0);
            UsageTracker::removeRemoteDeviceSerialNumbers(m_device, 0);
        }
    } else if (!values.second.isEmpty()) {
        device->setSerialNumber(values.second, 0);
        UsageTracker::addRemoteDeviceSerialNumber(m_device, 0, type, values.second);
        values.second.clear();
    }

    const std::uint32_t stationId = device->stationId();
    if (stationId != Archive::INVALID_OBJECT) {
        UsageTracker::releaseId(numberedStationArray, remembered, stationId);
        UsageTracker::claimId(numberedStationArray, values.first, false, stationId);
        if (const auto station = Archive::editObject<Station>(stationId)) {
            UserObjectId userId = station->userObjectId();
            userId.setNumber(values.first);
            station->setUserObjectId(userId);
        }
    }
    values.first = remembered;
}
