// The usage records that the device operations keep in step by their explicit calls are the
// records the project's activation rebuilds from the objects.
#include "operations/device_operations_fixture.h"

#include "operations/dali_interface_operations.h"
#include "operations/kinet_power_supply_operations.h"
#include "operations/remote_device_operations.h"
#include "operations/universe_operations.h"

namespace {

using DeviceOperationsTest::DeviceDatabaseTest;

class DeviceUsageRebuild : public DeviceDatabaseTest
{
protected:
    // The records after the activation has rebuilt them from the committed objects.
    UsageSnapshot rebuilt()
    {
        edit([] { UsageTracker::activateProject(); });
        return usageSnapshot();
    }
};

TEST_F(DeviceUsageRebuild, OperationsLeaveTheRecordsTheActivationBuilds)
{
    const std::uint32_t qdr = addController(1, 1024);
    const std::uint32_t zrm = addController(4);
    std::uint32_t supply = 0;
    std::uint32_t muv = 0;
    std::uint32_t gone = 0;
    edit([&] {
        PendaxOperations::createUniverse(std::int32_t(qdr),
                                         UniverseAddress(OutputDriverType::Sacn, 3));
        PendaxOperations::createUniverse(std::int32_t(zrm),
                                         UniverseAddress(OutputDriverType::ArtNet, 7));
        gone = PendaxOperations::createUniverse(std::int32_t(zrm),
                                                UniverseAddress(OutputDriverType::Dmx, 0));
        supply = PendaxOperations::createKinetPowerSupply(
            KinetPowerSupplyType(QStringLiteral("PDS"), 2, 2, false), QStringLiteral("A"),
            0x0A000003u, 0);
        for (std::uint16_t port = 0; port < 2; ++port)
            PendaxOperations::createUniverse(
                std::int32_t(qdr), UniverseAddress(OutputDriverType::Kinet, supply, port));
        muv = PendaxOperations::createRemoteDevice({101, 1, qdr, QStringLiteral("I/O"), {}});
        PendaxOperations::createUniverse(std::int32_t(qdr),
                                         UniverseAddress(OutputDriverType::MuvDmx, muv));
        PendaxOperations::createRemoteDevice({112, 0, qdr, QStringLiteral("Screen"), {4}});
    });
    edit([&] { PendaxOperations::removeUniverse(gone); });
    std::map<std::uint32_t, UniverseAssignment> moves{{gone + 1, {std::int32_t(qdr), -1}}};
    edit([&] { PendaxOperations::reassignUniverses(moves); });

    const UsageSnapshot kept = usageSnapshot();
    const UsageSnapshot fresh = rebuilt();
    EXPECT_EQ(kept.controllerUniverses, fresh.controllerUniverses);
    EXPECT_EQ(kept.universesByAddress, fresh.universesByAddress);
    EXPECT_EQ(kept.muvDmxUniverses, fresh.muvDmxUniverses);
    EXPECT_EQ(kept.usedUniverseNumbers, fresh.usedUniverseNumbers);
    EXPECT_EQ(kept.controllerRemoteDevices, fresh.controllerRemoteDevices);
    EXPECT_EQ(kept.stationRemoteDevices, fresh.stationRemoteDevices);
    EXPECT_EQ(kept.remoteDeviceAddresses, fresh.remoteDeviceAddresses);
    EXPECT_EQ(kept.suppliesByNumber, fresh.suppliesByNumber);
    EXPECT_EQ(kept.suppliesByAddress, fresh.suppliesByAddress);
    // The GUI feature counts are counted again on top of the kept ones by a second activation
    // (and include the controllers' own), so they are compared by the round-trip tests only.
}

} // namespace
