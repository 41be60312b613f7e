#include "operations/device_operations_fixture.h"

#include "operations/kinet_power_supply_operations.h"
#include "operations/universe_operations.h"

#include "model/kinet_power_supply.h"

namespace {

using DeviceOperationsTest::DeviceDatabaseTest;

class KinetPowerSupplyOperations : public DeviceDatabaseTest
{
protected:
    static KinetPowerSupplyType supplyType(std::uint32_t ports = 2)
    {
        return KinetPowerSupplyType(QStringLiteral("PDS-480"), ports, 2, true);
    }

    std::uint32_t create(std::int32_t wanted, std::uint32_t address = 0x0A000105u,
                         std::uint32_t ports = 2)
    {
        std::uint32_t id = 0;
        edit([&] {
            id = PendaxOperations::createKinetPowerSupply(supplyType(ports),
                                                          QStringLiteral("North"), address, wanted);
        });
        return id;
    }

    std::uint32_t numberOf(std::uint32_t id) { return committed<KinetPowerSupply>(id)->number(); }

    static FreeUserNumbers pool() { return usageSnapshot().kinetNumbers; }
};

TEST_F(KinetPowerSupplyOperations, AddressIsTenZeroZeroZeroUntilSet)
{
    EXPECT_EQ(KinetPowerSupply().ipAddress(), 0x0A000000u);
    EXPECT_EQ(KinetPowerSupply(supplyType(), KinetPowerSupply::defaultIpAddress).ipAddress(),
              0x0A000000u);
}

TEST_F(KinetPowerSupplyOperations, CreatedSupplyCarriesTypeNameAndAddress)
{
    const std::uint32_t id = create(0, 0xC0A80A14u);
    const auto supply = committed<KinetPowerSupply>(id);
    ASSERT_TRUE(supply);
    EXPECT_EQ(supply->type(), supplyType());
    EXPECT_EQ(supply->name(), QStringLiteral("North"));
    EXPECT_EQ(supply->ipAddress(), 0xC0A80A14u);
    EXPECT_TRUE(supply->note().isEmpty());
    EXPECT_EQ(supply->number(), 1u);
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByAddress(0xC0A80A14u), id);
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByNumber(1), id);
    EXPECT_FALSE(UsageTracker::isIdFree(21, 1));
}

TEST_F(KinetPowerSupplyOperations, FreeWantedNumberIsClaimedAndMovesTheHint)
{
    const std::uint32_t wanted = create(5);
    EXPECT_EQ(numberOf(wanted), 5u);
    EXPECT_EQ(pool().searchHint(), 5u);
    // The search goes on from the hint.
    EXPECT_EQ(numberOf(create(0)), 6u);
}

TEST_F(KinetPowerSupplyOperations, TakenWantedNumberGivesTheNextFree)
{
    create(1);
    EXPECT_EQ(numberOf(create(1)), 2u);
    EXPECT_EQ(numberOf(create(-4)), 3u);
}

TEST_F(KinetPowerSupplyOperations, WantedNumberZeroGivesTheNextFree)
{
    EXPECT_EQ(numberOf(create(0)), 1u);
    EXPECT_EQ(numberOf(create(0)), 2u);
}

TEST_F(KinetPowerSupplyOperations, AddressZeroIsNotRecorded)
{
    const std::uint32_t id = create(0, 0);
    EXPECT_EQ(committed<KinetPowerSupply>(id)->ipAddress(), 0u);
    EXPECT_TRUE(usageSnapshot().suppliesByAddress.empty());
    EXPECT_EQ(UsageTracker::findKinetPowerSupplyByNumber(1), id);
}

TEST_F(KinetPowerSupplyOperations, FromRecordPassesTypeNameAndAddress)
{
    std::uint32_t id = 0;
    edit([&] {
        id = PendaxOperations::createKinetPowerSupplyFromRecord(
            KinetPowerSupplyRecord{supplyType(4), QStringLiteral("South"), 0x0A000009u}, 3);
    });
    const auto supply = committed<KinetPowerSupply>(id);
    EXPECT_EQ(supply->portCount(), 4u);
    EXPECT_EQ(supply->name(), QStringLiteral("South"));
    EXPECT_EQ(supply->ipAddress(), 0x0A000009u);
    EXPECT_EQ(supply->number(), 3u);
}

TEST_F(KinetPowerSupplyOperations, RemovalDropsBothEntriesAndReleasesTheNumber)
{
    const std::uint32_t id = create(4, 0x0A000007u);
    Archive::ConstObjectPtr<KinetPowerSupply> removed;
    edit([&] { removed = PendaxOperations::removeKinetPowerSupply(id); });
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->id, id);
    EXPECT_FALSE(committed<KinetPowerSupply>(id));
    EXPECT_TRUE(usageSnapshot().suppliesByAddress.empty());
    EXPECT_TRUE(usageSnapshot().suppliesByNumber.empty());
    EXPECT_TRUE(UsageTracker::isIdFree(21, 4));
}

TEST_F(KinetPowerSupplyOperations, RemovingAMissingSupplyChangesNothing)
{
    create(0);
    const UsageSnapshot before = usageSnapshot();
    Archive::ConstObjectPtr<KinetPowerSupply> removed;
    edit([&] { removed = PendaxOperations::removeKinetPowerSupply(70); });
    EXPECT_FALSE(removed);
    edit([&] { PendaxOperations::restoreKinetPowerSupply(removed); });
    EXPECT_EQ(usageSnapshot(), before);
}

TEST_F(KinetPowerSupplyOperations, RemoveThenRestoreIsAnIdentity)
{
    create(0);
    const std::uint32_t id = create(7, 0x0A000002u);
    const Snapshot before = snapshot({21});
    const UsageSnapshot usageBefore = usageSnapshot();
    Archive::ConstObjectPtr<KinetPowerSupply> removed;
    edit([&] { removed = PendaxOperations::removeKinetPowerSupply(id); });
    edit([&] { PendaxOperations::restoreKinetPowerSupply(removed); });
    EXPECT_EQ(snapshot({21}), before);
    EXPECT_EQ(usageSnapshot(), usageBefore);
}

// The restore claims the number that the removal released, so a supply created afterwards
// cannot take it.
TEST_F(KinetPowerSupplyOperations, RestoredNumberIsNotHandedOutAgain)
{
    const std::uint32_t id = create(1);
    Archive::ConstObjectPtr<KinetPowerSupply> removed;
    edit([&] { removed = PendaxOperations::removeKinetPowerSupply(id); });
    edit([&] { PendaxOperations::restoreKinetPowerSupply(removed); });
    const std::uint32_t hint = pool().searchHint();
    EXPECT_FALSE(UsageTracker::isIdFree(21, 1));
    EXPECT_EQ(numberOf(create(1)), 2u);
    EXPECT_EQ(numberOf(create(0)), 3u);
    EXPECT_EQ(hint, 1u);
}

TEST_F(KinetPowerSupplyOperations, DiscardRemovesEverySupplyOfTheSet)
{
    const std::uint32_t a = create(0, 0x0A000001u);
    const std::uint32_t b = create(0, 0x0A000002u);
    const std::uint32_t c = create(0, 0x0A000003u);
    boost::dynamic_bitset<> set(80);
    set.set(a);
    set.set(c);
    edit([&] { PendaxOperations::discardKinetPowerSupplies(set); });
    EXPECT_FALSE(committed<KinetPowerSupply>(a));
    EXPECT_TRUE(committed<KinetPowerSupply>(b));
    EXPECT_FALSE(committed<KinetPowerSupply>(c));
    EXPECT_EQ(usageSnapshot().suppliesByAddress,
              (std::map<std::uint32_t, std::uint32_t>{{0x0A000002u, b}}));
}

// The creating command adds one universe {8, supply id, port} per port.
TEST_F(KinetPowerSupplyOperations, SupplyUniversesNameTheSupplyAndEachPort)
{
    const std::uint32_t id = create(0, 0x0A000001u, 16);
    std::vector<std::uint32_t> universes;
    edit([&] {
        for (std::uint16_t port = 0; port < committed<KinetPowerSupply>(id)->portCount(); ++port)
            universes.push_back(PendaxOperations::createUniverse(
                0, UniverseAddress(OutputDriverType::Kinet, id, port)));
    });
    ASSERT_EQ(universes.size(), 16u);
    for (std::uint16_t port = 0; port < 16; ++port) {
        const auto universe = committed<Universe>(universes[port]);
        EXPECT_EQ(universe->address(), UniverseAddress(OutputDriverType::Kinet, id, port));
        EXPECT_EQ(UsageTracker::findKinetUniverse(id, port), universes[port]);
        EXPECT_EQ(UsageTracker::getKinetPowerSupplyOfUniverse(universes[port]), id);
    }
}

} // namespace
