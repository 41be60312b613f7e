#include "operations/kinet_power_supply_operations.h"

#include "appengine/usage_tracker.h"

#include "archive/object_access.h"

namespace PendaxOperations {

namespace {

constexpr Archive::ArrayId kinetSupplyKind = 21;

std::uint32_t claimSupplyNumber(std::int32_t wantedNumber)
{
    if (wantedNumber > 0 && UsageTracker::isIdFree(kinetSupplyKind, std::uint32_t(wantedNumber))) {
        UsageTracker::claimId(kinetSupplyKind, std::uint32_t(wantedNumber), true);
        return std::uint32_t(wantedNumber);
    }
    return UsageTracker::claimNextId(kinetSupplyKind);
}

} // namespace

std::uint32_t createKinetPowerSupply(const KinetPowerSupplyType& type, const QString& name,
                                     std::uint32_t ipAddress, std::int32_t wantedNumber)
{
    const Archive::ObjectPtr<KinetPowerSupply> supply =
        Archive::ObjectPtr<KinetPowerSupply>::create(type, KinetPowerSupply::defaultIpAddress);
    supply->setNumber(claimSupplyNumber(wantedNumber));
    supply->setName(name);
    supply->setIpAddress(ipAddress);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(kinetSupplyKind, id, supply);
    UsageTracker::setKinetPowerSupplyAddress(ipAddress, id, true);
    UsageTracker::setKinetPowerSupplyNumber(supply->number(), id, true);
    return id;
}

std::uint32_t createKinetPowerSupplyFromRecord(const KinetPowerSupplyRecord& record,
                                               std::int32_t wantedNumber)
{
    return createKinetPowerSupply(record.type, record.name, record.ipAddress, wantedNumber);
}

Archive::ConstObjectPtr<KinetPowerSupply> removeKinetPowerSupply(std::uint32_t supplyId)
{
    const Archive::ConstObjectPtr<KinetPowerSupply> supply =
        Archive::findCurrentObject<KinetPowerSupply>(supplyId);
    if (!supply)
        return supply;
    Archive::removeObject(kinetSupplyKind, supply);
    UsageTracker::setKinetPowerSupplyAddress(supply->ipAddress(), supply->id, false);
    UsageTracker::releaseId(kinetSupplyKind, supply->number());
    UsageTracker::setKinetPowerSupplyNumber(supply->number(), supply->id, false);
    return supply;
}

void discardKinetPowerSupplies(const boost::dynamic_bitset<>& supplyIds)
{
    for (std::size_t id = supplyIds.find_first(); id != boost::dynamic_bitset<>::npos;
         id = supplyIds.find_next(id))
        removeKinetPowerSupply(std::uint32_t(id));
}

void restoreKinetPowerSupply(const Archive::ConstObjectPtr<KinetPowerSupply>& supply)
{
    if (!supply)
        return;
    Archive::restoreObject(kinetSupplyKind, supply, Archive::INVALID_OBJECT);
    // The removal released the number: claim it again (without moving the search hint), or a
    // supply created meanwhile could take the same number.
    if (supply->number() != 0)
        UsageTracker::claimId(kinetSupplyKind, supply->number(), false);
    UsageTracker::setKinetPowerSupplyAddress(supply->ipAddress(), supply->id, true);
    UsageTracker::setKinetPowerSupplyNumber(supply->number(), supply->id, true);
}

} // namespace PendaxOperations
