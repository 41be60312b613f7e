// Numbering, creating, removing and restoring the project's remote devices (typed array 20) with
// what their type needs (the DALI interfaces of a DALI unit, the touch station of a touch screen,
// the timecode and audio buses of a MUV A), and changing their links. Run inside the caller's
// edit transaction; the usage records are kept in step.
#pragma once

#include "operations/remote_device_spec.h"

#include "model/remote_device.h"

#include "archive/const_object_ptr.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <map>

namespace PendaxOperations {

// The lowest number from 1 to 200 not taken for the type; 201 when every number is taken.
std::uint32_t nextRemoteDeviceNumber(std::uint8_t type);
// Adds the device the request describes; answers its id.
std::uint32_t createRemoteDevice(const RemoteDeviceSpec& spec);
// Removes the device, releasing the buses a MUV A holds; a missing device gives a null handle.
Archive::ConstObjectPtr<RemoteDevice> removeRemoteDevice(std::uint32_t deviceId);
// Puts a removed device back under its id, claiming its buses again.
void restoreRemoteDevice(const Archive::ConstObjectPtr<RemoteDevice>& device);
// Links the DALI interface (-1 for none) to the device's slot and binds it to the device's
// controller, unbinding the former one; answers the former interface (-1 for none).
std::int32_t setRemoteDeviceDaliInterface(std::uint32_t deviceId, std::uint32_t slot,
                                          std::int32_t interfaceId);
// Links each device of the map to the map's station (-1 for none) and leaves the former station
// in the map, so that running it again reverses it.
void swapRemoteDeviceStations(std::map<std::uint32_t, std::int32_t>& stations);

// The I/O channel at one index of several devices at once: the former entries are kept by
// device id, and applying a kept map writes them back.
void setRemoteDeviceIoChannels(const boost::dynamic_bitset<>& deviceIds, std::uint32_t index,
                               const RemoteDevice::IoChannel& channel,
                               std::map<std::uint32_t, RemoteDevice::IoChannel>& former);
void applyRemoteDeviceIoChannels(const std::map<std::uint32_t, RemoteDevice::IoChannel>& channels,
                                 std::uint32_t index);

} // namespace PendaxOperations
