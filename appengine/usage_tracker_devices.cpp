// Remote devices, DALI interfaces and KiNET power supplies: which devices a controller carries,
// which addresses and serial numbers are taken, who owns each DALI interface and which power
// supply sits at an IPv4 address or user number.
#include "appengine/usage_tracker_access.h"

#include "model/remote_device.h"

#include "archive/database.h"

using namespace UsageAccess;

namespace {

constexpr std::uint32_t controllerOwnerKind = 19;
constexpr std::uint32_t remoteDeviceOwnerKind = 20;

RemoteDeviceAddress deviceAddress(const std::uint8_t address[2])
{
    return RemoteDeviceAddress{{address[0], address[1]}};
}

void setFeaturesAvailable(std::initializer_list<int> numbers, bool add)
{
    for (int number : numbers) {
        if (add)
            UsageTracker::addGuiFeatureAvailable(number);
        else
            UsageTracker::removeGuiFeatureAvailable(number);
    }
}

void countFeatureUse(int feature, bool add)
{
    if (add)
        UsageTracker::addGuiFeatureUsage(feature);
    else
        UsageTracker::removeGuiFeatureUsage(feature);
}

void insertSerialNumber(std::map<SerialNumberKey, SerialNumberOwner>& serials,
                        std::uint32_t objectId, std::uint32_t replicationId, std::uint8_t typeCode,
                        const QString& serial)
{
    if (serial.isEmpty())
        return;
    serials.emplace(SerialNumberKey(typeCode, serial), SerialNumberOwner{objectId, replicationId});
}

void eraseSerialNumbers(std::map<SerialNumberKey, SerialNumberOwner>& serials,
                        std::uint32_t objectId, std::uint32_t replicationId)
{
    for (auto at = serials.begin(); at != serials.end();) {
        const bool matches =
            at->second.objectId == objectId &&
            (replicationId == Archive::INVALID_OBJECT || at->second.replicationId == replicationId);
        at = matches ? serials.erase(at) : std::next(at);
    }
}

// The controller whose DALI interface count an owner changes; INVALID_OBJECT for none.
std::uint32_t countedController(const DaliInterfaceOwner& owner)
{
    if (owner.ownerKind == controllerOwnerKind)
        return owner.ownerId;
    if (owner.ownerKind != remoteDeviceOwnerKind)
        return Archive::INVALID_OBJECT;
    const Archive::ConstObjectPtr<RemoteDevice> device =
        Archive::findCurrentObject<RemoteDevice>(owner.ownerId);
    return device ? device->controllerId() : Archive::INVALID_OBJECT;
}

void changeDaliInterfaceCount(DaliInterfaceUsage& record, const DaliInterfaceOwner& owner,
                              std::int32_t delta)
{
    const std::uint32_t controller = countedController(owner);
    if (controller == Archive::INVALID_OBJECT)
        return;
    std::int32_t& count = record.controllerDaliInterfaceCounts[controller];
    count = std::max(0, count + delta);
    if (count <= 0)
        record.controllerDaliInterfaceCounts.erase(controller);
}

std::uint32_t findInMap(const std::map<std::uint32_t, std::uint32_t>& map, std::uint32_t key)
{
    const auto found = map.find(key);
    return found == map.end() ? Archive::INVALID_OBJECT : found->second;
}

void setSupplyEntry(std::map<std::uint32_t, std::uint32_t> KinetPowerSupplyUsage::*member,
                    std::uint32_t key, std::uint32_t supplyId, bool add)
{
    const Archive::ObjectPtr<KinetPowerSupplyUsage> record = edit<KinetPowerSupplyUsage>();
    if (!record)
        return;
    if (add)
        ((*record).*member).emplace(key, supplyId);
    else
        ((*record).*member).erase(key);
}

std::uint32_t findSupplyEntry(std::map<std::uint32_t, std::uint32_t> KinetPowerSupplyUsage::*member,
                              std::uint32_t key)
{
    const Archive::ConstObjectPtr<KinetPowerSupplyUsage> record = current<KinetPowerSupplyUsage>();
    return record ? findInMap((*record).*member, key) : Archive::INVALID_OBJECT;
}

// The type-specific part of adding (or removing) a remote device.
void registerDeviceType(const RemoteDevice& device, bool add)
{
    switch (device.deviceType()) {
    case 101:
    case 102:
    case 103:
        setFeaturesAvailable({4, 9, 10}, add);
        break;
    case 104:
    case 107:
        setFeaturesAvailable({16}, add);
        break;
    case 105:
        setFeaturesAvailable({11, 12, 13}, add);
        break;
    case 106:
    case 115:
        if (add)
            countFeatureUse(5, true);
        for (std::uint32_t line = 0; line < device.daliInterfaceCount(); ++line) {
            const std::uint32_t interfaceId = device.daliInterfaceId(line);
            if (interfaceId == Archive::INVALID_OBJECT)
                continue;
            if (add)
                UsageTracker::addDaliInterface(
                    interfaceId, DaliInterfaceOwner{remoteDeviceOwnerKind, device.id, line});
            else
                UsageTracker::removeDaliInterface(interfaceId);
        }
        if (!add)
            countFeatureUse(5, false);
        break;
    case 109:
    case 110:
    case 114:
        countFeatureUse(36, add);
        break;
    case 111:
    case 112:
    case 113: {
        if (device.stationId() == Archive::INVALID_OBJECT)
            break;
        const Archive::ObjectPtr<RemoteDeviceUsage> record = edit<RemoteDeviceUsage>();
        if (record && add)
            record->stationRemoteDevices.emplace(device.stationId(), device.id);
        else if (record)
            record->stationRemoteDevices.erase(device.stationId());
        break;
    }
    case 116:
    case 117:
    case 118: {
        countFeatureUse(8, add);
        const Archive::ObjectPtr<RemoteDeviceUsage> record = edit<RemoteDeviceUsage>();
        if (!record)
            break;
        if (add) {
            if (device.ipAddress() != Archive::INVALID_OBJECT)
                record->interfaceRemoteDevices[device.ipAddress()].insert(device.id);
            break;
        }
        for (auto at = record->interfaceRemoteDevices.begin();
             at != record->interfaceRemoteDevices.end();) {
            at->second.erase(device.id);
            at = at->second.empty() ? record->interfaceRemoteDevices.erase(at) : std::next(at);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

void UsageTracker::addRemoteDevice(const RemoteDevice& device)
{
    addGuiFeatureAvailable(17);
    const std::uint8_t address[2] = {device.deviceType(), device.deviceNumber()};
    setRemoteDeviceAddress(address, device.id);
    addRemoteDeviceToController(device.id, device.controllerId());
    for (const auto& serial : device.serialNumbers())
        addRemoteDeviceSerialNumber(device.id, serial.first, device.deviceType(), serial.second);
    registerDeviceType(device, true);
}

void UsageTracker::removeRemoteDevice(const RemoteDevice& device)
{
    removeGuiFeatureAvailable(17);
    const std::uint8_t address[2] = {device.deviceType(), device.deviceNumber()};
    setRemoteDeviceAddress(address, Archive::INVALID_OBJECT);
    removeRemoteDeviceFromController(device.id, device.controllerId());
    removeRemoteDeviceSerialNumbers(device.id, Archive::INVALID_OBJECT);
    registerDeviceType(device, false);
}

void UsageTracker::addRemoteDeviceToController(std::uint32_t remoteDeviceId,
                                               std::uint32_t controllerId)
{
    if (controllerId == Archive::INVALID_OBJECT)
        return;
    const Archive::ObjectPtr<RemoteDeviceUsage> record = edit<RemoteDeviceUsage>();
    if (record)
        record->controllerRemoteDevices[controllerId].insert(remoteDeviceId);
}

void UsageTracker::removeRemoteDeviceFromController(std::uint32_t remoteDeviceId,
                                                    std::uint32_t controllerId)
{
    if (controllerId == Archive::INVALID_OBJECT)
        return;
    const Archive::ObjectPtr<RemoteDeviceUsage> record = edit<RemoteDeviceUsage>();
    if (!record)
        return;
    const auto found = record->controllerRemoteDevices.find(controllerId);
    if (found != record->controllerRemoteDevices.end())
        found->second.erase(remoteDeviceId);
}

const std::set<std::uint32_t>&
UsageTracker::getRemoteDevicesOfController(std::uint32_t controllerId)
{
    const Archive::ConstObjectPtr<RemoteDeviceUsage> record = committed<RemoteDeviceUsage>();
    if (!record)
        return emptyIdSet();
    const auto found = record->controllerRemoteDevices.find(controllerId);
    return found == record->controllerRemoteDevices.end() ? emptyIdSet() : found->second;
}

std::uint32_t UsageTracker::getRemoteDeviceCount(std::uint32_t controllerId)
{
    return std::uint32_t(getRemoteDevicesOfController(controllerId).size());
}

std::uint32_t UsageTracker::findRemoteDevice(std::uint32_t stationId)
{
    const Archive::ConstObjectPtr<RemoteDeviceUsage> record = committed<RemoteDeviceUsage>();
    return record ? findInMap(record->stationRemoteDevices, stationId) : Archive::INVALID_OBJECT;
}

void UsageTracker::setRemoteDeviceAddress(const std::uint8_t address[2],
                                          std::uint32_t remoteDeviceId)
{
    const Archive::ObjectPtr<RemoteDeviceUsage> record = edit<RemoteDeviceUsage>();
    if (!record)
        return;
    if (remoteDeviceId == Archive::INVALID_OBJECT)
        record->remoteDeviceAddresses.erase(deviceAddress(address));
    else
        record->remoteDeviceAddresses[deviceAddress(address)] = remoteDeviceId;
}

bool UsageTracker::isRemoteDeviceAddressUsed(const std::uint8_t address[2])
{
    const Archive::ConstObjectPtr<RemoteDeviceUsage> record = committed<RemoteDeviceUsage>();
    return record && record->remoteDeviceAddresses.count(deviceAddress(address)) != 0;
}

std::uint32_t UsageTracker::findRemoteDeviceByAddress(const std::uint8_t address[2])
{
    const Archive::ConstObjectPtr<RemoteDeviceUsage> record = current<RemoteDeviceUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto found = record->remoteDeviceAddresses.find(deviceAddress(address));
    return found == record->remoteDeviceAddresses.end() ? Archive::INVALID_OBJECT : found->second;
}

void UsageTracker::addRemoteDeviceSerialNumber(std::uint32_t remoteDeviceId,
                                               std::uint32_t replicationId, std::uint8_t typeCode,
                                               const QString& serial)
{
    if (serial.isEmpty())
        return;
    const Archive::ObjectPtr<RemoteDeviceUsage> record = edit<RemoteDeviceUsage>();
    if (record)
        insertSerialNumber(record->remoteDeviceSerialNumbers, remoteDeviceId, replicationId,
                           typeCode, serial);
}

void UsageTracker::removeRemoteDeviceSerialNumbers(std::uint32_t remoteDeviceId,
                                                   std::uint32_t replicationId)
{
    const Archive::ObjectPtr<RemoteDeviceUsage> record = edit<RemoteDeviceUsage>();
    if (record)
        eraseSerialNumbers(record->remoteDeviceSerialNumbers, remoteDeviceId, replicationId);
}

SerialNumberOwner UsageTracker::findRemoteDeviceBySerialNumber(std::uint8_t typeCode,
                                                               const QString& serial)
{
    const Archive::ConstObjectPtr<RemoteDeviceUsage> record = current<RemoteDeviceUsage>();
    if (!record)
        return SerialNumberOwner();
    const auto found = record->remoteDeviceSerialNumbers.find(SerialNumberKey(typeCode, serial));
    return found == record->remoteDeviceSerialNumbers.end() ? SerialNumberOwner() : found->second;
}

void UsageTracker::addRemoteDeviceAddressUser(const std::uint8_t address[2], std::uint32_t userKind,
                                              std::uint32_t userId)
{
    const Archive::ObjectPtr<RemoteDeviceUsage> record = edit<RemoteDeviceUsage>();
    if (record)
        record->remoteDeviceAddressUsers[{deviceAddress(address), userKind}].insert(userId);
}

void UsageTracker::removeRemoteDeviceAddressUser(const std::uint8_t address[2],
                                                 std::uint32_t userKind, std::uint32_t userId)
{
    const Archive::ObjectPtr<RemoteDeviceUsage> record = edit<RemoteDeviceUsage>();
    if (!record)
        return;
    const auto found = record->remoteDeviceAddressUsers.find({deviceAddress(address), userKind});
    if (found == record->remoteDeviceAddressUsers.end())
        return;
    found->second.erase(userId);
    if (found->second.empty())
        record->remoteDeviceAddressUsers.erase(found);
}

const std::set<std::uint32_t>&
UsageTracker::getRemoteDeviceAddressUsers(const std::uint8_t address[2], std::uint32_t userKind)
{
    const Archive::ConstObjectPtr<RemoteDeviceUsage> record = committed<RemoteDeviceUsage>();
    if (!record)
        return emptyIdSet();
    const auto found = record->remoteDeviceAddressUsers.find({deviceAddress(address), userKind});
    return found == record->remoteDeviceAddressUsers.end() ? emptyIdSet() : found->second;
}

void UsageTracker::setInterfaceRemoteDevice(std::uint32_t interfaceId, std::uint32_t remoteDeviceId,
                                            bool add)
{
    const Archive::ObjectPtr<RemoteDeviceUsage> record = edit<RemoteDeviceUsage>();
    if (!record)
        return;
    std::set<std::uint32_t>& devices = record->interfaceRemoteDevices[interfaceId];
    if (add)
        devices.insert(remoteDeviceId);
    else
        devices.erase(remoteDeviceId);
}

const std::set<std::uint32_t>& UsageTracker::getInterfaceRemoteDevices(std::uint32_t interfaceId)
{
    const Archive::ConstObjectPtr<RemoteDeviceUsage> record = current<RemoteDeviceUsage>();
    if (!record)
        return emptyIdSet();
    const auto found = record->interfaceRemoteDevices.find(interfaceId);
    return found == record->interfaceRemoteDevices.end() ? emptyIdSet() : found->second;
}

bool UsageTracker::isInterfaceRemoteDevice(std::uint32_t interfaceId, std::uint32_t remoteDeviceId)
{
    return getInterfaceRemoteDevices(interfaceId).count(remoteDeviceId) != 0;
}

void UsageTracker::addDaliInterface(std::uint32_t interfaceId, const DaliInterfaceOwner& owner)
{
    if (interfaceId == Archive::INVALID_OBJECT)
        return;
    const Archive::ObjectPtr<DaliInterfaceUsage> record = edit<DaliInterfaceUsage>();
    if (!record || !record->daliInterfaceOwners.emplace(interfaceId, owner).second)
        return;
    changeDaliInterfaceCount(*record, owner, 1);
}

void UsageTracker::removeDaliInterface(std::uint32_t interfaceId)
{
    const Archive::ObjectPtr<DaliInterfaceUsage> record = edit<DaliInterfaceUsage>();
    if (!record)
        return;
    const auto found = record->daliInterfaceOwners.find(interfaceId);
    if (found == record->daliInterfaceOwners.end())
        return;
    changeDaliInterfaceCount(*record, found->second, -1);
    record->daliInterfaceOwners.erase(found);
}

DaliInterfaceOwner UsageTracker::findDaliInterface(std::uint32_t interfaceId)
{
    const Archive::ConstObjectPtr<DaliInterfaceUsage> record = current<DaliInterfaceUsage>();
    if (!record)
        return DaliInterfaceOwner();
    const auto found = record->daliInterfaceOwners.find(interfaceId);
    return found == record->daliInterfaceOwners.end() ? DaliInterfaceOwner() : found->second;
}

bool UsageTracker::isDaliInterfaceRegistered(std::uint32_t interfaceId)
{
    return findDaliInterface(interfaceId).ownerKind != Archive::INVALID_OBJECT;
}

std::int32_t UsageTracker::getControllerDaliInterfaceCount(std::uint32_t controllerId)
{
    const Archive::ConstObjectPtr<DaliInterfaceUsage> record = current<DaliInterfaceUsage>();
    if (!record)
        return 0;
    const auto found = record->controllerDaliInterfaceCounts.find(controllerId);
    return found == record->controllerDaliInterfaceCounts.end() ? 0 : found->second;
}

std::uint32_t UsageTracker::takeDaliInterfaceNumber()
{
    const Archive::ObjectPtr<DaliInterfaceUsage> record = edit<DaliInterfaceUsage>();
    return record ? record->nextDaliInterfaceNumber++ : 0;
}

void UsageTracker::setKinetPowerSupplyAddress(std::uint32_t address, std::uint32_t supplyId,
                                              bool add)
{
    if (address != 0)
        setSupplyEntry(&KinetPowerSupplyUsage::suppliesByAddress, address, supplyId, add);
}

bool UsageTracker::isKinetPowerSupplyAddressUsed(std::uint32_t address)
{
    // Without an open project no address is in use (the discovered KiNET table asks at any time).
    if (address == 0 || !Archive::Database::find(0))
        return false;
    return findKinetPowerSupplyByAddress(address) != Archive::INVALID_OBJECT;
}

std::uint32_t UsageTracker::findKinetPowerSupplyByAddress(std::uint32_t address)
{
    return findSupplyEntry(&KinetPowerSupplyUsage::suppliesByAddress, address);
}

void UsageTracker::setKinetPowerSupplyNumber(std::uint32_t number, std::uint32_t supplyId, bool add)
{
    setSupplyEntry(&KinetPowerSupplyUsage::suppliesByNumber, number, supplyId, add);
}

std::uint32_t UsageTracker::findKinetPowerSupplyByNumber(std::uint32_t number)
{
    return findSupplyEntry(&KinetPowerSupplyUsage::suppliesByNumber, number);
}
