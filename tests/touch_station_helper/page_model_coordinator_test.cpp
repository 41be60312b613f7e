// The page steps' working copy over an activated project: loading the first station's page set
// and names and every station's hidden tag sets, keeping the default page valid, and writing it
// all to every station in one transaction that a fault rolls back whole.
#include "touch_station_project.h"

#include "helpers/touch_station/active_fixture_page_templates.h"
#include "helpers/touch_station/checkable_tag_set_proxy_model.h"
#include "helpers/touch_station/fixture_page_model.h"
#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/project_page_templates_model.h"

#include "models/child_space_filter_model.h"
#include "models/tags/editable_tag_set_filter_model.h"
#include "project/pendax_project_resource_manager.h"

#include "support/test_files.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using namespace TouchStationTest;
using PageType = Touch::PageTemplateType;
using ZoneMode = Touch::WelcomePageZoneMode;

// A touch station whose copy for editing cannot be made: the database's fault on editing it,
// or another one.
class UneditableTouchStation : public TouchStation
{
public:
    UneditableTouchStation* clone() const override
    {
        if (!archiveFault)
            throw std::runtime_error("no copy");
        throw Archive::archive_exception(Archive::ErrorCode::CommitFailure, id,
                                         getArrayIdForType<TouchStation>());
    }
    bool archiveFault = true;
};

TouchStation::Bits hiddenSets(std::size_t size, std::initializer_list<std::size_t> ids)
{
    TouchStation::Bits bits(size);
    for (const std::size_t id : ids)
        bits.set(id);
    return bits;
}

// The project space (0) with the lobby and its group, the hall, and an annex at the root; three
// tag sets; the stations are made by the tests.
class PageCoordinator : public TouchStationProject
{
protected:
    void SetUp() override
    {
        TouchStationProject::SetUp();
        projectSpace = addSpace(none, 0);
        lobby = addSpace(projectSpace, 1, QStringLiteral("Lobby"));
        hall = addSpace(projectSpace, 2, QStringLiteral("Hall"));
        annex = addSpace(none, 3, QStringLiteral("Annex"));
        lobbyGroup = addGroup(lobby, 1);
        moods = addTagSet(1, QStringLiteral("Moods"));
        seasons = addTagSet(2, QStringLiteral("Seasons"));
        events = addTagSet(3, QStringLiteral("Events"));
    }

    void TearDown() override
    {
        testers.clear();
        coordinator.reset();
        TouchStationProject::TearDown();
    }

    // The first station's pages: the lobby's scene recall (first option), the lobby group's
    // intensity override, Welcome and Tags, zone A a text, and the Tags page to open on.
    PageSet firstPages() const
    {
        PageSet pages;
        pages.fixturePages[spaceKey(lobby)] = {
            PageTemplateEntry(PageType::SceneRecall, Touch::SceneRecallShowIntensityMaster)};
        pages.fixturePages[groupKey(lobbyGroup)] = {
            PageTemplateEntry(PageType::IntensityOverride, {})};
        pages.projectPages = {PageTemplateEntry(PageType::Welcome, {}),
                              PageTemplateEntry(PageType::Tags, {})};
        pages.welcomePageSettings.zoneA =
            Touch::WelcomePageZoneSettings(ZoneMode::Text, QStringLiteral("Hello"));
        pages.defaultPage.setProjectPage(PageType::Tags);
        return pages;
    }

    // Two stations in the project space: the first with its pages, names and tag set 3 hidden
    // (of 40 bits), the second with other pages and names and 64 bits hiding tag set 50.
    void addTwoStations()
    {
        first = addStation(projectSpace, [&](TouchStation& s) {
            s.setPageSets({firstPages()});
            s.setPageNames({{200, QStringLiteral("Moods")}, {201, QStringLiteral("Plan")}});
            s.setVisibleTagSets(hiddenSets(40, {3}));
        });
        second = addStation(projectSpace, [&](TouchStation& s) {
            s.setPageSets({StationTest::pagesOfOwners({spaceKey(hall)})});
            s.setPageNames({{202, QStringLiteral("Rooms")}});
            s.setVisibleTagSets(hiddenSets(64, {50}));
        });
    }

    void open(std::initializer_list<std::uint32_t> ids)
    {
        coordinator = std::make_unique<PageModelCoordinator>(stationSet(ids), *engine);
        for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
                 coordinator->fixturePageModel(), coordinator->childSpaceModel(),
                 coordinator->tagSetModel(), coordinator->projectPageTemplates(),
                 coordinator->checkableTagSets()})
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }

    QModelIndex tagSetRow(std::uint32_t tagSetId) const
    {
        const CheckableTagSetProxyModel& sets = *coordinator->checkableTagSets();
        for (int row = 0; row < sets.rowCount(); ++row)
            if (sets.index(row, 0).data(Qt::UserRole).toUInt() == tagSetId)
                return sets.index(row, 0);
        return {};
    }

    void setProjectPageChecked(PageType type, bool checked)
    {
        ProjectPageTemplatesModel& pages = *coordinator->projectPageTemplates();
        ASSERT_TRUE(pages.setData(pages.indexOfPageType(type),
                                  checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }

    std::unique_ptr<PageModelCoordinator> coordinator;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    std::uint32_t projectSpace = none, lobby = none, hall = none, annex = none;
    std::uint32_t lobbyGroup = none, moods = none, seasons = none, events = none;
    std::uint32_t first = none, second = none;
};

TEST_F(PageCoordinator, AStationWithoutPageSetsLoadsTheDefaultPageSet)
{
    first = addStation(projectSpace);
    activateWithThemes();
    open({first});
    EXPECT_TRUE(coordinator->currentPageSet == PageSet());
    EXPECT_EQ(coordinator->currentPageSet.projectPages,
              PageSet::Entries{PageTemplateEntry(PageType::Welcome, {})});
    EXPECT_EQ(coordinator->currentPageSet.welcomePageSettings.zoneA,
              Touch::WelcomePageZoneSettings(ZoneMode::TextAndTime, QStringLiteral("Welcome")));
    EXPECT_EQ(coordinator->currentPageSet.welcomePageSettings.zoneB.mode, ZoneMode::Nothing);
    EXPECT_TRUE(coordinator->currentPageSet.defaultPage.namesNoPage());
    EXPECT_TRUE(coordinator->pageSets().empty());
    EXPECT_TRUE(coordinator->welcomeZoneImages().empty());
    coordinator->storeCurrentPageSet();
    ASSERT_EQ(coordinator->pageSets().size(), 1u);
    EXPECT_TRUE(coordinator->pageSets().front() == PageSet());
    coordinator->storeCurrentPageSet();
    EXPECT_EQ(coordinator->pageSets().size(), 1u);
}

TEST_F(PageCoordinator, LoadsTheFirstStationsPagesAndNamesAndEveryStationsHiddenSets)
{
    addTwoStations();
    activateWithThemes();
    open({first, second});
    EXPECT_TRUE(coordinator->currentPageSet == firstPages());
    ASSERT_EQ(coordinator->pageSets().size(), 1u);
    EXPECT_TRUE(coordinator->pageSets().front() == firstPages());
    EXPECT_EQ(coordinator->activeTemplates()->pageTemplates(), firstPages().fixturePages);

    const ProjectPageTemplatesModel& pages = *coordinator->projectPageTemplates();
    EXPECT_TRUE(pages.isPageChecked(PageType::Welcome));
    EXPECT_TRUE(pages.isPageChecked(PageType::Tags));
    EXPECT_FALSE(pages.isPageChecked(PageType::Spaces));
    EXPECT_EQ(pages.pageName(PageType::Tags), QStringLiteral("Moods"));
    EXPECT_EQ(pages.indexOfPageType(PageType::Schedule).data().toString(), QStringLiteral("Plan"));
    EXPECT_TRUE(pages.pageName(PageType::Spaces).isEmpty()) << "the second station's names";

    // Every station's hidden sets, cut to 40 bits.
    const auto& hidden = coordinator->checkableTagSets()->excludedTagSets;
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden.at(first), hiddenSets(40, {3}));
    EXPECT_EQ(hidden.at(second), hiddenSets(40, {}));

    // The tree and the child spaces of the stations' space.
    ASSERT_EQ(coordinator->fixturePageModel()->rowCount(), 1);
    EXPECT_EQ(coordinator->fixturePageModel()->index(0, 0).data().toString(),
              QStringLiteral("Project Space"));
    EXPECT_EQ(coordinator->childSpaceModel()->parentSpace(), std::int32_t(projectSpace));
    EXPECT_TRUE(tagSetRow(moods).isValid());
    EXPECT_EQ(coordinator->keysShowingTemplate(PageType::IntensityOverride),
              std::set<Touch::FixturePageKey>{groupKey(lobbyGroup)});
    EXPECT_TRUE(coordinator->keysShowingTemplate(PageType::ColourOverride).empty());
}

TEST_F(PageCoordinator, WritesTheFirstStationsPagesAndNamesToEveryStationEachWithItsOwnSets)
{
    addTwoStations();
    const std::uint32_t bystander = addStation(projectSpace, [](TouchStation& s) {
        s.setPageNames({{203, QStringLiteral("Hi")}});
    });
    activateWithThemes();
    open({first, second});
    coordinator->activeTemplates()->setPageTemplateActive(spaceKey(hall), PageType::ColourOverride,
                                                          true);
    coordinator->storeCurrentPageSet();
    ProjectPageTemplatesModel& pages = *coordinator->projectPageTemplates();
    ASSERT_TRUE(pages.setData(pages.indexOfPageType(PageType::Tags), QString(), Qt::DisplayRole));
    ASSERT_TRUE(pages.setData(pages.indexOfPageType(PageType::Spaces), QStringLiteral("Rooms"),
                              Qt::DisplayRole));
    // Seasons hidden on both stations from now on.
    ASSERT_TRUE(coordinator->checkableTagSets()->setData(tagSetRow(seasons), Qt::Unchecked,
                                                         Qt::CheckStateRole));

    coordinator->applyToStations();
    EXPECT_TRUE(archiveErrors.isEmpty());
    EXPECT_TRUE(generalErrors.isEmpty());
    const TouchStation::PageNames names{{201, QStringLiteral("Plan")},
                                        {202, QStringLiteral("Rooms")}};
    for (const std::uint32_t id : {first, second}) {
        ASSERT_EQ(station(id)->pageSets().size(), 1u) << id;
        EXPECT_TRUE(station(id)->pageSets().front() == coordinator->pageSets().front()) << id;
        EXPECT_EQ(station(id)->getPageNames(), names) << id;
    }
    EXPECT_EQ(station(first)->pageSets().front().fixturePages.at(spaceKey(hall)),
              PageSet::Entries{PageTemplateEntry(PageType::ColourOverride, {})});
    EXPECT_EQ(station(first)->visibleTagSets(), hiddenSets(40, {3, seasons}));
    EXPECT_EQ(station(second)->visibleTagSets(), hiddenSets(40, {seasons}));
    // A station outside the set keeps what it had.
    EXPECT_TRUE(station(bystander)->pageSets().empty());
    EXPECT_EQ(station(bystander)->getPageNames(),
              (TouchStation::PageNames{{203, QStringLiteral("Hi")}}));
}

TEST_F(PageCoordinator, ADefaultPageWhosePageGoesIsClearedAndOneOfAnotherFormStays)
{
    addTwoStations();
    activateWithThemes();
    open({first});
    // Unchecking the project page it opens on.
    setProjectPageChecked(PageType::Tags, false);
    coordinator->applyProjectPageSelection();
    EXPECT_EQ(coordinator->currentPageSet.projectPages,
              PageSet::Entries{PageTemplateEntry(PageType::Welcome, {})});
    EXPECT_TRUE(coordinator->currentPageSet.defaultPage.namesNoPage());

    // Switching off the fixture template it opens on.
    coordinator->currentPageSet.defaultPage.setFixturePage(PageType::SceneRecall, spaceKey(lobby));
    coordinator->storeCurrentPageSet();
    EXPECT_TRUE(coordinator->pageSets().front().defaultPage.isSpaceFixturePage());
    coordinator->activeTemplates()->setPageTemplateActive(spaceKey(lobby), PageType::SceneRecall,
                                                          false);
    coordinator->storeCurrentPageSet();
    EXPECT_TRUE(coordinator->currentPageSet.defaultPage.namesNoPage());
    EXPECT_TRUE(coordinator->pageSets().front().defaultPage.namesNoPage());

    // Pages of other forms are left as they are.
    const PageIdentifier others[] = {
        PageIdentifier(PageType::SceneRecall, true, Touch::FixturePageKey(7, lobby)),
        PageIdentifier(PageType::SceneRecall, false),
        PageIdentifier(PageType::Invalid, true, spaceKey(lobby)),
    };
    for (const PageIdentifier& other : others) {
        coordinator->currentPageSet.defaultPage = other;
        coordinator->applyProjectPageSelection();
        coordinator->storeCurrentPageSet();
        EXPECT_TRUE(coordinator->currentPageSet.defaultPage == other) << int(other.type);
    }
    // A project page still checked stays.
    coordinator->currentPageSet.defaultPage.setProjectPage(PageType::Welcome);
    coordinator->applyProjectPageSelection();
    EXPECT_TRUE(coordinator->currentPageSet.defaultPage.isProjectPage());
}

TEST_F(PageCoordinator, ReloadingDropsEditsAndWelcomeChangesAreAnnounced)
{
    addTwoStations();
    activateWithThemes();
    open({first});
    QSignalSpy welcome(coordinator.get(), &PageModelCoordinator::welcomePageOptionsChanged);
    EXPECT_FALSE(coordinator->setWelcomePageSettings(firstPages().welcomePageSettings));
    Touch::WelcomePageSettings settings;
    settings.zoneB = Touch::WelcomePageZoneSettings(ZoneMode::Image, QStringLiteral("/a.png"));
    EXPECT_TRUE(coordinator->setWelcomePageSettings(settings));
    ASSERT_EQ(welcome.count(), 1);
    EXPECT_EQ(welcome.at(0).at(0).value<Touch::WelcomePageSettings>(), settings);
    // Not stored yet: the stored list has no image.
    EXPECT_TRUE(coordinator->welcomeZoneImages().empty());
    coordinator->storeCurrentPageSet();
    EXPECT_EQ(coordinator->welcomeZoneImages(),
              (std::map<std::uint8_t, QString>{{1, QStringLiteral("/a.png")}}));

    coordinator->activeTemplates()->setPageTemplateActive(spaceKey(hall), PageType::SceneRecall,
                                                          true);
    coordinator->currentPageSet.welcomePageSettings = firstPages().welcomePageSettings;
    QSignalSpy tree(coordinator->fixturePageModel(), &QAbstractItemModel::dataChanged);
    coordinator->reloadCurrentPageSet();
    EXPECT_EQ(coordinator->currentPageSet.welcomePageSettings, settings);
    EXPECT_EQ(coordinator->activeTemplates()->pageTemplates(), firstPages().fixturePages);
    EXPECT_GT(tree.count(), 0) << "the tree follows the reloaded pages";
}

TEST_F(PageCoordinator, OnlyZonesShowingAnImageWriteOne)
{
    const QString oldImage = home.path() + QStringLiteral("/old.png");
    const QString newImage = home.path() + QStringLiteral("/new.png");
    TestFiles::writeFile(oldImage, "old image");
    TestFiles::writeFile(newImage, "new image");
    first = addStation(projectSpace, [&](TouchStation& s) {
        PageSet pages;
        pages.welcomePageSettings.zoneB = Touch::WelcomePageZoneSettings(ZoneMode::Image, oldImage);
        s.setPageSets({pages});
        s.setImagePath(1, oldImage);
    });
    activateWithThemes();
    open({first});
    Touch::WelcomePageSettings settings;
    settings.zoneA = Touch::WelcomePageZoneSettings(ZoneMode::Image, newImage);
    settings.zoneB = Touch::WelcomePageZoneSettings(ZoneMode::Text, QStringLiteral("Hi"));
    coordinator->setWelcomePageSettings(settings);
    coordinator->storeCurrentPageSet();
    coordinator->applyToStations();
    EXPECT_TRUE(archiveErrors.isEmpty());
    EXPECT_EQ(station(first)->getImagePath(0), newImage);
    const QUuid resource = station(first)->getImageResource(0);
    ASSERT_FALSE(resource.isNull());
    const auto resources = Archive::findCurrentObject<PendaxProjectResourceManager>(
        PendaxProjectResourceManager::fixedId);
    ASSERT_TRUE(resources);
    EXPECT_EQ(resources->path(resource), newImage);
    // Zone B shows a text now: its stored image stays as it was.
    EXPECT_EQ(station(first)->getImagePath(1), oldImage);
}

TEST_F(PageCoordinator, AFaultOnALaterStationRollsEveryStationBack)
{
    addTwoStations();
    activateWithThemes();
    std::uint32_t faulty = none;
    edit([&] {
        auto uneditable = Archive::ObjectPtr<UneditableTouchStation>::create();
        uneditable->setSpaceLocation(SpaceLocation(projectSpace, QPointF(9, 9)));
        faulty = add(getArrayIdForType<TouchStation>(), uneditable);
    });
    ASSERT_GT(faulty, second);
    open({first, second, faulty});
    coordinator->activeTemplates()->setPageTemplateActive(spaceKey(hall), PageType::ColourOverride,
                                                          true);
    coordinator->storeCurrentPageSet();
    ProjectPageTemplatesModel& pages = *coordinator->projectPageTemplates();
    ASSERT_TRUE(pages.setData(pages.indexOfPageType(PageType::Spaces), QStringLiteral("Rooms"),
                              Qt::DisplayRole));
    ASSERT_TRUE(coordinator->checkableTagSets()->setData(tagSetRow(events), Qt::Unchecked,
                                                         Qt::CheckStateRole));

    coordinator->applyToStations();
    EXPECT_EQ(archiveErrors, QStringList{QStringLiteral("Error updating pages")});
    EXPECT_TRUE(generalErrors.isEmpty());
    EXPECT_TRUE(station(first)->pageSets().front() == firstPages());
    EXPECT_EQ(
        station(first)->getPageNames(),
        (TouchStation::PageNames{{200, QStringLiteral("Moods")}, {201, QStringLiteral("Plan")}}));
    EXPECT_EQ(station(first)->visibleTagSets(), hiddenSets(40, {3}));
    EXPECT_TRUE(station(second)->pageSets().front() ==
                StationTest::pagesOfOwners({spaceKey(hall)}));
    EXPECT_EQ(station(second)->getPageNames(),
              (TouchStation::PageNames{{202, QStringLiteral("Rooms")}}));
    EXPECT_EQ(station(second)->visibleTagSets(), hiddenSets(64, {50}));
    // The database is usable afterwards: the next write goes through.
    edit([&] { Archive::removeObject(getArrayIdForType<TouchStation>(), station(faulty)); });
    coordinator->applyToStations();
    EXPECT_EQ(archiveErrors.size(), 1);
    EXPECT_EQ(station(second)->getPageNames().at(200), QStringLiteral("Moods"));
    EXPECT_TRUE(station(second)->pageSets().front() == coordinator->pageSets().front());
}

TEST_F(PageCoordinator, AnyOtherFaultGoesToTheGeneralHandlerAndRollsBackToo)
{
    addTwoStations();
    activateWithThemes();
    std::uint32_t faulty = none;
    edit([&] {
        auto uneditable = Archive::ObjectPtr<UneditableTouchStation>::create();
        uneditable->archiveFault = false;
        uneditable->setSpaceLocation(SpaceLocation(projectSpace, QPointF(9, 9)));
        faulty = add(getArrayIdForType<TouchStation>(), uneditable);
    });
    open({first, faulty});
    ProjectPageTemplatesModel& pages = *coordinator->projectPageTemplates();
    ASSERT_TRUE(pages.setData(pages.indexOfPageType(PageType::Tags), QStringLiteral("Labels"),
                              Qt::DisplayRole));
    coordinator->applyToStations();
    EXPECT_EQ(generalErrors, QStringList{QStringLiteral("Error updating pages")});
    EXPECT_TRUE(archiveErrors.isEmpty());
    EXPECT_EQ(station(first)->getPageNames().at(200), QStringLiteral("Moods"));
    edit([&] { Archive::removeObject(getArrayIdForType<TouchStation>(), station(faulty)); });
}

TEST_F(PageCoordinator, AWriteInsideAnOpenTransactionIsReportedAndChangesNothing)
{
    addTwoStations();
    activateWithThemes();
    open({first, second});
    coordinator->activeTemplates()->setPageTemplateActive(spaceKey(hall), PageType::ColourOverride,
                                                          true);
    coordinator->storeCurrentPageSet();
    {
        // A transaction does not nest: the write's own cannot begin.
        Archive::EditTransaction outer(project->databaseId());
        EXPECT_NO_THROW(coordinator->applyToStations());
        outer.abort();
    }
    EXPECT_EQ(archiveErrors, QStringList{QStringLiteral("Error updating pages")});
    EXPECT_TRUE(station(first)->pageSets().front() == firstPages());
}

TEST_F(PageCoordinator, StationsInTwoSpacesAreRefused)
{
    first = addStation(projectSpace);
    second = addStation(annex);
    activateWithThemes();
    try {
        PageModelCoordinator refused(stationSet({first, second}), *engine);
        FAIL() << "stations in two spaces were taken";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The selected devices are in different spaces.");
    }
}

// ---- Bad input ----

TEST_F(PageCoordinator, NoStationOrOnlyMissingOnesLoadNothingAndWriteNothing)
{
    activateWithThemes();
    for (const bitvector& stations : {bitvector(), stationSet({7, 40})}) {
        PageModelCoordinator empty(stations, *engine);
        EXPECT_EQ(empty.fixturePageModel()->rowCount(), 0);
        EXPECT_TRUE(empty.pageSets().empty());
        EXPECT_TRUE(empty.currentPageSet == PageSet());
        EXPECT_TRUE(empty.checkableTagSets()->excludedTagSets.empty());
        EXPECT_EQ(empty.childSpaceModel()->parentSpace(), -1);
        empty.storeCurrentPageSet();
        empty.applyToStations();
    }
    EXPECT_TRUE(archiveErrors.isEmpty());
    EXPECT_TRUE(generalErrors.isEmpty());
}

TEST_F(PageCoordinator, StationsDeletedWhileLoadedAreSkipped)
{
    addTwoStations();
    activateWithThemes();
    open({first, second});
    coordinator->storeCurrentPageSet();
    ProjectPageTemplatesModel& pages = *coordinator->projectPageTemplates();
    ASSERT_TRUE(pages.setData(pages.indexOfPageType(PageType::Welcome), QStringLiteral("Hi"),
                              Qt::DisplayRole));
    removeStation(first);
    coordinator->applyToStations();
    EXPECT_TRUE(archiveErrors.isEmpty());
    EXPECT_FALSE(station(first));
    EXPECT_TRUE(station(second)->pageSets().front() == firstPages());
    EXPECT_EQ(station(second)->getPageNames().at(203), QStringLiteral("Hi"));
    EXPECT_EQ(station(second)->visibleTagSets(), hiddenSets(40, {}));
}

TEST_F(PageCoordinator, AMissingLowestStationLeavesTheNextOneToLoadFrom)
{
    addTwoStations();
    removeStation(first);
    activateWithThemes();
    open({first, second});
    const PageSet secondPages = StationTest::pagesOfOwners({spaceKey(hall)});
    EXPECT_TRUE(coordinator->currentPageSet == secondPages);
    ASSERT_EQ(coordinator->pageSets().size(), 1u);
    EXPECT_EQ(coordinator->activeTemplates()->pageTemplates(), secondPages.fixturePages);
    EXPECT_EQ(coordinator->projectPageTemplates()->pageName(PageType::Spaces),
              QStringLiteral("Rooms"));
    coordinator->storeCurrentPageSet();
    coordinator->applyToStations();
    EXPECT_TRUE(station(second)->pageSets().front() == secondPages);
    EXPECT_EQ(station(second)->getPageNames(),
              (TouchStation::PageNames{{202, QStringLiteral("Rooms")}}));
}

TEST_F(PageCoordinator, PagesOfDeletedOwnersAndUnknownKindsAreCarriedUnchanged)
{
    const std::uint32_t gone = addSpace(projectSpace, 4);
    PageSet pages = StationTest::pagesOfOwners(
        {spaceKey(gone), groupKey(1800), Touch::FixturePageKey(7, 3), spaceKey(lobby)});
    first = addStation(projectSpace, [&](TouchStation& s) { s.setPageSets({pages}); });
    edit([&] {
        Archive::removeObject(getArrayIdForType<Space>(), Archive::findCurrentObject<Space>(gone));
    });
    activateWithThemes();
    open({first});
    EXPECT_EQ(coordinator->keysShowingTemplate(PageType::SceneRecall).size(), 4u);
    // The tree has rows for the spaces and groups there are.
    const QModelIndex root = coordinator->fixturePageModel()->index(0, 0);
    EXPECT_EQ(coordinator->fixturePageModel()->rowCount(root), 2) << "lobby and hall";
    coordinator->activeTemplates()->setPageTemplateActive(
        {spaceKey(gone), Touch::FixturePageKey(7, 3)}, PageType::IntensityMaster, true);
    coordinator->storeCurrentPageSet();
    coordinator->applyToStations();
    EXPECT_TRUE(archiveErrors.isEmpty());
    EXPECT_TRUE(station(first)->pageSets().front() == coordinator->pageSets().front());
    EXPECT_EQ(station(first)->pageSets().front().fixturePages.size(), 4u);
}

TEST_F(PageCoordinator, HiddenSetsBeyondFortyBitsLoadCutAndAMissingImageFileIsStillNamed)
{
    first = addStation(projectSpace, [&](TouchStation& s) {
        s.setVisibleTagSets(hiddenSets(128, {2, 45, 127}));
    });
    activateWithThemes();
    open({first});
    EXPECT_EQ(coordinator->checkableTagSets()->excludedTagSets.at(first), hiddenSets(40, {2}));
    const QString missing = home.path() + QStringLiteral("/nowhere/welcome.png");
    Touch::WelcomePageSettings settings;
    settings.zoneA = Touch::WelcomePageZoneSettings(ZoneMode::Image, missing);
    coordinator->setWelcomePageSettings(settings);
    coordinator->storeCurrentPageSet();
    coordinator->applyToStations();
    EXPECT_TRUE(archiveErrors.isEmpty());
    EXPECT_TRUE(generalErrors.isEmpty());
    EXPECT_EQ(station(first)->getImagePath(0), missing);
    EXPECT_TRUE(station(first)->pageSets().front() == coordinator->pageSets().front());
    EXPECT_EQ(station(first)->visibleTagSets(), hiddenSets(40, {2}));
}

} // namespace
