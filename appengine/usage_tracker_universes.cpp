// Universe and output address usage: which universes a controller owns, which universe sits at
// an address, which numbers of each protocol are taken, and the universes of remote devices,
// DALI interfaces and KiNET power supplies.
#include "appengine/usage_tracker_access.h"

#include "model/controller.h"
#include "model/edmx_pass_through_bus.h"
#include "model/kinet_power_supply.h"
#include "model/remote_device.h"
#include "model/universe.h"

using namespace UsageAccess;

namespace {

constexpr std::size_t universeSetSize = 80;
constexpr Archive::ArrayId universeKind = 30;
// Numbers 0 ... 65534; 65535 is no number.
constexpr std::size_t universeNumberBits = 65535;

std::uint16_t kindCodeOf(const UniverseAddress& address)
{
    return static_cast<std::uint16_t>(address.type());
}

bool isNumberedKind(std::uint16_t kindCode)
{
    return kindCode == 1 || kindCode == 2 || kindCode == 4 || kindCode == 16 || kindCode == 1024;
}

void updateUniverseNumber(UniverseUsage& record, const Universe& universe, bool add)
{
    const std::uint16_t kindCode = kindCodeOf(universe.address());
    const std::uint32_t number = universe.address().value() & 0xFFFFu;
    if (number >= universeNumberBits)
        return;
    if (add) {
        bitvector& bits = record.usedUniverseNumbers[universe.controllerId()][kindCode];
        if (bits.size() != universeNumberBits)
            bits.resize(universeNumberBits);
        bits.set(number);
        return;
    }
    const auto controller = record.usedUniverseNumbers.find(universe.controllerId());
    if (controller == record.usedUniverseNumbers.end())
        return;
    const auto kind = controller->second.find(kindCode);
    if (kind != controller->second.end())
        assignBit(kind->second, number, false);
}

void updateSingleUniverse(std::map<std::uint32_t, std::uint32_t>& map, std::uint32_t key,
                          std::uint32_t universeId, bool add)
{
    if (add)
        map[key] = universeId;
    else
        map.erase(key);
}

void updateUniverseSet(IdSetMap& map, std::uint32_t key, std::uint32_t universeId, bool add)
{
    if (add) {
        map[key].insert(universeId);
        return;
    }
    const auto found = map.find(key);
    if (found == map.end())
        return;
    found->second.erase(universeId);
    if (found->second.empty())
        map.erase(found);
}

void updateKinetUniverse(const Universe& universe, bool add)
{
    const Archive::ObjectPtr<KinetPowerSupplyUsage> record = edit<KinetPowerSupplyUsage>();
    if (!record)
        return;
    if (add)
        record->kinetUniverses.insert(KinetUniverseEntry{universe.id, universe.address()});
    else
        record->kinetUniverses.get<KinetByUniverse>().erase(universe.id);
}

void setUniverseBit(bitvector& universes, std::uint32_t universeId)
{
    assignBit(universes, universeId, true);
}

void setUniverseBits(bitvector& universes, const IdSetMap& map, std::uint32_t key)
{
    const auto found = map.find(key);
    if (found == map.end())
        return;
    for (std::uint32_t universeId : found->second)
        setUniverseBit(universes, universeId);
}

void setMappedUniverseBit(bitvector& universes, const std::map<std::uint32_t, std::uint32_t>& map,
                          std::uint32_t key)
{
    const auto found = map.find(key);
    if (found != map.end())
        setUniverseBit(universes, found->second);
}

bitvector newUniverseSet()
{
    return bitvector(idSetSize(universeKind, universeSetSize));
}

// The universes of one remote device, from the record given.
void collectDeviceUniverses(const UniverseUsage& record, const RemoteDevice& device,
                            bitvector& universes)
{
    switch (device.deviceType()) {
    case 101:
    case 102:
    case 103:
        setMappedUniverseBit(universes, record.muvDmxUniverses, device.id);
        break;
    case 109:
    case 110:
    case 114:
        setUniverseBits(universes,
                        device.portMode() != 0 ? record.fqwSdiUniverses : record.fqwDmxUniverses,
                        device.id);
        break;
    case 106:
    case 115:
        for (std::uint32_t line = 0; line < device.daliInterfaceCount(); ++line) {
            const std::uint32_t interfaceId = device.daliInterfaceId(line);
            if (interfaceId != Archive::INVALID_OBJECT)
                setMappedUniverseBit(universes, record.daliUniverses, interfaceId);
        }
        break;
    default:
        break;
    }
}

bitvector committedDeviceUniverses(std::uint32_t remoteDeviceId)
{
    bitvector universes = newUniverseSet();
    const Archive::ConstObjectPtr<UniverseUsage> record = committed<UniverseUsage>();
    const Archive::ConstObjectPtr<RemoteDevice> device =
        Archive::findObject<RemoteDevice>(remoteDeviceId);
    if (record && device)
        collectDeviceUniverses(*record, *device, universes);
    return universes;
}

std::vector<UniverseAddress> usedAddresses(int kindCode)
{
    std::vector<UniverseAddress> addresses;
    const Archive::ConstObjectPtr<UniverseUsage> record = committed<UniverseUsage>();
    if (!record)
        return addresses;
    for (const auto& entry : record->universesByAddress) {
        if (kindCode < 0 || kindCodeOf(entry.first.second) == kindCode)
            addresses.push_back(entry.first.second);
    }
    return addresses;
}

} // namespace

void UsageTracker::addUniverse(const Universe& universe)
{
    {
        const Archive::ObjectPtr<UniverseUsage> record = edit<UniverseUsage>();
        if (!record)
            return;
        if (universe.controllerId() != Archive::INVALID_OBJECT)
            record->controllerUniverses[universe.controllerId()].insert(universe.id);
        record->universesByAddress[ControllerAddress(universe.controllerId(), universe.address())] =
            universe.id;
    }
    updateUniverseAddress(universe, true);
    const int feature = UsageTracker::protocolGuiFeature(kindCodeOf(universe.address()));
    if (feature >= 0)
        addGuiFeatureUsage(feature);
}

void UsageTracker::removeUniverse(const Universe& universe)
{
    {
        const Archive::ObjectPtr<UniverseUsage> record = edit<UniverseUsage>();
        if (!record)
            return;
        const auto owned = record->controllerUniverses.find(universe.controllerId());
        if (owned != record->controllerUniverses.end()) {
            owned->second.erase(universe.id);
            if (owned->second.empty())
                record->controllerUniverses.erase(owned);
        }
        record->universesByAddress.erase(
            ControllerAddress(universe.controllerId(), universe.address()));
    }
    updateUniverseAddress(universe, false);
    removeUniverseTypeFeature(kindCodeOf(universe.address()));
}

void UsageTracker::updateUniverseAddress(const Universe& universe, bool add)
{
    const std::uint16_t kindCode = kindCodeOf(universe.address());
    if (kindCode == 8) {
        updateKinetUniverse(universe, add);
    } else {
        const Archive::ObjectPtr<UniverseUsage> record = edit<UniverseUsage>();
        if (!record)
            return;
        const std::uint32_t owner = universe.address().value();
        if (isNumberedKind(kindCode))
            updateUniverseNumber(*record, universe, add);
        else if (kindCode == 32)
            updateSingleUniverse(record->dviUniverses, universe.controllerId(), universe.id, add);
        else if (kindCode == 64)
            updateSingleUniverse(record->muvDmxUniverses, owner, universe.id, add);
        else if (kindCode == 512)
            updateSingleUniverse(record->daliUniverses, owner, universe.id, add);
        else if (kindCode == 128)
            updateUniverseSet(record->fqwDmxUniverses, owner, universe.id, add);
        else if (kindCode == 256)
            updateUniverseSet(record->fqwSdiUniverses, owner, universe.id, add);
    }
    setUniverseKeys(universe, add);
}

void UsageTracker::setUniverseKey(std::uint32_t key, std::uint32_t universeId, bool add)
{
    if (key == 0)
        return;
    const Archive::ObjectPtr<UniverseUsage> record = edit<UniverseUsage>();
    if (!record)
        return;
    if (add)
        record->universesByKey.emplace(key, universeId);
    else
        record->universesByKey.erase(key);
}

void UsageTracker::setUniverseKeys(const Universe& universe, bool add)
{
    for (std::uint32_t key : universe.idSet())
        setUniverseKey(key, universe.id, add);
}

void UsageTracker::removeUniverseTypeFeature(std::uint16_t kindCode)
{
    const int feature = UsageTracker::protocolGuiFeature(kindCode);
    if (feature >= 0)
        removeGuiFeatureUsage(feature);
}

const std::set<std::uint32_t>& UsageTracker::getControllerUniverses(std::uint32_t controllerId)
{
    const Archive::ConstObjectPtr<UniverseUsage> record = current<UniverseUsage>();
    if (!record)
        return emptyIdSet();
    const auto found = record->controllerUniverses.find(controllerId);
    return found == record->controllerUniverses.end() ? emptyIdSet() : found->second;
}

std::uint32_t UsageTracker::findUniverseByAddress(std::uint32_t controllerId,
                                                  const UniverseAddress& address)
{
    const Archive::ConstObjectPtr<UniverseUsage> record = current<UniverseUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto found = record->universesByAddress.find(ControllerAddress(controllerId, address));
    return found == record->universesByAddress.end() ? Archive::INVALID_OBJECT : found->second;
}

bool UsageTracker::isUniverseAddressUsed(std::uint32_t controllerId, const UniverseAddress& address)
{
    const Archive::ConstObjectPtr<UniverseUsage> record = current<UniverseUsage>();
    if (!record)
        return false;
    const std::uint16_t kindCode = kindCodeOf(address);
    if (isNumberedKind(kindCode)) {
        const std::uint32_t number = address.value() & 0xFFFFu;
        if (number >= universeNumberBits)
            return false;
        const auto controller = record->usedUniverseNumbers.find(controllerId);
        if (controller == record->usedUniverseNumbers.end())
            return false;
        const auto kind = controller->second.find(kindCode);
        return kind != controller->second.end() && testBit(kind->second, number);
    }
    switch (kindCode) {
    case 32:
        return record->dviUniverses.count(controllerId) != 0;
    case 64:
        return record->muvDmxUniverses.count(address.value()) != 0;
    case 512:
        return record->daliUniverses.count(address.value()) != 0;
    default:
        return false;
    }
}

bool UsageTracker::isUniverseAddressUsedOnAnyController(const UniverseAddress& address)
{
    bool used = false;
    forEachCommitted<Controller>([&](const Controller& controller) {
        if (!used && isUniverseAddressUsed(controller.id, address))
            used = true;
    });
    return used;
}

std::uint32_t UsageTracker::getDaliInterfaceUniverse(std::uint32_t daliInterfaceId)
{
    const Archive::ConstObjectPtr<UniverseUsage> record = current<UniverseUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto found = record->daliUniverses.find(daliInterfaceId);
    return found == record->daliUniverses.end() ? Archive::INVALID_OBJECT : found->second;
}

bool UsageTracker::isUniverseKeyUsed(std::uint32_t key)
{
    return key != 0 && findUniverseByKey(key) != Archive::INVALID_OBJECT;
}

std::uint32_t UsageTracker::findUniverseByKey(std::uint32_t key)
{
    const Archive::ConstObjectPtr<UniverseUsage> record = current<UniverseUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto found = record->universesByKey.find(key);
    return found == record->universesByKey.end() ? Archive::INVALID_OBJECT : found->second;
}

void UsageTracker::addRemoteDeviceUniverses(std::uint32_t remoteDeviceId, bitvector& universes)
{
    const Archive::ConstObjectPtr<UniverseUsage> record = current<UniverseUsage>();
    const Archive::ConstObjectPtr<RemoteDevice> device =
        Archive::findCurrentObject<RemoteDevice>(remoteDeviceId);
    if (record && device)
        collectDeviceUniverses(*record, *device, universes);
}

bitvector UsageTracker::getRemoteDeviceUniverses(std::uint32_t remoteDeviceId)
{
    bitvector universes = newUniverseSet();
    addRemoteDeviceUniverses(remoteDeviceId, universes);
    return universes;
}

bitvector UsageTracker::getRemoteDevicesUniverses(const bitvector& remoteDeviceIds)
{
    bitvector universes = newUniverseSet();
    forEachSetBit(remoteDeviceIds,
                  [&](std::uint32_t device) { addRemoteDeviceUniverses(device, universes); });
    return universes;
}

bitvector UsageTracker::getRemoteDeviceSetUniverses(const std::set<std::uint32_t>& remoteDeviceIds)
{
    bitvector universes = newUniverseSet();
    for (std::uint32_t device : remoteDeviceIds)
        addRemoteDeviceUniverses(device, universes);
    return universes;
}

bool UsageTracker::hasRemoteDeviceUniverses(std::uint32_t remoteDeviceId)
{
    return committedDeviceUniverses(remoteDeviceId).any();
}

bool UsageTracker::isRemoteDeviceUniverseOnController(std::uint32_t remoteDeviceId,
                                                      std::uint32_t controllerId)
{
    bool found = false;
    forEachSetBit(committedDeviceUniverses(remoteDeviceId), [&](std::uint32_t universeId) {
        if (found)
            return;
        const Archive::ConstObjectPtr<Universe> universe =
            Archive::findObject<Universe>(universeId);
        found = universe && universe->controllerId() == controllerId;
    });
    return found;
}

std::vector<UniverseAddress> UsageTracker::getUsedUniverseAddresses()
{
    return usedAddresses(-1);
}

std::vector<UniverseAddress> UsageTracker::getUsedUniverseAddressesOfType(std::uint16_t kindCode)
{
    return usedAddresses(kindCode);
}

bool UsageTracker::hasFqwDmxUniverses()
{
    const Archive::ConstObjectPtr<UniverseUsage> record = committed<UniverseUsage>();
    return record && !record->fqwDmxUniverses.empty();
}

bool UsageTracker::hasFqwSdiUniverses()
{
    const Archive::ConstObjectPtr<UniverseUsage> record = committed<UniverseUsage>();
    return record && !record->fqwSdiUniverses.empty();
}

std::uint32_t UsageTracker::findKinetUniverse(std::uint32_t powerSupplyId, std::uint16_t port)
{
    const Archive::ConstObjectPtr<KinetPowerSupplyUsage> record = current<KinetPowerSupplyUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto& byAddress = record->kinetUniverses.get<KinetByAddress>();
    const auto found =
        byAddress.find(UniverseAddress(OutputDriverType::Kinet, powerSupplyId, port));
    return found == byAddress.end() ? Archive::INVALID_OBJECT : found->universeId;
}

bitvector UsageTracker::getKinetPowerSupplyUniverses(const bitvector& powerSupplyIds)
{
    bitvector universes = newUniverseSet();
    forEachSetBit(powerSupplyIds, [&](std::uint32_t supplyId) {
        const Archive::ConstObjectPtr<KinetPowerSupply> supply =
            Archive::findObject<KinetPowerSupply>(supplyId);
        if (!supply)
            return;
        for (std::uint32_t port = 0; port < supply->portCount() && port <= 0xFFFFu; ++port) {
            const std::uint32_t universeId = findKinetUniverse(supplyId, std::uint16_t(port));
            if (universeId != Archive::INVALID_OBJECT)
                setUniverseBit(universes, universeId);
        }
    });
    return universes;
}

std::uint32_t UsageTracker::getKinetPowerSupplyOfUniverse(std::uint32_t universeId)
{
    const Archive::ConstObjectPtr<KinetPowerSupplyUsage> record = current<KinetPowerSupplyUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto& byUniverse = record->kinetUniverses.get<KinetByUniverse>();
    const auto found = byUniverse.find(universeId);
    return found == byUniverse.end() ? Archive::INVALID_OBJECT : found->address.value();
}

std::uint32_t UsageTracker::findPassThroughBusForUniverse(std::uint32_t universeId)
{
    std::uint32_t busId = Archive::INVALID_OBJECT;
    forEachCommitted<EdmxPassThroughBus>([&](const EdmxPassThroughBus& bus) {
        if (busId == Archive::INVALID_OBJECT && bus.hasUniverse(universeId))
            busId = bus.id;
    });
    return busId;
}
