#include "operations/remote_device_operations.h"

#include "operations/dali_interface_operations.h"

#include "appengine/usage_tracker.h"

#include "model/audio_buses.h"
#include "model/timecode_buses.h"

#include "archive/object_access.h"

namespace PendaxOperations {

namespace {

constexpr Archive::ArrayId remoteDeviceArrayId = 20;
constexpr std::uint32_t daliSlotOwnerKind = 20;
constexpr std::uint32_t highestRemoteDeviceNumber = 200;
constexpr std::uint8_t muvADeviceType = 105;
constexpr std::uint8_t muvAAudioInputMode = 1;
constexpr std::uint8_t muvATimecodeInputMode = 2;
constexpr int timecodeBusBase = 100;
constexpr int audioBusBase = 200;

bool isGnvScreenType(std::uint8_t type)
{
    return type >= 111 && type <= 113;
}

bool isWkqPanelType(std::uint8_t type)
{
    return type >= 116 && type <= 118;
}

std::size_t daliSlotsOfType(std::uint8_t type)
{
    if (type == 106)
        return 1;
    return type == 115 ? 4 : 0;
}

// Marks a timecode bus (code 100-111) or an audio bus (code 200-203) used or free; other codes,
// and a project without the bus objects, change nothing.
void setTimecodeBusUsed(int code, bool used)
{
    const int index = code - timecodeBusBase;
    if (index < 0 || std::size_t(index) >= TimecodeBuses::busCount)
        return;
    const Archive::ObjectPtr<TimecodeBuses> buses =
        Archive::editObject<TimecodeBuses>(TimecodeBuses::singletonId);
    if (!buses)
        return;
    if (used)
        buses->markUsed(std::size_t(index));
    else
        buses->markUnused(std::size_t(index));
}

void setAudioBusUsed(int code, bool used)
{
    const int index = code - audioBusBase;
    if (index < 0 || std::size_t(index) >= AudioBuses::busCount)
        return;
    const Archive::ObjectPtr<AudioBuses> buses =
        Archive::editObject<AudioBuses>(AudioBuses::singletonId);
    if (!buses)
        return;
    if (used)
        buses->markUsed(std::size_t(index));
    else
        buses->markUnused(std::size_t(index));
}

// The buses a MUV A holds: its own timecode bus and the bus of its input mode.
void setMuvABusesUsed(const RemoteDevice& device, bool used)
{
    if (device.deviceType() != muvADeviceType)
        return;
    if (device.timecodeBus() != 0)
        setTimecodeBusUsed(device.timecodeBus(), used);
    if (device.inputMode() == muvATimecodeInputMode)
        setTimecodeBusUsed(device.inputBus(), used);
    else if (device.inputMode() == muvAAudioInputMode)
        setAudioBusUsed(device.inputBus(), used);
}

void fillDaliSlots(RemoteDevice& device, const RemoteDeviceSpec& spec)
{
    const std::size_t slotCount = daliSlotsOfType(spec.type);
    if (slotCount == 0 || spec.ids.size() < slotCount)
        return;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        device.setDaliInterfaceId(std::uint32_t(slot), spec.ids[slot]);
        setDaliInterfaceController(spec.ids[slot], std::int32_t(spec.controller));
    }
}

} // namespace

std::uint32_t nextRemoteDeviceNumber(std::uint8_t type)
{
    for (std::uint32_t number = 1; number <= highestRemoteDeviceNumber; ++number) {
        const std::uint8_t address[2] = {type, std::uint8_t(number)};
        if (!UsageTracker::isRemoteDeviceAddressUsed(address))
            return number;
    }
    return highestRemoteDeviceNumber + 1;
}

std::uint32_t createRemoteDevice(const RemoteDeviceSpec& spec)
{
    const Archive::ObjectPtr<RemoteDevice> device =
        Archive::ObjectPtr<RemoteDevice>::create(RDKey(spec.type, spec.number));
    device->setName(spec.name);
    device->setControllerId(spec.controller);
    if (isGnvScreenType(spec.type) && !spec.ids.empty())
        device->setStationId(spec.ids.front());
    if (isWkqPanelType(spec.type))
        device->setSerialNumber(spec.name, 0);
    fillDaliSlots(*device, spec);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(remoteDeviceArrayId, id, device);
    UsageTracker::addRemoteDevice(*device);
    return id;
}

Archive::ConstObjectPtr<RemoteDevice> removeRemoteDevice(std::uint32_t deviceId)
{
    const Archive::ConstObjectPtr<RemoteDevice> device =
        Archive::findCurrentObject<RemoteDevice>(deviceId);
    if (!device)
        return device;
    UsageTracker::removeRemoteDevice(*device);
    setMuvABusesUsed(*device, false);
    Archive::removeObject(remoteDeviceArrayId, device);
    return device;
}

void restoreRemoteDevice(const Archive::ConstObjectPtr<RemoteDevice>& device)
{
    if (!device)
        return;
    setMuvABusesUsed(*device, true);
    // Back in the array first: registering a DALI unit counts its interfaces on the controller
    // that the device, as the database now holds it, names.
    Archive::restoreObject(remoteDeviceArrayId, device, Archive::INVALID_OBJECT);
    UsageTracker::addRemoteDevice(*device);
}

std::int32_t setRemoteDeviceDaliInterface(std::uint32_t deviceId, std::uint32_t slot,
                                          std::int32_t interfaceId)
{
    const Archive::ObjectPtr<RemoteDevice> device = Archive::editObject<RemoteDevice>(deviceId);
    if (!device || slot >= device->daliInterfaceCount())
        return -1;
    const std::uint32_t former = device->daliInterfaceId(slot);
    const std::uint32_t wanted = std::uint32_t(interfaceId);
    if (former == wanted)
        return std::int32_t(former);
    device->setDaliInterfaceId(slot, wanted);
    if (former != Archive::INVALID_OBJECT) {
        UsageTracker::removeDaliInterface(former);
        setDaliInterfaceController(former, -1);
    }
    if (wanted != Archive::INVALID_OBJECT) {
        UsageTracker::addDaliInterface(wanted,
                                       DaliInterfaceOwner{daliSlotOwnerKind, deviceId, slot});
        setDaliInterfaceController(wanted, std::int32_t(device->controllerId()));
    }
    return std::int32_t(former);
}

void swapRemoteDeviceStations(std::map<std::uint32_t, std::int32_t>& stations)
{
    for (auto& entry : stations) {
        const Archive::ObjectPtr<RemoteDevice> device =
            Archive::editObject<RemoteDevice>(entry.first);
        if (!device || !device->isGnvScreen())
            continue;
        const std::uint32_t former = device->stationId();
        // The station link lives in the device's registration: register it again under the
        // new station.
        UsageTracker::removeRemoteDevice(*device);
        device->setStationId(std::uint32_t(entry.second));
        UsageTracker::addRemoteDevice(*device);
        entry.second = std::int32_t(former);
    }
}

void setRemoteDeviceIoChannels(const boost::dynamic_bitset<>& deviceIds, std::uint32_t index,
                               const RemoteDevice::IoChannel& channel,
                               std::map<std::uint32_t, RemoteDevice::IoChannel>& former)
{
    for (std::size_t id = deviceIds.find_first(); id != boost::dynamic_bitset<>::npos;
         id = deviceIds.find_next(id)) {
        const Archive::ObjectPtr<RemoteDevice> device =
            Archive::editObject<RemoteDevice>(std::uint32_t(id));
        if (!device || !device->isIoUnit() || index >= RemoteDevice::ioChannelCount)
            continue;
        former.emplace(std::uint32_t(id), device->ioChannel(index));
        device->setIoChannel(index, channel);
    }
}

void applyRemoteDeviceIoChannels(const std::map<std::uint32_t, RemoteDevice::IoChannel>& channels,
                                 std::uint32_t index)
{
    for (const auto& entry : channels) {
        const Archive::ObjectPtr<RemoteDevice> device =
            Archive::editObject<RemoteDevice>(entry.first);
        if (device)
            device->setIoChannel(index, entry.second);
    }
}

} // namespace PendaxOperations
