// The DALI controller's address query, addressing run, readdressing, clash resolution and moves
// against the simulated DALI bus in the test's process: the frames on the line, the progress,
// the ballast model and what the gear holds afterwards, the scripted faults and the time-outs.
#include "dali_bus_run.h"

#include "support/dali_test_project.h"
#include "support/kind_table_database.h"

#include <QSignalSpy>

#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

namespace {

using Device = SimulatedDaliBus::Device;
using Operation = DaliController::Operation;

constexpr int searchTotal = DaliController::addressingTotal;

// IEC 62386-102 special commands as frame data.
constexpr std::uint32_t terminateFrame = 0xA100;
constexpr std::uint32_t randomiseFrame = 0xA700;
constexpr std::uint32_t compareFrame = 0xA900;
constexpr std::uint32_t withdrawFrame = 0xAB00;
constexpr std::uint32_t queryShortAddressFrame = 0xBB00;

std::uint32_t initialiseFrame(std::uint8_t selection)
{
    return 0xA500u | selection;
}

bool isSearchFrame(std::uint32_t data)
{
    const std::uint32_t first = data >> 8;
    return first == 0xB1 || first == 0xB3 || first == 0xB5;
}

// What the frames of an addressing run on the line show: each COMPARE's search address, the
// search address after each WITHDRAW, and whether a search byte was sent that equals the one
// sent before it in the run.
struct SearchTrace
{
    std::vector<std::uint32_t> compares;
    std::vector<std::uint32_t> afterWithdraw;
    bool repeatedByte = false;
    int programs = 0;
};

SearchTrace traceSearch(const std::vector<std::uint32_t>& frames)
{
    SearchTrace trace;
    std::uint32_t search = 0;
    std::map<std::uint32_t, std::uint8_t> sent{{0xB1, 0}, {0xB3, 0}, {0xB5, 0}};
    bool withdrawn = false;
    for (const std::uint32_t data : frames) {
        if (isSearchFrame(data)) {
            const std::uint32_t first = data >> 8;
            const auto value = std::uint8_t(data);
            trace.repeatedByte = trace.repeatedByte || sent[first] == value;
            sent[first] = value;
            const int shift = first == 0xB1 ? 16 : first == 0xB3 ? 8 : 0;
            search = (search & ~(0xFFu << shift)) | (std::uint32_t(value) << shift);
        } else if (data == compareFrame) {
            trace.compares.push_back(search);
            if (withdrawn)
                trace.afterWithdraw.push_back(search);
            withdrawn = false;
        } else if (data == withdrawFrame) {
            withdrawn = true;
        } else if ((data >> 8) == 0xB7) {
            ++trace.programs;
        }
    }
    return trace;
}

class DaliAddressingTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([&] {
            interfaceId = DaliTestProject::addInterface(3);
            DaliTestProject::addController(7, QStringLiteral("8800"), interfaceId);
        });
    }
    void TearDown() override
    {
        bus.controller.reset();
        KindTableDatabaseTest::TearDown();
    }

    // Addressed gear at 0 to addressed-1, then unaddressed gear.
    void startGear(int addressed, int unaddressed,
                   SimulatedDaliBus::Script script = SimulatedDaliBus::Script())
    {
        std::vector<Device> devices = SimulatedDaliBus::scriptedGear(addressed, 11, false);
        for (const Device& device : SimulatedDaliBus::unaddressedGear(unaddressed, false))
            devices.push_back(device);
        bus.start(interfaceId, devices, std::move(script));
    }

    // The short addresses the gear holds, -1 for none.
    std::vector<int> shortAddresses() const
    {
        std::vector<int> addresses;
        for (const Device& device : bus.nodes.bus.devices())
            addresses.push_back(device.shortAddress ? int(*device.shortAddress) : -1);
        return addresses;
    }

    std::uint32_t modelRandom(int address) const
    {
        const auto random = bus.model->randomAddress(address);
        return std::uint32_t(random.high) << 16 | std::uint32_t(random.middle) << 8 | random.low;
    }

    DaliBusRun bus;
    Archive::ObjectId interfaceId = Archive::INVALID_OBJECT;
};

} // namespace

TEST_F(DaliAddressingTest, AddressQueryMarksPresentFreeAndClashAndOffersResolveClash)
{
    startGear(3, 0);
    Device second;
    second.shortAddress = 9;
    second.randomAddress = 0x123456;
    Device third = second;
    third.randomAddress = 0x654321;
    bus.nodes.bus.devices().push_back(second);
    bus.nodes.bus.devices().push_back(third);
    QSignalSpy progress(bus.controller.get(), &DaliController::progress);
    ASSERT_TRUE(bus.run(bus.gear().findAddressed));
    // Three answers for each of the three ballasts, one for every other address.
    ASSERT_EQ(progress.size(), 3 * 3 + 61 + 1);
    EXPECT_EQ(progress[0], (QVariantList{0, 192}));
    EXPECT_EQ(progress[1], (QVariantList{1, 192}));
    EXPECT_EQ(progress[3], (QVariantList{3, 192}));
    EXPECT_EQ(progress.last(), (QVariantList{192, 192}));
    for (int address = 0; address < 3; ++address)
        EXPECT_EQ(bus.model->state(address), DaliBallastModel::Present);
    EXPECT_EQ(bus.model->state(9), DaliBallastModel::Clash);
    EXPECT_EQ(bus.model->state(10), DaliBallastModel::Free);
    EXPECT_EQ(modelRandom(1), bus.device(1).randomAddress);

    EXPECT_FALSE(bus.gear().resolveClash->isEnabled());
    bus.controller->setSelectedAddress(9);
    EXPECT_TRUE(bus.gear().resolveClash->isEnabled());
}

TEST_F(DaliAddressingTest, AnUnansweredQueryMarksTheAddressFreeAfterItsTimeOut)
{
    startGear(2, 0);
    // Frame 6 is the first query of address 0 (after the six start frames).
    bus.nodes.bus.script().silent.insert(6);
    QSignalSpy errors(bus.controller.get(), &DaliController::error);
    ASSERT_TRUE(bus.run(bus.gear().findAddressed, DaliController::queryMilliseconds + 30000));
    EXPECT_EQ(bus.model->state(0), DaliBallastModel::Free);
    EXPECT_EQ(bus.model->state(1), DaliBallastModel::Present);
    EXPECT_EQ(errors.size(), 0);
}

TEST_F(DaliAddressingTest, AnEmptyBusGivesNineNegativeComparesAtTheTop)
{
    startGear(0, 0);
    ASSERT_TRUE(bus.run(bus.gear().findAddressed));
    const std::size_t before = bus.nodes.sent.size();
    QSignalSpy progress(bus.controller.get(), &DaliController::progress);
    ASSERT_TRUE(bus.run(bus.gear().address));
    std::vector<std::uint32_t> expected = {initialiseFrame(0xFF),
                                           initialiseFrame(0xFF),
                                           randomiseFrame,
                                           randomiseFrame,
                                           0xB5FF,
                                           0xB3FF,
                                           0xB1FF};
    expected.insert(expected.end(), 9, compareFrame);
    expected.push_back(terminateFrame);
    EXPECT_EQ(bus.gearFrames(before), expected);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first(), (QVariantList{0, searchTotal}));
    EXPECT_EQ(progress.last(), (QVariantList{searchTotal, searchTotal}));
}

TEST_F(DaliAddressingTest, TwentyUnaddressedBallastsTakeTheFreeAddressesInTurn)
{
    startGear(3, 20);
    ASSERT_TRUE(bus.run(bus.gear().findAddressed));
    const std::size_t before = bus.nodes.sent.size();
    QSignalSpy errors(bus.controller.get(), &DaliController::error);
    ASSERT_TRUE(bus.run(bus.gear().address));
    EXPECT_EQ(errors.size(), 0);

    // By random address, the new ballasts hold 3, 4, ... 22; the model holds each one's.
    std::vector<const Device*> found;
    for (std::size_t at = 3; at < bus.nodes.bus.devices().size(); ++at)
        found.push_back(&bus.device(at));
    std::sort(found.begin(), found.end(),
              [](const Device* a, const Device* b) { return a->randomAddress < b->randomAddress; });
    for (std::size_t at = 0; at < found.size(); ++at) {
        ASSERT_TRUE(found[at]->shortAddress);
        EXPECT_EQ(int(*found[at]->shortAddress), int(3 + at));
        EXPECT_EQ(bus.model->state(int(3 + at)), DaliBallastModel::Present);
        EXPECT_EQ(modelRandom(int(3 + at)), found[at]->randomAddress);
    }
    for (std::size_t at = 0; at < 3; ++at)
        EXPECT_EQ(int(*bus.device(at).shortAddress), int(at));

    // After every WITHDRAW the search starts again at the top; no search byte is sent twice.
    const SearchTrace trace = traceSearch(bus.gearFrames(before));
    EXPECT_EQ(trace.programs, 20);
    ASSERT_EQ(trace.afterWithdraw.size(), 20u);
    for (const std::uint32_t search : trace.afterWithdraw)
        EXPECT_EQ(search, 0xFFFFFFu);
    EXPECT_FALSE(trace.repeatedByte);
    const std::vector<std::uint32_t> frames = bus.gearFrames(before);
    EXPECT_EQ(std::count(frames.begin(), frames.end(), queryShortAddressFrame), 20);
}

TEST_F(DaliAddressingTest, SixtyFiveBallastsGetSixtyFourAddressesAndNoneTwice)
{
    startGear(0, 65);
    QSignalSpy errors(bus.controller.get(), &DaliController::error);
    ASSERT_TRUE(bus.run(bus.gear().readdressAll, 120000));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0][0].toString(), "No free short address is left for further ballasts.");
    const std::vector<int> addresses = shortAddresses();
    EXPECT_EQ(std::count(addresses.begin(), addresses.end(), -1), 1);
    std::set<int> given(addresses.begin(), addresses.end());
    given.erase(-1);
    EXPECT_EQ(given.size(), 64u);
    EXPECT_EQ(bus.model->rowCount(), 64);
    EXPECT_EQ(bus.gearFrames().back(), terminateFrame);
}

TEST_F(DaliAddressingTest, FaultsEndTheRunByItsRules)
{
    struct Case
    {
        const char* name;
        std::function<void(DaliBusRun&)> arrange;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"a ballast keeps another address",
         [](DaliBusRun& run) { run.nodes.bus.devices()[2].programsAs = 40; },
         "Failed to programme ballast"},
        {"a ballast answers MASK",
         [](DaliBusRun& run) { run.nodes.bus.devices()[2].ignoresProgramming = true; },
         "Failed to programme ballast"},
        {"a ballast answers an even byte",
         [](DaliBusRun& run) { run.nodes.bus.devices()[2].shortAddressAnswer = 0x10; },
         "Failed to programme ballast"},
        {"a ballast answers COMPARE forever",
         [](DaliBusRun& run) { run.nodes.bus.devices()[2].comparesForever = true; },
         "Failed to programme ballast"},
        {"every frame collides",
         [](DaliBusRun& run) { run.nodes.bus.script().collideAlways = true; },
         "Failed to programme ballast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startGear(0, 5);
        c.arrange(bus);
        QSignalSpy errors(bus.controller.get(), &DaliController::error);
        QSignalSpy progress(bus.controller.get(), &DaliController::progress);
        ASSERT_TRUE(bus.run(bus.gear().readdressAll));
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors[0][0].toString(), c.error);
        EXPECT_EQ(progress.last(), (QVariantList{searchTotal, searchTotal}));
        // The ballasts programmed before keep their addresses and stay marked present.
        for (int address = 0; address < DaliBallastModel::addressCount; ++address) {
            if (!bus.model->isPresent(address))
                continue;
            const auto held = bus.nodes.bus.devicesAt(std::uint8_t(address));
            ASSERT_EQ(held.size(), 1u) << address;
            EXPECT_EQ(held[0]->randomAddress, modelRandom(address));
        }
    }
}

TEST_F(DaliAddressingTest, TwoBallastsOfOneRandomAddressShareOneShortAddress)
{
    startGear(0, 3);
    bus.nodes.bus.devices()[1].randomTwinOf = 0;
    QSignalSpy errors(bus.controller.get(), &DaliController::error);
    ASSERT_TRUE(bus.run(bus.gear().readdressAll));
    EXPECT_EQ(errors.size(), 0);
    ASSERT_TRUE(bus.device(0).shortAddress);
    EXPECT_EQ(bus.device(0).shortAddress, bus.device(1).shortAddress);
    EXPECT_EQ(bus.model->rowCount(), 2);

    // Where identical answers collide the check fails, and the next query finds the clash.
    startGear(0, 3);
    bus.nodes.bus.devices()[1].randomTwinOf = 0;
    bus.nodes.bus.script().sameAnswersCollide = true;
    QSignalSpy failures(bus.controller.get(), &DaliController::error);
    ASSERT_TRUE(bus.run(bus.gear().readdressAll));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0][0].toString(), "Failed to programme ballast");
    ASSERT_TRUE(bus.device(0).shortAddress);
    const int shared = *bus.device(0).shortAddress;
    EXPECT_EQ(bus.device(1).shortAddress, bus.device(0).shortAddress);
    ASSERT_TRUE(bus.run(bus.gear().findAddressed));
    EXPECT_EQ(bus.model->state(shared), DaliBallastModel::Clash);
}

TEST_F(DaliAddressingTest, SilenceEndsTheRunAfterItsTimeOut)
{
    struct Case
    {
        const char* name;
        long silentFrame;
    };
    // Frame 6 is the first INITIALISE, 7 the second (answered after the first echo's 500 ms).
    for (const Case& c : {Case{"no echo", 6}, Case{"no second echo", 7}}) {
        SCOPED_TRACE(c.name);
        startGear(0, 2);
        bus.nodes.bus.script().silentFrom = c.silentFrame;
        QSignalSpy errors(bus.controller.get(), &DaliController::error);
        bus.gear().readdressAll->activate(QAction::Trigger);
        ASSERT_TRUE(eventsUntil([&] { return bus.idle(); },
                                DaliController::addressingMilliseconds + 20000));
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors[0][0].toString(), "Timeout during discovery process");
        EXPECT_EQ(bus.model->rowCount(), 0);
    }
}

TEST_F(DaliAddressingTest, AddressBallastsWithoutAFreeAddressOnlyReportsTheEnd)
{
    startGear(2, 2);
    QSignalSpy progress(bus.controller.get(), &DaliController::progress);
    bus.gear().address->activate(QAction::Trigger);
    EXPECT_TRUE(bus.idle());
    EXPECT_TRUE(bus.nodes.sent.empty());
    ASSERT_EQ(progress.size(), 1);
    EXPECT_EQ(progress[0], (QVariantList{searchTotal, searchTotal}));
}

TEST_F(DaliAddressingTest, ReaddressAllStartsFromZeroWithEveryBallast)
{
    startGear(3, 0);
    bus.nodes.bus.devices()[0].shortAddress = 30;
    bus.nodes.bus.devices()[1].shortAddress = 40;
    ASSERT_TRUE(bus.run(bus.gear().findAddressed));
    ASSERT_TRUE(bus.model->isPresent(30));
    const std::size_t before = bus.nodes.sent.size();
    ASSERT_TRUE(bus.run(bus.gear().readdressAll));
    EXPECT_EQ(bus.gearFrames(before)[0], initialiseFrame(0x00));
    std::vector<int> addresses = shortAddresses();
    std::sort(addresses.begin(), addresses.end());
    EXPECT_EQ(addresses, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(bus.model->isPresent(30));
    EXPECT_EQ(bus.model->rowCount(), 3);
}

TEST_F(DaliAddressingTest, ResolvingAClashReaddressesTheBallastsOfThatAddress)
{
    startGear(12, 0);
    Device second;
    second.shortAddress = 9;
    second.randomAddress = 0x00ABCD;
    bus.nodes.bus.devices().push_back(second);
    ASSERT_TRUE(bus.run(bus.gear().findAddressed));
    ASSERT_EQ(bus.model->state(9), DaliBallastModel::Clash);
    bus.controller->setSelectedAddress(9);
    const std::size_t before = bus.nodes.sent.size();
    ASSERT_TRUE(bus.run(bus.gear().resolveClash));
    EXPECT_EQ(bus.gearFrames(before)[0], initialiseFrame((9 << 1) | 1));
    EXPECT_EQ(bus.controller->selectedAddress(), -1);
    // The two take 9 and the first address after it not known to be taken.
    EXPECT_EQ(bus.nodes.bus.devicesAt(9).size(), 1u);
    EXPECT_EQ(bus.nodes.bus.devicesAt(12).size(), 1u);
    EXPECT_EQ(bus.model->state(9), DaliBallastModel::Present);
    ASSERT_TRUE(bus.run(bus.gear().findAddressed));
    for (int address = 0; address < DaliBallastModel::addressCount; ++address)
        EXPECT_FALSE(bus.model->isClash(address)) << address;
    EXPECT_EQ(bus.model->rowCount(), 13);
}

TEST_F(DaliAddressingTest, MovesAndSwapsFollowTheModelAndTheHighlight)
{
    startGear(3, 0);
    Device clash;
    clash.shortAddress = 2;
    clash.randomAddress = 0x0000AA;
    bus.nodes.bus.devices().push_back(clash);
    ASSERT_TRUE(bus.run(bus.gear().findAddressed));
    ASSERT_EQ(bus.model->state(2), DaliBallastModel::Clash);

    // To a clash: nothing.
    std::size_t before = bus.nodes.sent.size();
    bus.controller->moveBallast(0, 2);
    EXPECT_EQ(bus.nodes.sent.size(), before);

    // To a free address: DTR0 = to * 2 + 1, then STORE DTR AS SHORT ADDRESS twice.
    bus.controller->setSelectedAddress(0);
    bus.gear().highlight->setChecked(true);
    ASSERT_EQ(bus.controller->highlightedAddress(), 0);
    const std::uint32_t random0 = bus.device(0).randomAddress;
    bus.controller->moveBallast(0, 20);
    EXPECT_EQ(bus.sentData(before), (std::vector<std::uint32_t>{0xA300 | 41, 0x0180, 0x0180}));
    ASSERT_TRUE(bus.waitIdle());
    EXPECT_EQ(bus.device(0).shortAddress, std::optional<std::uint8_t>(20));
    EXPECT_TRUE(bus.model->isPresent(20));
    EXPECT_FALSE(bus.model->isPresent(0));
    EXPECT_EQ(bus.model->state(0), DaliBallastModel::Free);
    EXPECT_EQ(modelRandom(20), random0);
    EXPECT_EQ(bus.controller->selectedAddress(), 20);
    EXPECT_EQ(bus.controller->highlightedAddress(), 20);

    // To an occupied address: the two swap.
    before = bus.nodes.sent.size();
    const std::uint32_t random1 = bus.device(1).randomAddress;
    bus.controller->moveBallast(20, 1);
    const std::vector<std::uint32_t> swap = bus.gearFrames(before);
    ASSERT_EQ(swap.size(), 11u);
    EXPECT_EQ(swap[0], initialiseFrame(0x03));
    EXPECT_EQ(swap[5], 0xB7FFu);
    EXPECT_EQ(swap[9], 0xB700u | 41);
    EXPECT_EQ(swap[10], terminateFrame);
    ASSERT_TRUE(bus.waitIdle());
    EXPECT_EQ(bus.device(0).shortAddress, std::optional<std::uint8_t>(1));
    EXPECT_EQ(bus.device(1).shortAddress, std::optional<std::uint8_t>(20));
    EXPECT_EQ(modelRandom(1), random0);
    EXPECT_EQ(modelRandom(20), random1);
    EXPECT_TRUE(bus.model->isPresent(1) && bus.model->isPresent(20));
    EXPECT_EQ(bus.controller->highlightedAddress(), 1);
}

TEST_F(DaliAddressingTest, OutOfRangeAddressesAndAnOfflineBusSendNothing)
{
    startGear(3, 0);
    ASSERT_TRUE(bus.run(bus.gear().findAddressed));
    const std::size_t before = bus.nodes.sent.size();
    bus.controller->moveBallast(1, 1);
    bus.controller->moveBallast(1, 64);
    bus.controller->moveBallast(-1, 5);
    bus.controller->resolveClash(-1);
    bus.controller->resolveClash(64);
    EXPECT_EQ(bus.nodes.sent.size(), before);
    EXPECT_TRUE(bus.idle());

    bus.nodes.authenticated = false;
    emit bus.nodes.nodeUnauthenticated(bus.nodes.key);
    ASSERT_NE(bus.controller->onlineState(), DaliControllerOnlineState::Online);
    bus.controller->moveBallast(1, 5);
    bus.controller->resolveClash(1);
    for (QAction* action :
         {bus.gear().address, bus.gear().readdressAll, bus.gear().findAddressed,
          bus.gear().discoverGroups, bus.gear().uploadConfiguration, bus.devices().queryInstances})
        action->activate(QAction::Trigger);
    EXPECT_EQ(bus.nodes.sent.size(), before);
    EXPECT_TRUE(bus.idle());
}

TEST_F(DaliAddressingTest, ControlDevicesAreAddressedThroughTheirOwnPart)
{
    std::vector<Device> devices = SimulatedDaliBus::scriptedDevices(2, 1, 7);
    for (const Device& device : SimulatedDaliBus::unaddressedGear(3, true))
        devices.push_back(device);
    bus.start(interfaceId, devices);
    bus.controller->setMode(Dali::FrameType::ControlDevice);
    bus.model = bus.controller->ballastModel(interfaceId);
    QSignalSpy groups(bus.controller.get(), &DaliController::groupsDiscovered);
    QSignalSpy instances(bus.controller.get(), &DaliController::instancesDiscovered);
    ASSERT_TRUE(bus.run(bus.devices().findAddressed, 120000));
    // The address query is followed by the group and the instance query.
    EXPECT_EQ(groups.size(), 1);
    EXPECT_EQ(instances.size(), 1);
    EXPECT_EQ(bus.model->rowCount(), 2);

    ASSERT_TRUE(bus.run(bus.devices().address, 120000));
    std::vector<int> addresses = shortAddresses();
    std::sort(addresses.begin(), addresses.end());
    EXPECT_EQ(addresses, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(bus.model->rowCount(), 5);
    EXPECT_EQ(groups.size(), 2);
    // The part-103 INITIALISE for devices without a short address.
    const auto initialise =
        Dali::Part103::specialFrame(1, Dali::Part103::Address(Dali::AddressType::Unaddressed, 0));
    ASSERT_TRUE(initialise);
    EXPECT_TRUE(std::any_of(
        bus.nodes.sent.begin(), bus.nodes.sent.end(),
        [&](const DaliBusNodeAccess::Sent& sent) { return sent.frame == *initialise; }));
}
