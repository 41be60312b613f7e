// Pixture keys, pixture numbers and groups, pixel matrix owners and use counts; universe and
// output address usage.
#include "usage_objects.h"

#include "model/controller.h"
#include "model/pixture_container.h"
#include "model/pixture_group.h"
#include "model/remote_device.h"
#include "model/space.h"
#include "model/universe.h"

#include <gtest/gtest.h>

namespace {

using UsageTest::addTestObject;
using UsageTest::committedUsedCount;
using UsageTest::TrackerDatabaseTest;

struct PixtureKeyCase
{
    std::uint32_t container;
    std::uint32_t index;
    std::uint32_t key;
    std::uint32_t containerRead;
    std::uint32_t indexRead;
};

class PixtureKeyTest : public ::testing::TestWithParam<PixtureKeyCase>
{
};

TEST_P(PixtureKeyTest, KeyAndItsReading)
{
    const PixtureKeyCase& c = GetParam();
    EXPECT_EQ(pixtureKey(c.container, c.index), c.key);
    EXPECT_EQ(UsageTracker::pixtureContainerOfKey(c.key), c.containerRead);
    EXPECT_EQ(UsageTracker::pixtureIndexOfKey(c.key), c.indexRead);
}

constexpr std::uint32_t noKeyPart = Archive::INVALID_OBJECT;

INSTANTIATE_TEST_SUITE_P(Keys, PixtureKeyTest,
                         ::testing::Values(PixtureKeyCase{2, 0, 2, 2, 0},
                                           PixtureKeyCase{2, 5, 0x502, 2, 5},
                                           PixtureKeyCase{7, 0xFFFFFE, 0xFFFFFE07, 7, 0xFFFFFE},
                                           PixtureKeyCase{7, 0xFFFFFF, 0xFFFFFF07, 7, noKeyPart},
                                           PixtureKeyCase{7, 0x1000000, 0xFFFFFF07, 7, noKeyPart},
                                           PixtureKeyCase{254, 1, 0x1FE, 254, 1},
                                           PixtureKeyCase{255, 1, 0x1FF, noKeyPart, 1},
                                           PixtureKeyCase{300, 4, 0x4FF, noKeyPart, 4}));

using PixtureUsageTest = TrackerDatabaseTest;

TEST_F(PixtureUsageTest, ContainerPoolsAndOnDemandPools)
{
    edit([] {
        const auto container = addTestObject<PixtureContainer>({}, 3);
        UsageTracker::addPixtureContainer(*container);
        UsageTracker::addPixture(17, pixtureKey(9, 4));
    });
    const auto record = committed<PixtureUsage>();
    EXPECT_EQ(record->pixtureNumberPools.at(3).size(), 512001u);
    EXPECT_EQ(committed<PixtureGroupUsage>()->groupNumberPools.at(3).size(), 100000u);
    EXPECT_EQ(record->pixtureNumberPools.at(9).size(), 100000u);
    EXPECT_FALSE(record->pixtureNumberPools.at(9).isFree(17));
    EXPECT_EQ(UsageTracker::getPixtureNumber(pixtureKey(9, 4)), 17u);
    EXPECT_EQ(UsageTracker::getPixtureKeyByNumber(17, 9), pixtureKey(9, 4));
}

TEST_F(PixtureUsageTest, ContainersAbove254FileUnderNone)
{
    edit([] { UsageTracker::addPixture(5, pixtureKey(300, 2)); });
    const auto record = committed<PixtureUsage>();
    EXPECT_EQ(record->pixtureNumberMaps.count(300), 0u);
    EXPECT_EQ(record->pixtureNumberMaps.at(Archive::INVALID_OBJECT).secondOf(2), 5u);
    EXPECT_FALSE(record->pixtureNumberPools.at(Archive::INVALID_OBJECT).isFree(5));
    edit([] { UsageTracker::removePixture(5, pixtureKey(300, 2)); });
    EXPECT_TRUE(
        committed<PixtureUsage>()->pixtureNumberPools.at(Archive::INVALID_OBJECT).isFree(5));
}

TEST_F(PixtureUsageTest, GroupMembersAreFiledUnderTheirKeys)
{
    Archive::ConstObjectPtr<PixtureGroup> group;
    edit([&] {
        group = addTestObject<PixtureGroup>([](PixtureGroup& g) {
            g.setContainerId(2);
            g.setNumber(6);
            g.assignMembers({0, 5});
        });
        UsageTracker::addPixtureGroup(*group);
    });
    EXPECT_TRUE(UsageTracker::getGroupsOfPixture(2).test(group->id));
    EXPECT_TRUE(UsageTracker::getGroupsOfPixture(0x502).test(group->id));
    EXPECT_TRUE(UsageTracker::getPixtureGroupsOfContainer(2).test(group->id));
    EXPECT_FALSE(committed<PixtureGroupUsage>()->groupNumberPools.at(2).isFree(6));
    edit([&] { UsageTracker::removePixtureGroup(*group); });
    EXPECT_EQ(committed<PixtureGroupUsage>()->groupsByPixture.count(2), 0u);
    EXPECT_EQ(committed<PixtureGroupUsage>()->groupsByPixture.count(0x502), 0u);
    EXPECT_TRUE(committed<PixtureGroupUsage>()->groupNumberPools.at(2).isFree(6));
}

TEST_F(PixtureUsageTest, PixelMatrixOfASpaceIsOwnedUntilTheSpaceGoes)
{
    Archive::ConstObjectPtr<Space> space;
    edit([&] {
        space = addTestObject<Space>([](Space& s) { s.setPixelMatrixId(12); }, 3);
        UsageTracker::addSpace(*space);
    });
    EXPECT_EQ(UsageTracker::findPixelMatrixOwner(12), 45u | (std::uint64_t(3) << 32));
    edit([&] { UsageTracker::removeSpace(*space); });
    EXPECT_EQ(UsageTracker::findPixelMatrixOwner(12), ~std::uint64_t(0));
}

TEST_F(PixtureUsageTest, UseCountsOfPixelMatrices)
{
    edit([] {
        UsageTracker::updatePixelMatrixUse(7, true);
        UsageTracker::updatePixelMatrixUse(7, true);
        UsageTracker::updatePixelMatrixUse(8, false);
    });
    EXPECT_EQ(UsageTracker::getPixelMatrixUseCounts().at(7), 2u);
    EXPECT_EQ(UsageTracker::getPixelMatrixUseCounts().count(8), 0u);
    edit([] {
        UsageTracker::updatePixelMatrixUse(7, false);
        UsageTracker::updatePixelMatrixUse(7, false);
    });
    EXPECT_EQ(UsageTracker::getPixelMatrixUseCounts().count(7), 0u);
}

class UniverseUsageTest : public TrackerDatabaseTest
{
protected:
    Archive::ConstObjectPtr<Universe> addUniverse(std::uint32_t controller,
                                                  const UniverseAddress& address,
                                                  const std::set<std::uint32_t>& keys = {})
    {
        const auto universe = addTestObject<Universe>([&](Universe& u) {
            u.setControllerId(controller);
            u.setAddress(address);
            u.setIdSet(keys);
        });
        UsageTracker::addUniverse(*universe);
        return universe;
    }
};

TEST_F(UniverseUsageTest, ControllerNoneIsOnlyIndexedByAddress)
{
    const UniverseAddress address(OutputDriverType::ArtNet, 3);
    Archive::ConstObjectPtr<Universe> universe;
    edit([&] { universe = addUniverse(Archive::INVALID_OBJECT, address); });
    EXPECT_TRUE(committed<UniverseUsage>()->controllerUniverses.empty());
    EXPECT_EQ(UsageTracker::findUniverseByAddress(Archive::INVALID_OBJECT, address), universe->id);
    EXPECT_EQ(committedUsedCount(1), 1);
}

TEST_F(UniverseUsageTest, SameControllerAndAddressOverwritesAndEitherRemovalErases)
{
    const UniverseAddress address(OutputDriverType::Sacn, 8);
    Archive::ConstObjectPtr<Universe> first;
    Archive::ConstObjectPtr<Universe> second;
    edit([&] {
        first = addUniverse(2, address);
        second = addUniverse(2, address);
    });
    EXPECT_EQ(UsageTracker::findUniverseByAddress(2, address), second->id);
    EXPECT_EQ(UsageTracker::getControllerUniverses(2).size(), 2u);
    edit([&] { UsageTracker::removeUniverse(*first); });
    EXPECT_EQ(UsageTracker::findUniverseByAddress(2, address), Archive::INVALID_OBJECT);
    EXPECT_EQ(UsageTracker::getControllerUniverses(2), (std::set<std::uint32_t>{second->id}));
}

TEST_F(UniverseUsageTest, ProtocolsAndControllersKeepTheirOwnNumbers)
{
    edit([&] { addUniverse(2, UniverseAddress(OutputDriverType::ArtNet, 1)); });
    EXPECT_TRUE(
        UsageTracker::isUniverseAddressUsed(2, UniverseAddress(OutputDriverType::ArtNet, 1)));
    EXPECT_FALSE(
        UsageTracker::isUniverseAddressUsed(2, UniverseAddress(OutputDriverType::Sacn, 1)));
    EXPECT_FALSE(
        UsageTracker::isUniverseAddressUsed(3, UniverseAddress(OutputDriverType::ArtNet, 1)));
    edit([&] { addUniverse(2, UniverseAddress(OutputDriverType::Sacn, 1)); });
    EXPECT_TRUE(UsageTracker::isUniverseAddressUsed(2, UniverseAddress(OutputDriverType::Sacn, 1)));
    EXPECT_TRUE(
        UsageTracker::isUniverseAddressUsed(2, UniverseAddress(OutputDriverType::ArtNet, 1)));
}

TEST_F(UniverseUsageTest, Number65535IsNeverUsedAndNeverWritten)
{
    Archive::ConstObjectPtr<Universe> universe;
    edit([&] { universe = addUniverse(2, UniverseAddress(OutputDriverType::ArtNet, 65535)); });
    EXPECT_FALSE(
        UsageTracker::isUniverseAddressUsed(2, UniverseAddress(OutputDriverType::ArtNet, 65535)));
    const auto record = committed<UniverseUsage>();
    EXPECT_EQ(record->usedUniverseNumbers.count(2), 0u);
    edit([&] {
        addUniverse(2, UniverseAddress(OutputDriverType::ArtNet, 65534));
        UsageTracker::removeUniverse(*universe);
    });
    const bitvector& bits = committed<UniverseUsage>()->usedUniverseNumbers.at(2).at(4);
    EXPECT_EQ(bits.size(), 65535u);
    EXPECT_EQ(bits.count(), 1u);
    EXPECT_TRUE(bits.test(65534));
}

TEST_F(UniverseUsageTest, KindsWithoutANumberAreNeverReportedUsed)
{
    edit([&] {
        addUniverse(2, UniverseAddress(OutputDriverType::Kinet, 5, 1));
        addUniverse(2, UniverseAddress(OutputDriverType::FqwDmx, 6, 1));
        addUniverse(2, UniverseAddress(OutputDriverType::FqwSdi, 7, 1));
    });
    EXPECT_FALSE(
        UsageTracker::isUniverseAddressUsed(2, UniverseAddress(OutputDriverType::Kinet, 5, 1)));
    EXPECT_FALSE(
        UsageTracker::isUniverseAddressUsed(2, UniverseAddress(OutputDriverType::FqwDmx, 6, 1)));
    EXPECT_FALSE(
        UsageTracker::isUniverseAddressUsed(2, UniverseAddress(OutputDriverType::FqwSdi, 7, 1)));
    EXPECT_TRUE(UsageTracker::hasFqwDmxUniverses());
    EXPECT_TRUE(UsageTracker::hasFqwSdiUniverses());
    EXPECT_EQ(committedUsedCount(36), 2);
    EXPECT_EQ(committedUsedCount(2), 1);
}

TEST_F(UniverseUsageTest, SecondKinetUniverseAtOneAddressIsNotEntered)
{
    Archive::ConstObjectPtr<Universe> first;
    edit([&] {
        first = addUniverse(2, UniverseAddress(OutputDriverType::Kinet, 5, 1));
        addUniverse(3, UniverseAddress(OutputDriverType::Kinet, 5, 1));
    });
    EXPECT_EQ(UsageTracker::findKinetUniverse(5, 1), first->id);
    EXPECT_EQ(committed<KinetPowerSupplyUsage>()->kinetUniverses.size(), 1u);
    EXPECT_EQ(UsageTracker::getKinetPowerSupplyOfUniverse(first->id), 5u);
    edit([&] { UsageTracker::removeUniverse(*first); });
    EXPECT_EQ(UsageTracker::findKinetUniverse(5, 1), Archive::INVALID_OBJECT);
}

TEST_F(UniverseUsageTest, KeyZeroIsNeverRegisteredAndTheFirstRegistrantKeepsAKey)
{
    Archive::ConstObjectPtr<Universe> first;
    Archive::ConstObjectPtr<Universe> second;
    edit([&] {
        first = addUniverse(2, UniverseAddress(OutputDriverType::Dmx, 1), {0, 40});
        second = addUniverse(2, UniverseAddress(OutputDriverType::Dmx, 2), {40, 41});
    });
    EXPECT_FALSE(UsageTracker::isUniverseKeyUsed(0));
    EXPECT_EQ(committed<UniverseUsage>()->universesByKey.count(0), 0u);
    EXPECT_EQ(UsageTracker::findUniverseByKey(40), first->id);
    EXPECT_EQ(UsageTracker::findUniverseByKey(41), second->id);
    edit([&] { UsageTracker::removeUniverse(*second); });
    EXPECT_FALSE(UsageTracker::isUniverseKeyUsed(40));
}

TEST_F(UniverseUsageTest, MuvDmxAndDaliAndDviUniverses)
{
    Archive::ConstObjectPtr<RemoteDevice> device;
    edit([&] {
        device = addTestObject<RemoteDevice>([](RemoteDevice& d) { d.setControllerId(2); }, 4);
        addUniverse(2, UniverseAddress(OutputDriverType::MuvDmx, 4));
        addUniverse(2, UniverseAddress(OutputDriverType::Dali, 9));
        addUniverse(2, UniverseAddress(OutputDriverType::Dvi, 0));
    });
    EXPECT_TRUE(
        UsageTracker::isUniverseAddressUsed(7, UniverseAddress(OutputDriverType::MuvDmx, 4)));
    EXPECT_TRUE(UsageTracker::isUniverseAddressUsed(7, UniverseAddress(OutputDriverType::Dali, 9)));
    EXPECT_TRUE(UsageTracker::isUniverseAddressUsed(2, UniverseAddress(OutputDriverType::Dvi, 5)));
    EXPECT_FALSE(UsageTracker::isUniverseAddressUsed(3, UniverseAddress(OutputDriverType::Dvi, 0)));
    EXPECT_NE(UsageTracker::getDaliInterfaceUniverse(9), Archive::INVALID_OBJECT);
    EXPECT_EQ(UsageTracker::getUsedUniverseAddresses().size(), 3u);
    EXPECT_EQ(UsageTracker::getUsedUniverseAddressesOfType(512).size(), 1u);
}

} // namespace
