#include "operations/station_test_database.h"

#include "operations/station_page_operations.h"

#include "model/interface/welcome_page_zone_settings.h"

#include "zelkor_core/resource_manager.h"

#include "support/test_files.h"

#include <QTemporaryDir>

namespace {

using StationTest::groupKey;
using StationTest::idBits;
using StationTest::none;
using StationTest::pagesOfOwners;
using StationTest::spaceKey;
using Touch::FixturePageKey;
using Touch::WelcomePageZoneMode;
using Touch::WelcomePageZoneSettings;

std::set<FixturePageKey> ownersOf(const PageSet& pageSet)
{
    std::set<FixturePageKey> owners;
    for (const auto& owner : pageSet.fixturePages)
        owners.insert(owner.first);
    return owners;
}

WelcomePageZoneSettings scenesOf(const QVariant& space)
{
    return WelcomePageZoneSettings(WelcomePageZoneMode::ScenesPanel, space);
}

const WelcomePageZoneSettings emptyZone(WelcomePageZoneMode::Nothing, QVariant());

// Groups: the corner's and the hall's space groups and an ordinary group.
class StationPageOperations : public StationTest::StationDatabaseTest
{
protected:
    void SetUp() override
    {
        StationDatabaseTest::SetUp();
        cornerGroup = addGroup(corner);
        hallGroup = addGroup(hall);
        ordinaryGroup = addGroup();
    }

    std::uint32_t touchStation(std::uint32_t space, std::vector<PageSet> pages)
    {
        return createStation(parameters(touchModel(), ++lastNumber, space, std::move(pages)));
    }

    static std::vector<PageSet> pagesOf(std::uint32_t stationId)
    {
        return Archive::findObject<TouchStation>(stationId)->pageSets();
    }

    // Within the caller's transaction: whether the station has a pending edit.
    static bool isWritten(std::uint32_t stationId)
    {
        return Archive::findCurrentObject<Station>(stationId) !=
               Archive::findObject<Station>(stationId);
    }

    std::uint32_t cornerGroup = 0, hallGroup = 0, ordinaryGroup = 0;
    std::uint32_t lastNumber = 0;
};

TEST_F(StationPageOperations, FilterKeepsTheSpaceItsDescendantsAndFreeGroups)
{
    ASSERT_EQ(root, 0u);
    const FixturePageKey otherKind(2, hall);
    const PageSet all = pagesOfOwners({spaceKey(root), spaceKey(lobby), spaceKey(corner),
                                       spaceKey(hall), groupKey(cornerGroup), groupKey(hallGroup),
                                       groupKey(ordinaryGroup), otherKind});
    const std::vector<PageSet> filtered = PendaxOperations::filterPagesForSpace({all, all}, lobby);
    ASSERT_EQ(filtered.size(), 2u);
    for (const PageSet& pageSet : filtered) {
        EXPECT_EQ(ownersOf(pageSet), (std::set<FixturePageKey>{
                                         spaceKey(lobby), spaceKey(corner), groupKey(cornerGroup),
                                         groupKey(ordinaryGroup), otherKind}));
        EXPECT_EQ(pageSet.projectPages, all.projectPages);
    }
    // The root's filter keeps every space and group.
    EXPECT_EQ(PendaxOperations::filterPagesForSpace({all}, root).front(), all);
}

TEST_F(StationPageOperations, FilterClearsZonesShowingScenesOfOtherSpaces)
{
    struct Case
    {
        const char* what;
        WelcomePageZoneSettings zone;
        std::uint32_t filterSpace;
        bool cleared;
    };
    const std::vector<Case> cases = {
        {"sibling space", scenesOf(hall), lobby, true},
        {"own space", scenesOf(lobby), lobby, false},
        {"descendant", scenesOf(corner), lobby, false},
        {"id as text", scenesOf(QString::number(corner)), lobby, false},
        {"text as space 0, outside", scenesOf(QStringLiteral("entrance")), lobby, true},
        {"text as space 0, inside", scenesOf(QStringLiteral("entrance")), root, false},
        {"tags panel", WelcomePageZoneSettings(WelcomePageZoneMode::TagsPanel, hall), lobby, false},
        {"text", WelcomePageZoneSettings(WelcomePageZoneMode::Text, hall), lobby, false},
    };
    for (const Case& c : cases) {
        PageSet pageSet;
        pageSet.welcomePageSettings.zoneA = c.zone;
        pageSet.welcomePageSettings.zoneB = c.zone;
        const PageSet filtered =
            PendaxOperations::filterPagesForSpace({pageSet}, c.filterSpace).front();
        const WelcomePageZoneSettings expected = c.cleared ? emptyZone : c.zone;
        EXPECT_EQ(filtered.welcomePageSettings.zoneA, expected) << c.what;
        EXPECT_EQ(filtered.welcomePageSettings.zoneB, expected) << c.what;
    }
}

TEST_F(StationPageOperations, ClearSpaceSelectionResetsOnlyScenesOfTheSet)
{
    struct Case
    {
        const char* what;
        WelcomePageZoneSettings zone;
        bool cleared;
    };
    const bitvector removed = idBits(30, {0, hall});
    for (const Case& c :
         {Case{"in the set", scenesOf(hall), true}, Case{"not in the set", scenesOf(lobby), false},
          Case{"no number is space 0", scenesOf(QStringLiteral("x")), true},
          Case{"beyond the set", scenesOf(4000u), false},
          Case{"tags of a space id", WelcomePageZoneSettings(WelcomePageZoneMode::TagsPanel, hall),
               false}}) {
        WelcomePageZoneSettings zone = c.zone;
        EXPECT_EQ(PendaxOperations::clearSpaceSelection(zone, removed), c.cleared) << c.what;
        EXPECT_EQ(zone, c.cleared ? emptyZone : c.zone) << c.what;
    }
}

TEST_F(StationPageOperations, RemovingSpacesRewritesOnlyTheStationsThatChange)
{
    PageSet withHall = pagesOfOwners({spaceKey(hall), spaceKey(lobby), groupKey(hall)});
    withHall.welcomePageSettings.zoneB = scenesOf(hall);
    withHall.defaultPage =
        PageIdentifier(Touch::PageTemplateType::SceneRecall, true, spaceKey(hall));
    PageSet lobbyOnly = pagesOfOwners({spaceKey(lobby)});
    lobbyOnly.welcomePageSettings.zoneB = scenesOf(lobby);
    const std::uint32_t changing = touchStation(root, {lobbyOnly, withHall});
    const std::uint32_t unchanged = touchStation(root, {lobbyOnly});
    const std::uint32_t physical = createStation(parameters(modelOfKind(140), 50, root));

    edit([&] {
        PendaxOperations::removeSpacesFromStationPages(
            idBits(30, {hall}), idBits(100, {changing, unchanged, physical, 77}));
        EXPECT_TRUE(isWritten(changing));
        EXPECT_FALSE(isWritten(unchanged));
        EXPECT_FALSE(isWritten(physical));
    });
    const std::vector<PageSet> pages = pagesOf(changing);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], lobbyOnly);
    // The hall's pages and scenes went; a group entry with the hall's id is no space entry.
    EXPECT_EQ(ownersOf(pages[1]), (std::set<FixturePageKey>{spaceKey(lobby), groupKey(hall)}));
    EXPECT_EQ(pages[1].welcomePageSettings.zoneB, emptyZone);
    EXPECT_EQ(pages[1].welcomePageSettings.zoneA, withHall.welcomePageSettings.zoneA);
    // The default page named a page of the hall: the written records are normalised.
    EXPECT_TRUE(pages[1].defaultPage.namesNoPage());
    EXPECT_EQ(pagesOf(unchanged), std::vector<PageSet>{lobbyOnly});
}

TEST_F(StationPageOperations, RemovingGroupsDropsOnlyTheirEntries)
{
    PageSet pageSet =
        pagesOfOwners({groupKey(ordinaryGroup), groupKey(hallGroup), spaceKey(ordinaryGroup)});
    pageSet.welcomePageSettings.zoneA = scenesOf(ordinaryGroup);
    const std::uint32_t changing = touchStation(root, {pageSet});
    const std::uint32_t unchanged = touchStation(root, {pagesOfOwners({groupKey(hallGroup)})});

    edit([&] {
        PendaxOperations::removeGroupsFromStationPages(idBits(1867, {ordinaryGroup}),
                                                       idBits(100, {changing, unchanged}));
        EXPECT_TRUE(isWritten(changing));
        EXPECT_FALSE(isWritten(unchanged));
    });
    const PageSet result = pagesOf(changing).front();
    EXPECT_EQ(ownersOf(result),
              (std::set<FixturePageKey>{groupKey(hallGroup), spaceKey(ordinaryGroup)}));
    EXPECT_EQ(result.welcomePageSettings.zoneA, scenesOf(ordinaryGroup));
}

TEST_F(StationPageOperations, SettingPagesNormalisesEveryRecordOfTouchStations)
{
    PageSet unlisted;
    unlisted.defaultPage = PageIdentifier(Touch::PageTemplateType::Schedule, false);
    PageSet listed = pagesOfOwners({spaceKey(lobby)});
    listed.defaultPage =
        PageIdentifier(Touch::PageTemplateType::SceneRecall, true, spaceKey(lobby));
    PageSet welcome;
    welcome.defaultPage = PageIdentifier(Touch::PageTemplateType::Welcome, false);
    const std::vector<PageSet> given = {unlisted, listed, welcome};

    const std::uint32_t first = touchStation(lobby, {});
    const std::uint32_t second = touchStation(hall, {});
    const std::uint32_t physical = createStation(parameters(modelOfKind(140), 60, root));
    const Snapshot before = stationSnapshot();
    edit([&] {
        PendaxOperations::setStationPages(idBits(100, {first, second, physical, 88}), given);
        EXPECT_FALSE(isWritten(physical));
    });
    for (std::uint32_t station : {first, second}) {
        const std::vector<PageSet> pages = pagesOf(station);
        ASSERT_EQ(pages.size(), 3u);
        EXPECT_TRUE(pages[0].defaultPage.namesNoPage()) << station;
        EXPECT_EQ(pages[1], listed) << station;
        EXPECT_EQ(pages[2], welcome) << station;
    }
    EXPECT_EQ(before.objects.at({50, physical}), stationSnapshot().objects.at({50, physical}));
}

// Stations of the default database are not needed: the operation edits the station it is given.
class StationImage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        entrance = TestFiles::writeFile(folder.filePath(QStringLiteral("entrance.png")), "front");
        garden = TestFiles::writeFile(folder.filePath(QStringLiteral("garden.png")), "back");
    }

    std::int32_t uses(const QUuid& resource) const
    {
        const ResourceRecord* record = resources.record(resource);
        return record ? record->useCounts[5] : -1;
    }

    QTemporaryDir folder;
    QString entrance;
    QString garden;
    ResourceManager resources;
    TouchStation station;
};

TEST_F(StationImage, SamePathTwiceCountsOneUse)
{
    PendaxOperations::setStationImage(1, station, resources, entrance);
    const QUuid resource = station.getImageResource(1);
    ASSERT_FALSE(resource.isNull());
    EXPECT_EQ(station.getImagePath(1), entrance);
    EXPECT_EQ(uses(resource), 1);
    EXPECT_TRUE(resources.contains(resource, 32));

    PendaxOperations::setStationImage(1, station, resources, entrance);
    EXPECT_EQ(station.getImageResource(1), resource);
    EXPECT_EQ(uses(resource), 1);
    EXPECT_TRUE(station.getImagePath(0).isEmpty());
}

TEST_F(StationImage, AnotherPathMovesTheUse)
{
    PendaxOperations::setStationImage(0, station, resources, entrance);
    const QUuid former = station.getImageResource(0);
    PendaxOperations::setStationImage(0, station, resources, garden);
    const QUuid current = station.getImageResource(0);
    EXPECT_NE(current, former);
    EXPECT_EQ(uses(former), 0);
    EXPECT_EQ(uses(current), 1);
    EXPECT_EQ(station.getImagePath(0), garden);
}

TEST_F(StationImage, EmptyPathReleasesTheUseAndStoresANullKey)
{
    PendaxOperations::setStationImage(0, station, resources, entrance);
    const QUuid former = station.getImageResource(0);
    PendaxOperations::setStationImage(0, station, resources, QString());
    EXPECT_EQ(uses(former), 0);
    EXPECT_FALSE(resources.contains(former, 32));
    EXPECT_TRUE(station.getImageResource(0).isNull());
    EXPECT_TRUE(station.getImagePath(0).isEmpty());
    // A slot that holds nothing stays as it is.
    const TouchStation::Images images = station.images();
    PendaxOperations::setStationImage(3, station, resources, QString());
    EXPECT_EQ(station.images(), images);
}

} // namespace
