#include "operations/station_test_database.h"

#include "operations/station_page_operations.h"

#include "model/physical_station.h"

#include <QtGlobal>

namespace {

using StationTest::idBits;
using StationTest::none;
using StationTest::OneThemeLibrary;
using StationTest::pagesOfOwners;
using StationTest::spaceKey;

using StationOperations = StationTest::StationDatabaseTest;

TEST_F(StationOperations, ModelKindDecidesTheStationClass)
{
    struct Case
    {
        std::uint8_t kind;
        bool touch;
        bool physical;
    };
    for (const Case& c :
         {Case{0, true, false}, Case{1, true, false}, Case{99, true, false}, Case{100, false, true},
          Case{200, false, true}, Case{254, false, true}, Case{255, false, false}}) {
        const std::uint32_t before = Archive::objectCount(50);
        const std::uint32_t id = createStation(parameters(modelOfKind(c.kind), 3, lobby));
        if (!c.touch && !c.physical) {
            EXPECT_EQ(id, none);
            EXPECT_EQ(Archive::objectCount(50), before);
            EXPECT_TRUE(UsageTracker::isIdFree(50, 3));
            continue;
        }
        EXPECT_EQ(bool(Archive::findObject<TouchStation>(id)), c.touch) << int(c.kind);
        EXPECT_EQ(bool(Archive::findObject<PhysicalStation>(id)), c.physical) << int(c.kind);
        const auto station = committed<Station>(id);
        ASSERT_TRUE(station) << int(c.kind);
        EXPECT_EQ(station->getModel(), modelOfKind(c.kind)) << int(c.kind);
        edit([&] { PendaxOperations::removeStation(id); });
    }
}

TEST_F(StationOperations, NewStationTakesItsNumberNamePlaceAndPages)
{
    const std::vector<PageSet> pages = {pagesOfOwners({spaceKey(lobby)})};
    const std::uint32_t id = createStation(parameters(touchModel(), 5, lobby, pages));
    const auto station = committed<TouchStation>(id);
    ASSERT_TRUE(station);
    EXPECT_EQ(station->userObjectId(), UserObjectId(5, QStringLiteral("Station 5")));
    EXPECT_EQ(station->getSpaceLocation(), SpaceLocation(lobby, QPointF(50, 5)));
    EXPECT_EQ(station->getModel(), touchModel());
    EXPECT_EQ(station->pageSets(), pages);

    EXPECT_TRUE(Zelkor::testBit(UsageTracker::getStationsInSpace(lobby), id));
    EXPECT_EQ(UsageTracker::getStationCount(), 1u);
    EXPECT_FALSE(UsageTracker::isIdFree(50, 5));
    // The claim moved the pool's search hint past the number.
    EXPECT_EQ(UsageTracker::peekNextFreeId(50), 6u);
    EXPECT_EQ(UsageTracker::nextObjectByNumber(50, none), id);
}

TEST_F(StationOperations, PhysicalStationIsNotCountedAsTouchStation)
{
    const std::uint32_t id = createStation(parameters(modelOfKind(150), 2, hall));
    EXPECT_TRUE(Zelkor::testBit(UsageTracker::getStationsInSpace(hall), id));
    EXPECT_EQ(UsageTracker::getStationCount(), 0u);
    EXPECT_EQ(UsageTracker::findRemoteDevice(id), none);
}

TEST_F(StationOperations, TouchStationDeviceTakesModelCodeAndLowByteOfNumber)
{
    const std::uint32_t controller = addController(7);
    struct Case
    {
        int row;
        std::uint32_t number;
        std::uint8_t type;
        std::uint8_t deviceNumber;
    };
    for (const Case& c : {Case{0, 300, 111, 44}, Case{1, 7, 112, 7}, Case{2, 256, 113, 0}}) {
        StationCreationParameters request = parameters(touchModel(c.row), c.number, lobby);
        request.controller = controller;
        const std::uint32_t id = createStation(request);
        const std::uint32_t deviceId = UsageTracker::findRemoteDevice(id);
        const auto device = committed<RemoteDevice>(deviceId);
        ASSERT_TRUE(device) << c.number;
        EXPECT_EQ(device->deviceType(), c.type) << c.number;
        EXPECT_EQ(device->deviceNumber(), c.deviceNumber) << c.number;
        EXPECT_EQ(device->controllerId(), controller) << c.number;
        EXPECT_EQ(device->stationId(), id) << c.number;
        EXPECT_TRUE(device->name().isEmpty()) << c.number;
    }
    EXPECT_EQ(UsageTracker::getRemoteDeviceCount(controller), 3u);
}

TEST_F(StationOperations, UnknownModelOrMissingCatalogueAddsNoDevice)
{
    const std::uint32_t unknown = createStation(parameters(modelOfKind(3), 1, lobby));
    EXPECT_NE(unknown, none);
    EXPECT_EQ(UsageTracker::findRemoteDevice(unknown), none);

    PendaxOperations::setStationModelCodeFunction({});
    std::uint32_t device = 0;
    edit([&] {
        const StationCreationParameters request = parameters(touchModel(), 2, lobby);
        device = PendaxOperations::createTouchStationRemoteDevice(
            request, PendaxOperations::createStation(request));
    });
    EXPECT_EQ(device, none);
    EXPECT_EQ(Archive::objectCount(20), 0u);
}

TEST_F(StationOperations, DefaultThemeSetsUuidRevisionAndFirstSkin)
{
    const OneThemeLibrary themes(OneThemeLibrary::sampleTheme());
    const std::uint32_t id = createStation(parameters(touchModel(), 1, lobby), themes);
    const auto station = committed<TouchStation>(id);
    EXPECT_EQ(station->getTheme(), TouchStation::ThemeKey(OneThemeLibrary::sampleTheme().uuid, 7u));
    EXPECT_EQ(station->getDefaultSkin(), 4);
}

TEST_F(StationOperations, ThemeWithoutSkinsLeavesNoSkin)
{
    ThemeLibraryAccess::Theme bare = OneThemeLibrary::sampleTheme();
    bare.skinIds.clear();
    const std::uint32_t id = createStation(parameters(touchModel(), 1, lobby));
    edit([&] {
        auto station = Archive::editObject<TouchStation>(id);
        station->setDefaultSkin(3);
    });
    edit([&] { PendaxOperations::applyDefaultTouchTheme(id, OneThemeLibrary(bare)); });
    EXPECT_EQ(committed<TouchStation>(id)->getTheme().first, bare.uuid);
    EXPECT_EQ(committed<TouchStation>(id)->getDefaultSkin(), Touch::noSkin);
}

TEST_F(StationOperations, MissingThemeOrNonTouchStationChangesNothing)
{
    const std::uint32_t touch = createStation(parameters(touchModel(), 1, lobby));
    const std::uint32_t physical = createStation(parameters(modelOfKind(120), 2, lobby));
    const Snapshot before = stationSnapshot();
    // An empty library, and one whose default theme cannot be found.
    class LostDefault : public OneThemeLibrary
    {
    public:
        QUuid defaultThemeId() const override { return QUuid::createUuid(); }
    };
    edit([&] {
        PendaxOperations::applyDefaultTouchTheme(touch, OneThemeLibrary());
        PendaxOperations::applyDefaultTouchTheme(touch, LostDefault());
        PendaxOperations::applyDefaultTouchTheme(physical,
                                                 OneThemeLibrary(OneThemeLibrary::sampleTheme()));
        PendaxOperations::applyDefaultTouchTheme(77,
                                                 OneThemeLibrary(OneThemeLibrary::sampleTheme()));
        EXPECT_EQ(Archive::findCurrentObject<Station>(physical),
                  Archive::findObject<Station>(physical));
    });
    EXPECT_EQ(stationSnapshot(), before);
}

TEST_F(StationOperations, CopyOfDeletedSourceAddsNothing)
{
    const std::uint32_t source = createStation(parameters(touchModel(), 1, lobby));
    edit([&] { PendaxOperations::removeStation(source); });
    const Snapshot before = stationSnapshot();
    std::uint32_t copy = 0;
    edit([&] { copy = PendaxOperations::copyStation(source, parameters(touchModel(), 2, hall)); });
    EXPECT_EQ(copy, none);
    EXPECT_EQ(stationSnapshot(), before);
    EXPECT_TRUE(UsageTracker::isIdFree(50, 2));
}

TEST_F(StationOperations, CopyKeepsTheSourceAndTakesTheNewPlaceAndFilteredPages)
{
    const std::uint32_t source = createStation(
        parameters(touchModel(), 1, lobby, {pagesOfOwners({spaceKey(lobby), spaceKey(root)})}),
        OneThemeLibrary(OneThemeLibrary::sampleTheme()));
    edit([&] {
        auto station = Archive::editObject<TouchStation>(source);
        station->setImagePath(0, QStringLiteral("/images/entrance.png"));
        station->setAccessCode(QStringLiteral("0042"));
    });
    const auto original = committed<TouchStation>(source);

    // As the copy command fills the pages: the source's, filtered for the new space.
    StationCreationParameters request = parameters(touchModel(), 9, hall);
    request.pages = PendaxOperations::filterPagesForSpace(original->pageSets(), hall);
    std::uint32_t copy = 0;
    edit([&] { copy = PendaxOperations::copyStation(source, request); });
    const auto station = committed<TouchStation>(copy);
    ASSERT_TRUE(station);
    EXPECT_NE(copy, source);
    EXPECT_EQ(station->userObjectId(), UserObjectId(9, QStringLiteral("Station 9")));
    EXPECT_EQ(station->getSpaceLocation(), request.location);
    EXPECT_EQ(station->getTheme(), original->getTheme());
    EXPECT_EQ(station->getDefaultSkin(), 4);
    EXPECT_EQ(station->images(), original->images());
    EXPECT_EQ(station->getAccessCode(), QStringLiteral("0042"));
    // Neither the lobby nor the root lies inside the hall.
    ASSERT_EQ(station->pageSets().size(), 1u);
    EXPECT_TRUE(station->pageSets().front().fixturePages.empty());
    EXPECT_EQ(UsageTracker::getStationCount(), 2u);
    EXPECT_FALSE(UsageTracker::isIdFree(50, 9));
    EXPECT_TRUE(Zelkor::testBit(UsageTracker::getStationsInSpace(hall), copy));
    EXPECT_EQ(committed<TouchStation>(source)->pageSets().front().fixturePages.size(), 2u);
}

TEST_F(StationOperations, RemoveThenRestoreGivesEverythingBack)
{
    const std::uint32_t controller = addController(7);
    StationCreationParameters touchRequest = parameters(touchModel(), 4, lobby);
    touchRequest.controller = controller;
    const std::uint32_t touch = createStation(touchRequest);
    const std::uint32_t physical = createStation(parameters(modelOfKind(110), 6, hall));
    const std::uint32_t device = UsageTracker::findRemoteDevice(touch);
    ASSERT_NE(device, none);
    const Snapshot objects = stationSnapshot();
    const auto usage = stationUsage({root, lobby, hall});
    const auto devices = usageSnapshot();

    RemovedStationList removed;
    edit([&] { removed = PendaxOperations::removeStations(idBits(100, {physical, touch})); });
    ASSERT_EQ(removed.size(), 2u);
    // Ascending ids; the physical station had no device.
    EXPECT_EQ(removed[0].station->id, std::min(touch, physical));
    EXPECT_EQ(removed[touch < physical ? 0 : 1].remoteDevice->id, device);
    EXPECT_FALSE(removed[touch < physical ? 1 : 0].remoteDevice);
    EXPECT_EQ(Archive::objectCount(50), 0u);
    EXPECT_EQ(Archive::objectCount(20), 0u);
    EXPECT_EQ(UsageTracker::getStationCount(), 0u);
    EXPECT_TRUE(UsageTracker::isIdFree(50, 4));
    EXPECT_TRUE(UsageTracker::isIdFree(50, 6));
    EXPECT_EQ(UsageTracker::getRemoteDeviceCount(controller), 0u);

    edit([&] { PendaxOperations::restoreStations(removed); });
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(stationSnapshot(), objects);
    EXPECT_EQ(stationUsage({root, lobby, hall}), usage);
    EXPECT_EQ(usageSnapshot(), devices);
}

TEST_F(StationOperations, RestoreKeepsTheNumberPoolHint)
{
    const std::uint32_t id = createStation(parameters(modelOfKind(120), 8, lobby));
    RemovedStation removed;
    edit([&] { removed = PendaxOperations::removeStation(id); });
    edit([] { UsageTracker::claimId(50, 2, true, 40); });
    edit([&] { PendaxOperations::restoreStation(removed); });
    EXPECT_FALSE(UsageTracker::isIdFree(50, 8));
    EXPECT_EQ(UsageTracker::peekNextFreeId(50), 3u);
}

TEST_F(StationOperations, RemovingAMissingStationGivesAnEmptyRecord)
{
    RemovedStation removed;
    edit([&] { removed = PendaxOperations::removeStation(42); });
    EXPECT_FALSE(removed.station);
    EXPECT_FALSE(removed.remoteDevice);
    edit([&] { PendaxOperations::restoreStation(removed); });
    EXPECT_EQ(Archive::objectCount(50), 0u);
}

TEST_F(StationOperations, RelocatingTwiceRestoresPlacesAndSpaceUsage)
{
    const std::uint32_t first = createStation(parameters(touchModel(), 1, lobby));
    const std::uint32_t second = createStation(parameters(modelOfKind(130), 2, lobby));
    const Snapshot objects = stationSnapshot();
    const auto usage = stationUsage({root, lobby, hall});

    PendaxOperations::StationLocationList moves = {{first, SpaceLocation(hall, QPointF(1, 2))},
                                                   {second, SpaceLocation(root, QPointF(3, 4))}};
    edit([&] { PendaxOperations::setStationLocations(moves); });
    EXPECT_EQ(committed<Station>(first)->getSpaceLocation(), SpaceLocation(hall, QPointF(1, 2)));
    EXPECT_EQ(committed<Station>(second)->getSpaceLocation(), SpaceLocation(root, QPointF(3, 4)));
    EXPECT_TRUE(Zelkor::testBit(UsageTracker::getStationsInSpace(hall), first));
    EXPECT_TRUE(Zelkor::testBit(UsageTracker::getStationsInSpace(root), second));
    EXPECT_FALSE(UsageTracker::getStationsInSpace(lobby).any());
    EXPECT_EQ(moves[0].location, SpaceLocation(lobby, QPointF(10, 5)));

    edit([&] { PendaxOperations::setStationLocations(moves); });
    EXPECT_EQ(stationSnapshot(), objects);
    EXPECT_EQ(stationUsage({root, lobby, hall}), usage);
    EXPECT_FALSE(UsageTracker::isIdFree(50, 1));
    EXPECT_FALSE(UsageTracker::isIdFree(50, 2));
}

TEST_F(StationOperations, RelocationKeepsOnlyThePagesOfTheNewSpace)
{
    const std::uint32_t id = createStation(
        parameters(touchModel(), 1, root, {pagesOfOwners({spaceKey(lobby), spaceKey(hall)})}));
    PendaxOperations::StationLocationList moves = {{id, SpaceLocation(lobby, QPointF())}};
    edit([&] { PendaxOperations::setStationLocations(moves); });
    const auto& pages = committed<TouchStation>(id)->pageSets().front().fixturePages;
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages.begin()->first, spaceKey(lobby));
}

} // namespace
