// A project database made from the project's kind table, made the default, with its usage
// records and the singletons the device operations touch (the DALI view state, the timecode and
// audio buses), committed as an activation would. Helpers add controllers, universes, buses,
// recordings and remote devices with their usage records, and snapshot what a round trip must
// give back.
#pragma once

#include "support/kind_table_database.h"

#include "appengine/usage_tracker.h"

#include "model/audio_buses.h"
#include "model/controller.h"
#include "model/edmx_pass_through_bus.h"
#include "model/programming/dali_view_state.h"
#include "model/programming/dmx_recording.h"
#include "model/remote_device.h"
#include "model/timecode_buses.h"
#include "model/universe.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_iterator_base.h"
#include "support/stream_bytes.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace DeviceOperationsTest {

// The persisted bytes of an object: two objects are alike when these are.
inline QByteArray persistedBytes(const Archive::ObjectBase& object)
{
    return StreamBytes::writeBytes([&](OutStream& out) { object.streamOut(out); });
}

class DeviceDatabaseTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([] {
            UsageTracker::ensureUsageRecords();
            addAt<DaliViewState>(35, DaliViewState::singletonId);
            addAt<TimecodeBuses>(0, TimecodeBuses::singletonId);
            addAt<AudioBuses>(0, AudioBuses::singletonId);
        });
    }

    template <class T> static void addAt(Archive::ArrayId arrayId, Archive::ObjectId id)
    {
        Archive::addObject(arrayId, id, Archive::ObjectPtr<T>::create());
    }

    template <class T> static Archive::ObjectId addNew(Archive::ObjectPtr<T> object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<T>(), id, object);
        return id;
    }

    // A controller of the device type (and capacity), committed.
    std::uint32_t addController(HardwareType kind, std::uint32_t capacity = 0)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto controller = Archive::ObjectPtr<Controller>::create();
            controller->setKind(kind);
            if (capacity != 0)
                controller->setCapacity(capacity);
            id = addNew(controller);
        });
        return id;
    }

    // A universe registered in the usage records as the project's activation would, committed.
    std::uint32_t addUniverse(std::uint32_t controllerId, const UniverseAddress& address)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto universe = Archive::ObjectPtr<Universe>::create(controllerId, address);
            id = addNew(universe);
            UsageTracker::addUniverse(*universe);
        });
        return id;
    }

    std::uint32_t addBus(const std::vector<std::uint32_t>& universeIds)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto bus = Archive::ObjectPtr<EdmxPassThroughBus>::create();
            for (std::uint32_t universeId : universeIds)
                bus->addUniverse(universeId);
            id = addNew(bus);
        });
        return id;
    }

    // A recording containing recorded universes 0 to 3 with the given map.
    std::uint32_t addRecording(const DmxRecording::UniverseMap& map)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto recording = Archive::ObjectPtr<DmxRecording>::create();
            DmxRecording::Universes universes(4);
            universes.set();
            recording->setUniverses(universes);
            for (const auto& entry : map)
                recording->setUniverseTarget(entry.first, entry.second);
            id = addNew(recording);
        });
        return id;
    }

    std::uint32_t addRemoteDevice(std::uint8_t type, std::uint8_t number,
                                  std::uint32_t controllerId,
                                  const std::function<void(RemoteDevice&)>& setUp = {})
    {
        std::uint32_t id = 0;
        edit([&] {
            auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(type, number));
            device->setControllerId(controllerId);
            if (setUp)
                setUp(*device);
            id = addNew(device);
            UsageTracker::addRemoteDevice(*device);
        });
        return id;
    }

    template <class T> static Archive::ConstObjectPtr<T> committed(Archive::ObjectId id)
    {
        return Archive::findObject<T>(id);
    }

    template <class T> static QByteArray committedBytes(Archive::ObjectId id)
    {
        const Archive::ConstObjectPtr<T> object = committed<T>(id);
        return object ? persistedBytes(*object) : QByteArray();
    }

    // Every object of the listed arrays (37 holds the usage records), as bytes.
    struct Snapshot
    {
        std::map<std::pair<Archive::ArrayId, Archive::ObjectId>, QByteArray> objects;
        bool operator==(const Snapshot& other) const { return objects == other.objects; }
    };

    static Snapshot snapshot(std::initializer_list<Archive::ArrayId> arrays)
    {
        Snapshot result;
        for (Archive::ArrayId arrayId : arrays) {
            Archive::ObjectIteratorBase objects(arrayId);
            while (objects.next()) {
                const ObjectSlot& slot = objects.current();
                if (slot.holdsObject())
                    result.objects[{arrayId, slot.object->id}] = persistedBytes(*slot.object);
            }
        }
        return result;
    }

    // The usage entries the device operations keep in step, copied from the committed records
    // (the records stream nothing, so they are compared field by field).
    struct UsageSnapshot
    {
        std::map<std::uint32_t, std::set<std::uint32_t>> controllerUniverses;
        std::vector<std::pair<ControllerAddress, std::uint32_t>> universesByAddress;
        std::map<std::uint32_t, std::uint32_t> muvDmxUniverses;
        std::map<std::uint32_t, std::uint32_t> daliUniverses;
        std::map<std::uint32_t, std::set<std::uint32_t>> fqwDmxUniverses;
        std::map<std::uint32_t, std::map<std::uint16_t, bitvector>> usedUniverseNumbers;
        std::map<std::int32_t, std::int32_t> usedFeatures;
        std::map<std::int32_t, std::int32_t> availableFeatures;
        std::map<std::uint32_t, std::set<std::uint32_t>> controllerRemoteDevices;
        std::map<std::uint32_t, std::uint32_t> stationRemoteDevices;
        std::map<RemoteDeviceAddress, std::uint32_t> remoteDeviceAddresses;
        std::uint32_t nextDaliInterfaceNumber = 0;
        std::vector<std::pair<std::uint32_t, DaliInterfaceOwner>> daliInterfaceOwners;
        std::map<std::uint32_t, std::int32_t> controllerDaliInterfaceCounts;
        FreeUserNumbers kinetNumbers;
        std::map<std::uint32_t, std::uint32_t> suppliesByNumber;
        std::map<std::uint32_t, std::uint32_t> suppliesByAddress;

        bool operator==(const UsageSnapshot& other) const
        {
            return controllerUniverses == other.controllerUniverses &&
                   universesByAddress == other.universesByAddress &&
                   muvDmxUniverses == other.muvDmxUniverses &&
                   daliUniverses == other.daliUniverses &&
                   fqwDmxUniverses == other.fqwDmxUniverses &&
                   usedUniverseNumbers == other.usedUniverseNumbers &&
                   usedFeatures == other.usedFeatures &&
                   availableFeatures == other.availableFeatures &&
                   controllerRemoteDevices == other.controllerRemoteDevices &&
                   stationRemoteDevices == other.stationRemoteDevices &&
                   remoteDeviceAddresses == other.remoteDeviceAddresses &&
                   nextDaliInterfaceNumber == other.nextDaliInterfaceNumber &&
                   daliInterfaceOwners == other.daliInterfaceOwners &&
                   controllerDaliInterfaceCounts == other.controllerDaliInterfaceCounts &&
                   kinetNumbers == other.kinetNumbers &&
                   suppliesByNumber == other.suppliesByNumber &&
                   suppliesByAddress == other.suppliesByAddress;
        }
    };

    template <class T> static Archive::ConstObjectPtr<T> usageRecord()
    {
        return Archive::ConstObjectPtr<T>(Archive::findObject(usageRecordArrayId, T::recordId));
    }

    static UsageSnapshot usageSnapshot()
    {
        UsageSnapshot result;
        if (const auto universes = usageRecord<UniverseUsage>()) {
            result.controllerUniverses = universes->controllerUniverses;
            result.universesByAddress.assign(universes->universesByAddress.begin(),
                                             universes->universesByAddress.end());
            result.muvDmxUniverses = universes->muvDmxUniverses;
            result.daliUniverses = universes->daliUniverses;
            result.fqwDmxUniverses = universes->fqwDmxUniverses;
            // A controller's number set stays behind, empty, when its last universe goes.
            for (const auto& controller : universes->usedUniverseNumbers) {
                for (const auto& kind : controller.second) {
                    if (kind.second.any())
                        result.usedUniverseNumbers[controller.first][kind.first] = kind.second;
                }
            }
        }
        if (const auto features = usageRecord<GuiFeatureUsage>()) {
            result.usedFeatures = features->usedCounts;
            result.availableFeatures = features->availableCounts;
        }
        if (const auto devices = usageRecord<RemoteDeviceUsage>()) {
            result.controllerRemoteDevices = devices->controllerRemoteDevices;
            result.stationRemoteDevices = devices->stationRemoteDevices;
            result.remoteDeviceAddresses = devices->remoteDeviceAddresses;
        }
        if (const auto dali = usageRecord<DaliInterfaceUsage>()) {
            result.nextDaliInterfaceNumber = dali->nextDaliInterfaceNumber;
            result.daliInterfaceOwners.assign(dali->daliInterfaceOwners.begin(),
                                              dali->daliInterfaceOwners.end());
            result.controllerDaliInterfaceCounts = dali->controllerDaliInterfaceCounts;
        }
        if (const auto kinet = usageRecord<KinetPowerSupplyUsage>()) {
            result.kinetNumbers = kinet->userNumbers;
            result.suppliesByNumber = kinet->suppliesByNumber;
            result.suppliesByAddress = kinet->suppliesByAddress;
        }
        return result;
    }

    static std::int32_t featureUses(std::int32_t feature)
    {
        const auto features = usageRecord<GuiFeatureUsage>();
        if (!features)
            return 0;
        const auto found = features->usedCounts.find(feature);
        return found == features->usedCounts.end() ? 0 : found->second;
    }
};

} // namespace DeviceOperationsTest
