// The DALI controller's configuration upload against the simulated DALI bus in the test's
// process, from a project whose DALI universe has patched ballasts: the frames of each step,
// the texts and the progress, what the gear and the control devices hold afterwards, the
// retry after a missing echo and the end after a second one, and the short address that a DALI
// patch record holds.
#include "dali_bus_run.h"

#include "output/patch_project.h"

#include "model/dali_interface.h"
#include "model/dali_scene.h"
#include "model/dali_scene_directory.h"
#include "output/dali_patch_address.h"

#include "support/dali_test_project.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Device = SimulatedDaliBus::Device;

class DaliConfigurationTest : public PatchTest::PatchProjectTest
{
protected:
    void SetUp() override
    {
        PatchTest::PatchProjectTest::SetUp();
        edit([&] {
            interfaceId = DaliTestProject::addInterface(3);
            controllerId = DaliTestProject::addController(7, QStringLiteral("8800"), interfaceId);
        });
        single = addPlainModel(1, 1);
        pair = addPlainModel(2, 1);
    }
    void TearDown() override
    {
        bus.controller.reset();
        PatchTest::PatchProjectTest::TearDown();
    }

    AddedFixture addBallast(Archive::ObjectId model, const DaliFixtureProperties& properties)
    {
        const AddedFixture added = addFixture(model);
        edit([&] { Archive::ObjectPtr<Fixture>::edit(added.id)->setDaliProperties(properties); });
        return added;
    }

    void editInterface(const std::function<void(DaliInterface&)>& change)
    {
        edit([&] { change(*Archive::ObjectPtr<DaliInterface>::edit(interfaceId)); });
    }

    void startBus(std::vector<Device> devices,
                  SimulatedDaliBus::Script script = SimulatedDaliBus::Script())
    {
        activate();
        cache().flushChanges();
        bus.start(interfaceId, std::move(devices), std::move(script), &cache());
    }

    // The 16-bit frames to one short address, with the special commands (DTR0, ENABLE DEVICE
    // TYPE) that lead up to one of them.
    std::vector<std::uint32_t> framesOfGear(int address) const
    {
        const std::vector<std::uint32_t> all = bus.gearFrames();
        const auto special = [](std::uint32_t data) {
            return (data >> 8) >= 0xA1 && (data >> 8) <= 0xC5;
        };
        const std::uint32_t first = std::uint32_t(address * 2 + 1);
        std::vector<std::uint32_t> frames;
        for (std::size_t at = 0; at < all.size(); ++at) {
            std::size_t next = at;
            while (next < all.size() && special(all[next]))
                ++next;
            if (next < all.size() && (all[next] >> 8) == first)
                frames.push_back(all[at]);
        }
        return frames;
    }

    // The opcodes of the 24-bit frames to one short address.
    std::vector<std::uint8_t> deviceOpcodes(int address) const
    {
        std::vector<std::uint8_t> opcodes;
        for (const auto& sent : bus.nodes.sent) {
            if (sent.frame.bitCount == 24 &&
                (sent.frame.data >> 16) == std::uint32_t(address * 2 + 1))
                opcodes.push_back(std::uint8_t(sent.frame.data));
        }
        return opcodes;
    }

    static Device gearAt(std::uint8_t address)
    {
        Device device;
        device.shortAddress = address;
        return device;
    }

    DaliBusRun bus;
    Archive::ObjectId interfaceId = Archive::INVALID_OBJECT;
    Archive::ObjectId controllerId = Archive::INVALID_OBJECT;
    Archive::ObjectId single = Archive::INVALID_OBJECT;
    Archive::ObjectId pair = Archive::INVALID_OBJECT;
};

const UniverseAddress daliUniverse(std::uint32_t interfaceId)
{
    return UniverseAddress(OutputDriverType::Dali, interfaceId);
}

} // namespace

TEST_F(DaliConfigurationTest, APatchRecordOfADaliUniverseHoldsTheShortAddress)
{
    const AddedFixture ballast = addBallast(single, DaliFixtureProperties());
    const Archive::ObjectId universe = addUniverse(controllerId, daliUniverse(interfaceId),
                                                   {PatchRecord(ballast.elements[0], 0, 37, 1)});
    activate();
    // As the discovery commit patches a ballast: the short address as the record's address.
    PatchRecordContainer committed;
    committed.addFixturePatch(ballast.id, 0, universe, 21);
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(daliShortAddressOfRecord(*committed.begin()), 21u);
    const PatchRecordContainer stored = cache().recordsOfUniverse(universe);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(daliShortAddressOfRecord(*stored.begin()), 37u);
    EXPECT_EQ(UsageTracker::getDaliInterfaceUniverse(interfaceId), universe);
}

TEST_F(DaliConfigurationTest, AnInterfaceWithoutPatchedBallastsUploadsNothing)
{
    addUniverse(controllerId, daliUniverse(interfaceId));
    startBus({gearAt(1)});
    QSignalSpy texts(bus.controller.get(), &DaliController::progressText);
    bus.gear().uploadConfiguration->activate(QAction::Trigger);
    EXPECT_TRUE(bus.idle());
    EXPECT_EQ(texts.size(), 0);
    EXPECT_TRUE(bus.nodes.sent.empty());
}

TEST_F(DaliConfigurationTest, GearReceivesTheProjectsLevelsGroupsAndScenes)
{
    DaliFixtureProperties first;
    first.minimumLevel = 10;
    first.maximumLevel = 200;
    first.powerOnLevel = 150;
    first.failureLevel = 50;
    first.fadeTime = 3;
    first.fadeRate = 5;
    DaliFixtureProperties second = first;
    second.minimumLevel = 20;
    second.useProlongTime = true;
    second.prolongTime = 12;
    const AddedFixture a = addBallast(single, first);
    const AddedFixture b = addBallast(single, second);
    const AddedFixture c = addBallast(pair, first);
    const Archive::ObjectId universe =
        addUniverse(controllerId, daliUniverse(interfaceId),
                    {PatchRecord(a.elements[0], 0, 4, 1), PatchRecord(b.elements[0], 0, 7, 1),
                     PatchRecord(c.elements[0], 1, 9, 1)});
    editInterface([](DaliInterface& dali) {
        DaliGroup two;
        two.setMember(4, true);
        two.setMember(9, true);
        dali.setGroup(16, 2, two);
        DaliGroup five;
        five.setMember(7, true);
        dali.setGroup(16, 5, five);
    });
    // Scene 0 holds the first ballast at 100 and not the second; no other scene is defined.
    DaliScene evening;
    evening.setLevel(a.id, 100);
    const Archive::ObjectId sceneId = addCommitted(Archive::ObjectPtr<DaliScene>::create(evening));
    Archive::ArchiveDirectory<DaliScene, 13u> table;
    table.insert(0, sceneId);
    addCommitted(Archive::ObjectPtr<Archive::ArchiveDirectory<DaliScene, 13u>>::create(table),
                 DaliSceneTable::tableId);

    std::vector<Device> gear = {gearAt(4), gearAt(7), gearAt(9)};
    gear[0].groups = 1u << 3;
    gear[1].emergency = true;
    startBus(gear);
    emit cache().patchChanged({universe}, {});
    ASSERT_EQ(bus.controller->changedInterfaces().count(interfaceId), 1u);

    QSignalSpy texts(bus.controller.get(), &DaliController::progressText);
    QSignalSpy progress(bus.controller.get(), &DaliController::progress);
    QSignalSpy errors(bus.controller.get(), &DaliController::error);
    ASSERT_TRUE(bus.run(bus.gear().uploadConfiguration));
    EXPECT_EQ(errors.size(), 0);

    const Device& held = bus.device(0);
    EXPECT_EQ(held.minimumLevel, 10);
    EXPECT_EQ(held.maximumLevel, 200);
    EXPECT_EQ(held.powerOnLevel, 150);
    EXPECT_EQ(held.failureLevel, 50);
    EXPECT_EQ(held.fadeTime, 3);
    EXPECT_EQ(held.fadeRate, 5);
    EXPECT_EQ(held.prolongTime, 0);
    EXPECT_EQ(held.groups, 1u << 2);
    EXPECT_EQ(held.scenes[0], 100);
    EXPECT_EQ(held.scenes[1], 0);
    EXPECT_EQ(held.scenes[15], 0);
    EXPECT_EQ(bus.device(1).minimumLevel, 20);
    EXPECT_EQ(bus.device(1).prolongTime, 12);
    EXPECT_EQ(bus.device(1).groups, 1u << 5);
    EXPECT_EQ(bus.device(1).scenes[0], 255);
    // An element of a fixture of several elements with its own patch group: no scenes.
    EXPECT_EQ(bus.device(2).groups, 1u << 2);
    EXPECT_EQ(bus.device(2).scenes[0], 255);
    EXPECT_EQ(bus.device(2).scenes[1], 255);

    // The first ballast: DTR0 and each store twice, then 16 group and 16 scene commands.
    const std::vector<std::uint32_t> frames = framesOfGear(4);
    ASSERT_EQ(frames.size(), 6u * 3u + 16u * 2u + 16u * 3u);
    EXPECT_EQ(std::vector<std::uint32_t>(frames.begin(), frames.begin() + 6),
              (std::vector<std::uint32_t>{0xA30A, 0x092B, 0x092B, 0xA3C8, 0x092A, 0x092A}));
    EXPECT_EQ(frames[18], 0x0970u);     // REMOVE FROM GROUP 0
    EXPECT_EQ(frames[18 + 4], 0x0962u); // ADD TO GROUP 2
    EXPECT_EQ(frames[50], 0xA364u);     // scene 0 at 100
    EXPECT_EQ(frames[51], 0x0940u);
    const std::vector<std::uint32_t> prolong = framesOfGear(7);
    EXPECT_EQ(std::vector<std::uint32_t>(prolong.begin() + 18, prolong.begin() + 22),
              (std::vector<std::uint32_t>{0xA30C, 0xC101, 0x0FEF, 0x0FEF}));

    QStringList shown;
    for (const QList<QVariant>& text : texts)
        shown << text[0].toString();
    EXPECT_EQ(shown.mid(0, 9),
              (QStringList{"Configuring ballasts...", "Configuring minimum level...",
                           "Configuring maxmimum level...", "Configuring power on level...",
                           "Configuring failure level...", "Configuring fade time...",
                           "Configuring fade rate...", "Configuring group membership...",
                           "Configuring group membership..."}));
    EXPECT_EQ(shown.count("Configuring prolong time..."), 1);
    EXPECT_EQ(progress.first(), (QVariantList{0, 64}));
    EXPECT_EQ(progress[1], (QVariantList{1, 64}));
    EXPECT_EQ(progress.last(), (QVariantList{64, 64}));
    EXPECT_EQ(bus.controller->changedInterfaces().count(interfaceId), 0u);
    EXPECT_EQ(bus.controller->configuringInterface(), Archive::INVALID_OBJECT);
}

TEST_F(DaliConfigurationTest, ControlDevicesReceiveTheirGroupsAndInstanceSettings)
{
    editInterface([](DaliInterface& dali) {
        DaliGroup one;
        one.setMember(2, true);
        dali.setGroup(24, 1, one);
        dali.setGroup(24, 17, one);
        const Dali::Part103::Address address(Dali::AddressType::Short, 2);
        dali.setInstanceCount(address, 2);
        dali.setInstanceEnabled(address, 0 << 8, false);
        dali.setInstancePrimaryGroup(address, 0 << 8, 3 << 8);
        dali.setInstanceEventScheme(address, 0 << 8, 2);
        dali.setInstanceEventPriority(address, 0 << 8, 3);
        dali.setInstanceEventFilter(address, 0 << 8, 1, 0x010203);
    });
    std::vector<Device> devices = SimulatedDaliBus::scriptedDevices(1, 2, 9, 2);
    devices[0].groups = 1u;
    devices[0].instances[1].eventPriority = 2;
    startBus(devices);
    QSignalSpy errors(bus.controller.get(), &DaliController::error);
    ASSERT_TRUE(bus.run(bus.devices().uploadConfiguration));
    EXPECT_EQ(errors.size(), 0);

    const Device& device = bus.device(0);
    EXPECT_EQ(device.groups, (1u << 1) | (1u << 17));
    const SimulatedDaliBus::Instance& first = device.instances[0];
    EXPECT_FALSE(first.enabled);
    EXPECT_EQ(first.primaryGroup, 3);
    EXPECT_EQ(first.eventScheme, 2);
    EXPECT_EQ(first.eventPriority, 3);
    EXPECT_EQ(first.eventFilter, 0x010203u);
    const SimulatedDaliBus::Instance& second = device.instances[1];
    EXPECT_TRUE(second.enabled);
    EXPECT_EQ(second.primaryGroup, 255);
    EXPECT_EQ(second.eventPriority, 4);
    EXPECT_EQ(second.eventFilter, 0u);

    std::vector<std::uint8_t> expected = {0x1B, 0x1B, 0x19, 0x19, 0x1C, 0x1C,
                                          0x1A, 0x1A, 0x63, 0x63, 0x62, 0x62};
    for (const std::uint8_t opcode : {0x64, 0x67, 0x61, 0x68})
        expected.insert(expected.end(), 4, opcode);
    EXPECT_EQ(deviceOpcodes(2), expected);
    // An address without an instance record gets only its group frames.
    EXPECT_EQ(deviceOpcodes(5),
              (std::vector<std::uint8_t>{0x1B, 0x1B, 0x19, 0x19, 0x1C, 0x1C, 0x1A, 0x1A}));
}

TEST_F(DaliConfigurationTest, AMissingEchoIsSentOnceMoreAndASecondMissEndsTheUpload)
{
    const AddedFixture a = addBallast(single, DaliFixtureProperties());
    addUniverse(controllerId, daliUniverse(interfaceId), {PatchRecord(a.elements[0], 0, 4, 1)});
    // Frame 7 is the first store of the minimum level (after six start frames and DTR0).
    SimulatedDaliBus::Script script;
    script.silent = {7};
    startBus({gearAt(4)}, script);
    QSignalSpy errors(bus.controller.get(), &DaliController::error);
    ASSERT_TRUE(bus.run(bus.gear().uploadConfiguration));
    EXPECT_EQ(errors.size(), 0);
    const std::vector<std::uint32_t> frames = framesOfGear(4);
    EXPECT_EQ(std::vector<std::uint32_t>(frames.begin(), frames.begin() + 7),
              (std::vector<std::uint32_t>{0xA300, 0x092B, 0x092B, 0xA300, 0x092B, 0x092B, 0xA3FE}));

    // Silent from the maximum level on: the minimum level (0, held as the physical minimum)
    // stays written.
    bus.controller.reset();
    SimulatedDaliBus::Script silence;
    silence.silentFrom = 9;
    Device held = gearAt(4);
    held.minimumLevel = 30;
    startBus({held}, silence);
    QSignalSpy failures(bus.controller.get(), &DaliController::error);
    bus.gear().uploadConfiguration->activate(QAction::Trigger);
    ASSERT_TRUE(
        eventsUntil([&] { return bus.idle(); }, 2 * DaliController::queryMilliseconds + 20000));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0][0].toString(), "Timeout during configure process");
    EXPECT_EQ(bus.device(0).minimumLevel, SimulatedDaliBus::physicalMinimum);
    EXPECT_EQ(bus.device(0).maximumLevel, 254);
}

TEST_F(DaliConfigurationTest, AbortEndsAGearUploadButNotADeviceUpload)
{
    const AddedFixture a = addBallast(single, DaliFixtureProperties());
    addUniverse(controllerId, daliUniverse(interfaceId), {PatchRecord(a.elements[0], 0, 4, 1)});
    startBus({gearAt(4)});
    QSignalSpy progress(bus.controller.get(), &DaliController::progress);
    bus.gear().uploadConfiguration->activate(QAction::Trigger);
    bus.controller->abortOperation();
    EXPECT_TRUE(bus.idle());
    EXPECT_EQ(progress.last(), (QVariantList{64, 64}));
    ASSERT_TRUE(bus.waitIdle());

    bus.devices().uploadConfiguration->activate(QAction::Trigger);
    bus.controller->abortOperation();
    EXPECT_EQ(bus.controller->operation(), DaliController::Operation::ConfigureControls);
    ASSERT_TRUE(bus.waitIdle());
}
