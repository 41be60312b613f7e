// Creating, removing, restoring and reassigning the project's output universes (typed array 30)
// together with what refers to them: the MUV remote device whose DMX port a universe is, the eDMX
// pass-through bus that lists it and the DMX recordings that play on it. The universe commands,
// the remote-device and KiNET commands and the DALI interface operations call these inside the
// edit transaction they own; the usage records are kept in step by explicit calls.
#pragma once

#include "operations/removed_universe.h"
#include "operations/universe_assignment.h"

#include "model/universe_address.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <map>
#include <vector>

class Universe;

namespace PendaxOperations {

// Universe id sets have one bit per possible universe id.
using UniverseIdSet = boost::dynamic_bitset<>;

// Adds a universe of the controller (-1 for none) at the address, with the protocol's defaults
// (an sACN universe gets priority 100 and every channel priority 255); answers its id.
std::uint32_t createUniverse(std::int32_t controllerId, const UniverseAddress& address);
// Removes the universe with everything that refers to it; a missing universe gives an empty
// record and changes nothing.
RemovedUniverse removeUniverse(std::uint32_t universeId);
// Removes the universes of the set in ascending id order, appending each record.
void removeUniverses(const UniverseIdSet& universeIds, RemovedUniverseList& removed);
// The same, dropping the records (for commands that replay the database's own edit record).
void discardUniverses(const UniverseIdSet& universeIds);
// Puts back what removeUniverse took away; a record without universe changes nothing.
void restoreUniverse(const RemovedUniverse& removed);
// Restores the records in list order and sets each restored id in the set (grown as needed).
void restoreUniverses(const RemovedUniverseList& removed, UniverseIdSet& restoredIds);
// Takes the universe out of every DMX recording that plays on it; answers the former maps.
std::map<std::uint32_t, DmxRecording::UniverseMap>
detachUniverseFromRecordings(const Universe& universe);
// Exchanges the writable universe's controller and bus with the assignment's; running it again
// with the returned assignment undoes it.
void swapUniverseAssignment(Universe& universe, UniverseAssignment& assignment);
// Sets the mode byte of the remote device and answers the former one; 1 when no remote device
// has that id.
std::uint8_t setRemoteDeviceMode(std::uint32_t remoteDeviceId, std::uint8_t mode);
// Swaps every entry in ascending universe id and marks the old and new controllers changed.
void reassignUniverses(std::map<std::uint32_t, UniverseAssignment>& assignments);
// Gives each sACN universe of the map its priority; universes of other protocols keep theirs.
void setSacnUniversePriorities(const std::map<std::uint32_t, std::uint8_t>& priorities);
// Whether a universe may be chosen under the protocol filter (-1 for any protocol).
bool isUniverseEligible(std::int32_t protocolFilter, const Universe& universe);
// The DMX addresses a channel count needs when wanted: port 0, and port 1 above 512 channels.
std::vector<UniverseAddress> dmxUniverseAddressesForChannels(bool wanted,
                                                             std::uint32_t channelCount);

} // namespace PendaxOperations
