// DALI objects for tests that run against a project database: a controller of a kind with a
// serial, carrying one DALI interface (its user number given) and that interface's DALI
// universe, or a remote device of type 115 under it carrying interfaces on its four lines;
// the usage records are rebuilt after each addition. Call inside a transaction.
#pragma once

#include "appengine/usage_tracker.h"
#include "model/controller.h"
#include "model/dali_interface.h"
#include "model/remote_device.h"
#include "model/universe.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <array>
#include <cstdint>

namespace DaliTestProject {

template <class T, class Setup> Archive::ObjectId addObject(Setup setup)
{
    Archive::ObjectPtr<T> object = Archive::ObjectPtr<T>::create();
    setup(*object);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<T>(), id, object);
    return id;
}

inline Archive::ObjectId addInterface(std::uint32_t number)
{
    return addObject<DaliInterface>(
        [number](DaliInterface& dali) { dali.setUserObjectId(UserObjectId(number, QString())); });
}

inline Archive::ObjectId addUniverse(Archive::ObjectId interfaceId)
{
    return addObject<Universe>([interfaceId](Universe& universe) {
        universe.setAddress(UniverseAddress(OutputDriverType::Dali, interfaceId));
    });
}

// The controller's id.
inline Archive::ObjectId addController(HardwareType kind, const QString& serial,
                                       Archive::ObjectId interfaceId)
{
    const Archive::ObjectId id = addObject<Controller>([&](Controller& controller) {
        controller.setKind(kind);
        controller.setSerialNumber(0, serial);
        if (interfaceId != Archive::INVALID_OBJECT)
            controller.setDaliInterfaceId(interfaceId);
    });
    UsageTracker::ensureUsageRecords();
    if (interfaceId != Archive::INVALID_OBJECT)
        UsageTracker::addDaliInterface(interfaceId, DaliInterfaceOwner{19, id, 0});
    return id;
}

// A remote device 115 with that number under the controller, its lines carrying the interfaces.
inline Archive::ObjectId addMultiLineDevice(Archive::ObjectId controllerId, std::uint8_t number,
                                            const std::array<Archive::ObjectId, 4>& interfaces)
{
    const Archive::ObjectId id = addObject<RemoteDevice>([&](RemoteDevice& device) {
        device = RemoteDevice(RDKey{115, number});
        device.setControllerId(controllerId);
        for (std::uint32_t line = 0; line < 4; ++line)
            device.setDaliInterfaceId(line, interfaces[line]);
    });
    UsageTracker::ensureUsageRecords();
    for (std::uint32_t line = 0; line < 4; ++line)
        UsageTracker::addDaliInterface(interfaces[line], DaliInterfaceOwner{20, id, line});
    return id;
}

} // namespace DaliTestProject
