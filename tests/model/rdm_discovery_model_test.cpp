#include "model/rdm_discovery_model.h"
#include "model/rdm_universe_key_from_address.h"

#include "model_database_fixture.h"

#include "model/remote_device.h"
#include "model/universe_address.h"
#include "zelkor_core/logging.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace RdmDiscoveryModelTesting {

using Rdm::DiscoveryModel;
using Device = DiscoveryModel::DiscoveredDevice;
using Entry = PatchRecordContainer::Entry;

// A discovery record; start is the 1-based RDM address.
Rdm::DeviceInfo record(std::uint32_t device, std::uint16_t start, std::uint16_t footprint,
                       std::uint16_t model = 1, std::uint8_t personality = 1)
{
    Rdm::DeviceInfo info;
    info.uid = {0x4C55, 0, device};
    info.model = model;
    info.personality = personality;
    info.personalityCount = 4;
    info.footprint = footprint;
    info.startAddress = start;
    return info;
}

std::vector<const Device*> devicesOf(const DiscoveryModel& model)
{
    std::vector<const Device*> devices;
    for (const Device& device : model.devices())
        devices.push_back(&device);
    return devices;
}

const Device& deviceOf(const DiscoveryModel& model, std::uint32_t id)
{
    for (const Device& device : model.devices()) {
        if (device.uid.device == id)
            return device;
    }
    throw std::runtime_error("no such device");
}

// A channel block of a pixture: occupies channels, names no fixture.
Entry block(std::uint16_t address, std::uint16_t count, std::uint32_t index)
{
    Entry entry;
    entry.fixtureId = index;
    entry.pixtureContainerId = 1;
    entry.universeId = 5;
    entry.address = address;
    entry.channelCount = count;
    return entry;
}

// Free ranges of 25 channels at 100 and of 30 at 200; everything else occupied.
PatchRecordContainer twoRangesPatch()
{
    PatchRecordContainer patch;
    patch.insert(block(0, 100, 1));
    patch.insert(block(125, 75, 2));
    patch.insert(block(230, 282, 3));
    return patch;
}

class LogLines
{
public:
    LogLines() { addLogSink(&collect, this); }
    ~LogLines() { removeLogSink(&collect, this); }
    std::vector<std::string> lines;

private:
    static void collect(unsigned, long, const char* text, void* context)
    {
        static_cast<LogLines*>(context)->lines.emplace_back(text);
    }
};

TEST(RdmDiscoveryModel, OverlapsAreMarkedAsClashesOrPerfectClashes)
{
    struct Case
    {
        const char* name;
        std::vector<Rdm::DeviceInfo> records;
        std::vector<std::uint8_t> flags; // by device id 1, 2, ...
    };
    const Case cases[] = {
        {"same kind at one address", {record(1, 1, 10), record(2, 1, 10)}, {0x02, 0x02}},
        {"another personality", {record(1, 1, 10, 1, 1), record(2, 1, 10, 1, 2)}, {0x01, 0x01}},
        {"another footprint", {record(1, 1, 10), record(2, 1, 9)}, {0x01, 0x01}},
        {"same kind at another address", {record(1, 1, 10), record(2, 2, 10)}, {0x01, 0x01}},
        {"one long device over two short ones",
         {record(1, 1, 100, 1), record(2, 11, 5, 2), record(3, 21, 5, 3)},
         {0x01, 0x01, 0x01}},
        {"touching", {record(1, 1, 10), record(2, 11, 10)}, {0, 0}},
        {"behind a longer one",
         {record(1, 1, 50, 1), record(2, 2, 2, 2), record(3, 40, 2, 3), record(4, 60, 2, 4)},
         {0x01, 0x01, 0x01, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiscoveryModel model;
        model.setDevices(c.records);
        for (std::size_t i = 0; i < c.flags.size(); ++i)
            EXPECT_EQ(deviceOf(model, std::uint32_t(i + 1)).flags, c.flags[i]) << i + 1;
    }
}

TEST(RdmDiscoveryModel, DevicesSortByAddressThenTypeWithoutFootprintZero)
{
    DiscoveryModel model;
    model.setDevices({record(1, 0xFFFF, 3), record(2, 20, 0), record(3, 20, 4, 7),
                      record(4, 20, 4, 2), record(5, 1, 1), record(6, 0, 2)},
                     [](const Rdm::DeviceId& uid) { return uid.device == 5 ? 77u : 0xFFFFFFFFu; });
    std::vector<std::uint32_t> order;
    for (const Device* device : devicesOf(model))
        order.push_back(device->uid.device);
    // Start 0 is no RDM address: it sorts with the devices without one, last.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{5, 4, 3, 1, 6}));
    const Device& first = deviceOf(model, 5);
    EXPECT_EQ(first.startAddress, 0u);
    EXPECT_EQ(first.newStartAddress, 0u);
    EXPECT_EQ(first.fixtureId, 77u);
    EXPECT_EQ(first.mode, DiscoveryModel::noMode);
    EXPECT_FALSE(first.fixtureType.isValid());
    EXPECT_EQ(first.rdmKey, RdmKey(0x4C55, 1, 1));
    EXPECT_EQ(deviceOf(model, 1).startAddress, DiscoveryModel::noStartAddress);
    EXPECT_EQ(deviceOf(model, 6).startAddress, DiscoveryModel::noStartAddress);
    EXPECT_EQ(deviceOf(model, 3).fixtureId, 0xFFFFFFFFu);
}

TEST(RdmDiscoveryModel, ThePatchKeptOrDiscardedDecidesConflictsAndFreeRanges)
{
    DiscoveryModel model;
    model.setDevices({record(1, 511, 4), record(2, 101, 25), record(3, 120, 10)});
    PatchRecordContainer patch = twoRangesPatch();

    // Nothing kept: every record to discard, one range, only the device past the end marked.
    PatchRecordContainer discarded = model.applyExistingPatch(patch.universeRange(5), false);
    EXPECT_EQ(discarded.size(), 3u);
    ASSERT_EQ(model.freeRanges().size(), 1u);
    EXPECT_EQ(model.freeRanges()[0].start, 0);
    EXPECT_EQ(model.freeRanges()[0].length, 512);
    EXPECT_EQ(deviceOf(model, 1).flags, 0x04);
    EXPECT_EQ(deviceOf(model, 2).flags & 0x04, 0);
    EXPECT_TRUE(model.hasClashes());

    discarded = model.applyExistingPatch(patch.universeRange(5), true);
    EXPECT_TRUE(discarded.empty());
    ASSERT_EQ(model.freeRanges().size(), 2u);
    EXPECT_EQ(model.freeRanges()[0].start, 100);
    EXPECT_EQ(model.freeRanges()[0].length, 25);
    EXPECT_EQ(model.freeRanges()[0].cursor, 100);
    EXPECT_EQ(model.freeRanges()[1].start, 200);
    EXPECT_EQ(model.freeRanges()[1].length, 30);
    EXPECT_EQ(deviceOf(model, 2).flags & 0x04, 0); // exactly the free 25 channels
    EXPECT_EQ(deviceOf(model, 3).flags & 0x04, 0x04);
    EXPECT_TRUE(model.needsAddressing(true));
}

TEST(RdmDiscoveryModel, ClashQuestionsLeaveSkippedDevicesOut)
{
    DiscoveryModel model;
    model.setDevices({record(1, 1, 10), record(2, 1, 10)});
    model.applyExistingPatch(PatchRecordContainer().universeRange(5), true);
    EXPECT_TRUE(model.hasClashes());
    EXPECT_TRUE(model.hasPerfectClashes());
    EXPECT_TRUE(model.needsAddressing(false));
    EXPECT_FALSE(model.needsAddressing(true));
}

TEST(RdmDiscoveryModel, AutoAddressPacksBestFitFromTheRangeStart)
{
    DiscoveryModel model;
    model.setDevices({record(1, 1, 10), record(2, 1, 10), record(3, 1, 10)});
    const PatchRecordContainer patch = twoRangesPatch();
    model.applyExistingPatch(patch.universeRange(5), true);
    ASSERT_TRUE(model.needsAddressing(false));
    EXPECT_TRUE(model.autoAddress(false));
    std::vector<std::uint32_t> addresses;
    for (const Device* device : devicesOf(model))
        addresses.push_back(device->newStartAddress);
    EXPECT_EQ(addresses, (std::vector<std::uint32_t>{200, 210, 220}));
    std::size_t readdressed = 0;
    for (const Device& device : model.devicesToReaddress()) {
        EXPECT_EQ(device.startAddress, 0u);
        ++readdressed;
    }
    EXPECT_EQ(readdressed, 3u);

    // Kept perfect clashes share one address.
    EXPECT_TRUE(model.autoAddress(true));
    for (const Device* device : devicesOf(model))
        EXPECT_EQ(device->newStartAddress, 100u);
    model.revertAddresses();
    EXPECT_TRUE(model.devicesToReaddress().empty());
}

TEST(RdmDiscoveryModel, TheLargestGroupFittingNowhereChangesNothing)
{
    DiscoveryModel model;
    model.setDevices({record(1, 1, 40), record(2, 1, 10), record(3, 1, 10)});
    const PatchRecordContainer patch = twoRangesPatch();
    model.applyExistingPatch(patch.universeRange(5), true);
    LogLines log;
    EXPECT_FALSE(model.autoAddress(false));
    for (const Device* device : devicesOf(model))
        EXPECT_EQ(device->newStartAddress, 0u);
    EXPECT_TRUE(log.lines.empty());
}

TEST(RdmDiscoveryModel, LaterGroupsThatDoNotFitTakeThePreviousGroupsAddress)
{
    DiscoveryModel model;
    model.setDevices({record(1, 1, 30), record(2, 1, 26, 2), record(3, 1, 20, 3)});
    const PatchRecordContainer patch = twoRangesPatch();
    model.applyExistingPatch(patch.universeRange(5), true);
    LogLines log;
    EXPECT_TRUE(model.autoAddress(false));
    EXPECT_EQ(deviceOf(model, 1).newStartAddress, 200u);
    // The 26 channels fit nowhere, so neither does anything after them.
    EXPECT_EQ(deviceOf(model, 2).newStartAddress, 200u);
    EXPECT_EQ(deviceOf(model, 3).newStartAddress, 200u);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Auto-address out of space, can't fit:\n",
                                                   "\t4c55:00000002\n", "\t4c55:00000003\n"}));
}

TEST(RdmDiscoveryModel, HostileRecordsStayInsideTheUniverse)
{
    std::vector<Rdm::DeviceInfo> records;
    for (std::uint32_t i = 0; i < 10000; ++i) {
        Rdm::DeviceInfo info = record(i, std::uint16_t(i * 7919), std::uint16_t(i * 104729));
        info.personality = std::uint8_t(i);
        info.personalityCount = std::uint8_t(i / 3);
        info.uid = i % 5 ? info.uid : Rdm::DeviceId();
        records.push_back(info);
    }
    records.push_back(record(20000, 0xFFFF, 0xFFFF));
    records.push_back(record(20001, 512, 0xFFFF));
    DiscoveryModel model;
    model.setDevices(records);
    const PatchRecordContainer patch = twoRangesPatch();
    model.applyExistingPatch(patch.universeRange(5), true);
    EXPECT_TRUE(model.hasClashes());
    EXPECT_EQ(deviceOf(model, 20001).flags & 0x04, 0x04);
    for (const Device& device : model.devices()) {
        EXPECT_NE(device.footprint, 0u);
        EXPECT_TRUE(device.startAddress < 512 || device.startAddress == 0xFFFF);
    }
    model.autoAddress(true);
    for (const Device& device : model.devices())
        EXPECT_TRUE(device.newStartAddress < 512 || device.newStartAddress == 0xFFFF);
}

// ---- With the open project ----

class RdmDiscoveryProjectTest : public ModelTest::ModelDatabaseTest
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 2000},
            {3, 0xBFFFFFFFu, QStringLiteral("fixture_element"), 20000},
            {20, 0xBFFFFFFFu, QStringLiteral("remote_device"), 1000},
            {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), 1000},
            {-1, 0, QString(), 0}};
        createDefaultDatabase(definitions);
    }
};

TEST_F(RdmDiscoveryProjectTest, AFixtureAlreadyPatchedSoIsSkipped)
{
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 6), PatchPointData(1, 10)};
    FixtureModel fixtureModel;
    fixtureModel.setElements({element});
    const Archive::ObjectId fixtureId = addFixture(addModel(fixtureModel));
    ASSERT_EQ(fixtureModel.patchGroupChannels(1, true), 10u);

    PatchRecordContainer patch;
    Entry placed;
    placed.fixtureId = fixtureId;
    placed.elementId = 9;
    placed.universeId = 5;
    placed.patchGroup = 1;
    placed.address = 20;
    placed.channelCount = 10;
    patch.insert(placed);

    DiscoveryModel model;
    model.setDevices({record(1, 21, 10), record(2, 21, 10, 2)},
                     [&](const Rdm::DeviceId&) { return unsigned(fixtureId); });
    for (Device& device : model.devices()) {
        device.mode = device.uid.device == 1 ? 1 : 0;
        device.fixtureType = FixtureModelKey(3, 4, 5);
    }
    model.applyExistingPatch(patch.universeRange(5), true);
    EXPECT_EQ(deviceOf(model, 1).flags, 0x18 | 0x01);
    EXPECT_EQ(deviceOf(model, 2).flags, 0x04 | 0x01);
    EXPECT_TRUE(model.autoAddress(false));
    EXPECT_EQ(deviceOf(model, 1).newStartAddress, 20u);
    EXPECT_NE(deviceOf(model, 2).newStartAddress, 20u);
    std::vector<std::uint32_t> patched;
    for (const Device& device : model.devicesToPatch())
        patched.push_back(device.uid.device);
    EXPECT_EQ(patched, (std::vector<std::uint32_t>{2}));
}

TEST_F(RdmDiscoveryProjectTest, UniverseKeysOfProjectAddresses)
{
    RemoteDevice node(RDKey{109, 3});
    const Archive::ObjectId nodeId = add(node);
    struct Case
    {
        UniverseAddress address;
        std::uint16_t kind;
        std::uint32_t value;
    };
    const Case cases[] = {
        {UniverseAddress(OutputDriverType::Dmx, 2), 1, 2},
        {UniverseAddress(OutputDriverType::ArtNet, 0x1234), 4, 0x1234},
        {UniverseAddress(OutputDriverType::FqwDmx, nodeId, 19), 128, 109u | 3u << 16 | 19u << 24},
        {UniverseAddress(OutputDriverType::FqwDmx, nodeId + 1, 19), 0xFFFF, 0},
        {UniverseAddress(OutputDriverType::FqwSdi, nodeId, 1), 0xFFFF, 0},
        {UniverseAddress(OutputDriverType::Kinet, 1, 1), 0xFFFF, 0},
        {UniverseAddress(OutputDriverType::Sacn, 1), 0xFFFF, 0},
        {UniverseAddress(), 0xFFFF, 0},
    };
    for (const Case& c : cases) {
        const Rdm::UniverseKey key = Rdm::universeKeyFromAddress(c.address);
        EXPECT_EQ(key.kind, c.kind) << int(c.address.type());
        EXPECT_EQ(key.value, c.value) << int(c.address.type());
        EXPECT_EQ(key.isValid(), c.kind != 0xFFFF);
    }
    EXPECT_EQ(Rdm::universeKeyToString(Rdm::universeKeyFromAddress(cases[2].address)),
              "FQW 20 number 3, output 20");
}

} // namespace RdmDiscoveryModelTesting
