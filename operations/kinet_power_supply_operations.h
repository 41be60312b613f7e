// Creating and removing the project's KiNET power supplies (typed array 21) with their user
// numbers and the usage entries of their address and number. Their universes (protocol 8, one
// per port) are made and removed by the calling commands through the universe operations. Run
// inside the caller's edit transaction.
#pragma once

#include "operations/kinet_power_supply_record.h"

#include "model/kinet_power_supply.h"

#include "archive/const_object_ptr.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>

namespace PendaxOperations {

// A new supply of the type with the name and address. It takes the wanted number when that is
// free, else the next free number.
std::uint32_t createKinetPowerSupply(const KinetPowerSupplyType& type, const QString& name,
                                     std::uint32_t ipAddress, std::int32_t wantedNumber);
std::uint32_t createKinetPowerSupplyFromRecord(const KinetPowerSupplyRecord& record,
                                               std::int32_t wantedNumber);
// Removes the supply, drops its usage entries and releases its number; a missing supply gives a
// null handle and changes nothing.
Archive::ConstObjectPtr<KinetPowerSupply> removeKinetPowerSupply(std::uint32_t supplyId);
// Removes the supplies of the set in ascending id order.
void discardKinetPowerSupplies(const boost::dynamic_bitset<>& supplyIds);
// Puts a removed supply back under its id, with its usage entries and its number.
void restoreKinetPowerSupply(const Archive::ConstObjectPtr<KinetPowerSupply>& supply);

} // namespace PendaxOperations
