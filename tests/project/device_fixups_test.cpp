// The controller, station and universe steps of the project fix-ups over test-built older
// projects: touch-station devices, default playback groups and obsolete objects, DALI universes,
// old patch entries, the patch repair and the controllers' own universes.
#include "fixup_test_project.h"

#include "project/fixup_steps.h"

#include "model/controller.h"
#include "model/dali_interface.h"
#include "model/group.h"
#include "model/programming/io_m_manager_state.h"
#include "model/programming/playback_group.h"
#include "model/remote_device.h"
#include "model/station_model.h"
#include "model/touch_station.h"
#include "model/universe.h"

#include "archive/object_iterator.h"

#include "zelkor_core/print_capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QUuid doderModel(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));

class DeviceFixupsTest : public FixupStepTest
{
protected:
    DeviceFixupsTest() { services.stationCodes[doderModel] = 111; }

    Archive::ObjectId addStation(std::uint32_t number, std::uint8_t deviceType = 0)
    {
        auto station = Archive::ObjectPtr<TouchStation>::create();
        station->setModel(
            StationModel(QStringLiteral("Doder 5"), doderModel, deviceType, QSize(800, 480)));
        station->setUserObjectId(UserObjectId(number, QString()));
        return addCommitted(station);
    }
    Archive::ObjectId addDevice(std::uint8_t type, std::uint8_t number, std::uint32_t controllerId,
                                std::uint32_t stationId = Archive::INVALID_OBJECT)
    {
        auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(type, number));
        device->setControllerId(controllerId);
        device->setStationId(stationId);
        return addCommitted(device);
    }
    std::vector<Archive::ConstObjectPtr<RemoteDevice>> devices()
    {
        return committedObjects<RemoteDevice>();
    }
    std::vector<Archive::ConstObjectPtr<Universe>> universes()
    {
        return committedObjects<Universe>();
    }
    Archive::ObjectId addUniverse(OutputDriverType type, std::uint32_t value,
                                  std::uint32_t controllerId,
                                  const std::vector<PatchRecord>& records = {},
                                  const std::vector<ZrmPatchRecord>& zrmRecords = {})
    {
        auto universe =
            Archive::ObjectPtr<Universe>::create(controllerId, UniverseAddress(type, value));
        for (const PatchRecord& record : records)
            universe->addPatchRecord(record);
        for (const ZrmPatchRecord& record : zrmRecords)
            universe->addZrmPatchRecord(record);
        return addCommitted(universe);
    }
    std::uint32_t stationNumber(Archive::ObjectId id)
    {
        return committed<Station>(id)->userObjectId().number();
    }
};

TEST_F(DeviceFixupsTest, OldTouchStationGetsARenumberedDevice)
{
    addStation(1);
    const Archive::ObjectId station = addStation(250);
    runStep(fixupTouchStationDevices, 357);

    EXPECT_EQ(stationNumber(station), 2u);
    const auto all = devices();
    ASSERT_EQ(all.size(), 2u);
    const RemoteDevice& device = *all.back();
    EXPECT_EQ(device.deviceType(), 111);
    EXPECT_EQ(device.deviceNumber(), 2);
    EXPECT_EQ(device.controllerId(), 0u);
    EXPECT_EQ(device.stationId(), station);
}

TEST_F(DeviceFixupsTest, UnknownStationModelMakesADeviceOfNoType)
{
    services.stationCodes.clear();
    const Archive::ObjectId station = addStation(7);
    runStep(fixupTouchStationDevices, 300);

    const auto all = devices();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->deviceType(), 255);
    EXPECT_EQ(all[0]->deviceNumber(), 7);
    EXPECT_EQ(stationNumber(station), 7u);
}

TEST_F(DeviceFixupsTest, LaterProjectsRenumberTheStationsExistingDevice)
{
    addStation(1);
    const Archive::ObjectId withDevice = addStation(300);
    const Archive::ObjectId withoutDevice = addStation(400);
    const Archive::ObjectId device = addDevice(112, 9, 3, withDevice);
    runStep(fixupTouchStationDevices, 358);

    EXPECT_EQ(devices().size(), 1u);
    EXPECT_EQ(stationNumber(withDevice), 2u);
    EXPECT_EQ(committed<RemoteDevice>(device)->deviceNumber(), 2);
    EXPECT_EQ(committed<RemoteDevice>(device)->controllerId(), 3u);
    // A station without a device is left alone.
    EXPECT_EQ(stationNumber(withoutDevice), 400u);
}

TEST_F(DeviceFixupsTest, PlaybackGroupsAndObsoleteObjectsByVersion)
{
    struct Case
    {
        quint16 version;
        bool groupFourKept;
        bool managerStateKept;
    };
    for (const Case& c : {Case{26, false, false}, Case{27, true, false}, Case{140, true, false},
                          Case{141, true, true}}) {
        SetUp();
        addCommitted(Archive::ObjectPtr<Group>::create(), 4);
        addCommitted(Archive::ObjectPtr<IoMManagerState>::create(), IoMManagerState::singletonId);
        runStep(fixupPlaybackGroupsAndObsoleteObjects, c.version);

        std::vector<QString> names;
        Archive::ObjectIterator<PlaybackGroup> groups(dbId);
        while (groups.next())
            names.push_back(QString::number(groups.get()->getNumber()) +
                            groups.get()->getUserName());
        EXPECT_EQ(names, (std::vector<QString>{"1A", "2B", "3C", "4D", "5E", "6F", "7G", "8H"}))
            << c.version;
        EXPECT_EQ(bool(committed<Group>(4)), c.groupFourKept) << c.version;
        EXPECT_EQ(bool(committed<IoMManagerState>(IoMManagerState::singletonId)),
                  c.managerStateKept)
            << c.version;
        TearDown();
    }
    SetUp();
}

TEST_F(DeviceFixupsTest, DaliInterfaceGetsAUniverseWithItsOldPatch)
{
    auto controller = Archive::ObjectPtr<Controller>::create();
    controller->setKind(3);
    controller->setDaliInterfaceId(3);
    addCommitted(controller, 7);
    addCommitted(Archive::ObjectPtr<DaliInterface>::create(), 3);
    const Archive::ObjectId model = addFixtureModel(2);
    const Archive::ObjectId first = addFixture(model);
    const Archive::ObjectId second = addFixture(model);
    legacy.daliPatchLists[3] = {LegacyDaliPatchEntry(first, 5), LegacyDaliPatchEntry(),
                                LegacyDaliPatchEntry(second, 6)};
    runStep(addDaliInterfaceUniverses, 392);

    const auto all = universes();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->address(), UniverseAddress(OutputDriverType::Dali, 3));
    EXPECT_EQ(all[0]->controllerId(), 7u);
    const std::set<PatchRecord> expected = {
        PatchRecord(committed<Fixture>(first)->elementIds().front(), 5, 0, 1),
        PatchRecord(committed<Fixture>(second)->elementIds().front(), 6, 2, 1)};
    EXPECT_EQ(all[0]->patchRecords(), expected);
}

TEST_F(DeviceFixupsTest, DaliUniversesFollowDevicesAndKeepExistingOnes)
{
    // Interface 2 is carried by a DALI device of controller 4; interface 5 already has a
    // universe; interface 6 has no carrier; a vanished fixture in a list patches nothing.
    addCommitted(Archive::ObjectPtr<DaliInterface>::create(), 2);
    addCommitted(Archive::ObjectPtr<DaliInterface>::create(), 5);
    addCommitted(Archive::ObjectPtr<DaliInterface>::create(), 6);
    auto device = Archive::ObjectPtr<RemoteDevice>::create(RDKey(106, 1));
    device->setControllerId(4);
    device->setDaliInterfaceId(0, 2);
    addCommitted(device);
    const Archive::ObjectId existing = addUniverse(OutputDriverType::Dali, 5, 9);
    legacy.daliPatchLists[6] = {LegacyDaliPatchEntry(1999, 1)};
    runStep(addDaliInterfaceUniverses, 300);

    std::map<std::uint32_t, std::uint32_t> controllers;
    for (const auto& universe : universes()) {
        controllers[universe->address().value()] = universe->controllerId();
        EXPECT_TRUE(universe->patchRecords().empty());
    }
    EXPECT_EQ(controllers, (std::map<std::uint32_t, std::uint32_t>{
                               {2, 4}, {5, 9}, {6, Archive::INVALID_OBJECT}}));
    EXPECT_TRUE(committed<Universe>(existing));
}

TEST_F(DeviceFixupsTest, OldElementPatchEntriesReturnToTheirUniverses)
{
    const Archive::ObjectId universe = addUniverse(OutputDriverType::Dmx, 1, 0);
    legacy.elementPatchEntries[40] = {{universe, 2, 10, 3}, {777, 2, 20, 3}};
    legacy.elementPatchEntries[41] = {{universe, 0, 13, 1}};
    runStep(restoreLegacyPatchEntries, 361);

    EXPECT_EQ(committed<Universe>(universe)->patchRecords(),
              (std::set<PatchRecord>{PatchRecord(40, 2, 10, 3), PatchRecord(41, 0, 13, 1)}));
}

TEST_F(DeviceFixupsTest, PatchRepairKeepsTheFirstOfOverlappingAndDropsWhatDoesNotFit)
{
    const Archive::ObjectId universe = addUniverse(
        OutputDriverType::Dmx, 1, 0,
        {PatchRecord(1, 0, 0, 10), PatchRecord(2, 0, 5, 10), PatchRecord(3, 0, 510, 4)},
        // Pixtures share the channels: the first overlaps the kept entry, the second is free.
        {ZrmPatchRecord(0, 0, 8, 4), ZrmPatchRecord(1, 0, 20, 4)});
    // A second universe whose entry starts past its channels, as an old file may hold it.
    addUniverse(OutputDriverType::Dmx, 2, 0, {PatchRecord(4, 0, 600, 1)});
    PrintCapture capture;
    runStep(repairUniversePatches, 738);

    const auto repaired = committed<Universe>(universe);
    EXPECT_EQ(repaired->patchRecords(), (std::set<PatchRecord>{PatchRecord(1, 0, 0, 10)}));
    EXPECT_EQ(repaired->zrmPatchRecords(), (std::set<ZrmPatchRecord>{ZrmPatchRecord(1, 0, 20, 4)}));
    // One line for the whole repair.
    EXPECT_EQ(PrintCapture::texts(),
              std::vector<std::string>{"Patch repair: 4 patch records overlap others or run past "
                                       "their universe and are left out\n"});
}

TEST_F(DeviceFixupsTest, OldDaliUniversesPatchOneChannelPerEntry)
{
    struct Case
    {
        quint16 version;
        std::uint16_t width;
    };
    for (const Case& c :
         {Case{389, 1}, Case{390, 3}, Case{399, 3}, Case{400, 1}, Case{401, 1}, Case{402, 3}}) {
        SetUp();
        const Archive::ObjectId universe =
            addUniverse(OutputDriverType::Dali, 0, 0, {PatchRecord(1, 0, 4, 3)});
        runStep(repairUniversePatches, c.version);
        EXPECT_EQ(committed<Universe>(universe)->patchRecords(),
                  (std::set<PatchRecord>{PatchRecord(1, 0, 4, c.width)}))
            << c.version;
        TearDown();
    }
    SetUp();
}

TEST_F(DeviceFixupsTest, ControllersGetTheirMissingOutputUniverses)
{
    auto video = Archive::ObjectPtr<Controller>::create();
    video->setKind(5);
    video->setKind45Flag(true);
    const Archive::ObjectId videoId = addCommitted(video);
    runStep(addControllerOutputUniverses, 271);

    const auto all = universes();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->address(), UniverseAddress(OutputDriverType::Dvi, 1));
    EXPECT_EQ(all[0]->controllerId(), videoId);
}

} // namespace
