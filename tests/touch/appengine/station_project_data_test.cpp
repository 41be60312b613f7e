#include "touch/appengine/station_project_data.h"

#include "project/pendax_project_resource_manager.h"

#include "model/group.h"
#include "model/programming/scene.h"
#include "model/project_properties.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/touch_station.h"

#include "scheduling/scheduling_event.h"

#include "archive/object_access.h"

#include "support/kind_table_database.h"
#include "support/test_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Touch::noId;

// Spaces: 0 the project space holds 1 and 3; 1 holds 2; 5 and 6 are each other's parent. Scenes
// 10 in space 2, 11 in space 3, 12 in space 40 (past the capacity, a corrupt id); groups 20 of
// space 2, 21 of space 3, 22 without a space. Tag sets 30 (listed, tags 42 then 41) and 33 (not
// listed).
class StationProjectDataTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([this] {
            addSpace(0, noId, QStringLiteral("Site"));
            addSpace(1, 0, QStringLiteral("Lobby"));
            addSpace(2, 1, QString());
            addSpace(3, 0, QStringLiteral("Hall"));
            addSpace(5, 6, QStringLiteral("Loop A"));
            addSpace(6, 5, QStringLiteral("Loop B"));
            addScene(10, 2, QStringLiteral("Bright"));
            addScene(11, 3, QStringLiteral("Dim"));
            addScene(12, 40, QStringLiteral("Lost"));
            addGroup(20, 2);
            addGroup(21, 3);
            addGroup(22, noId);
            addTag(41, 1, QStringLiteral("Open"));
            addTag(42, 2, QStringLiteral("Closed"));
            addTagSet(30, true, {42, 41});
            addTagSet(33, false, {41});
            addEvent(60, Tovik::SchedulingEvent::sceneTarget, 10, true);
            addEvent(61, Tovik::SchedulingEvent::tagTarget, 41, false);
            auto properties = Archive::ObjectPtr<ProjectProperties>::create();
            LocaleData locale;
            locale.use12HourClock = true;
            locale.dateFormat = QStringLiteral("yyyy-MM-dd");
            properties->setLocaleData(locale);
            add<ProjectProperties>(ProjectProperties::singletonId, properties);
        });
    }

    template <class T> void add(Archive::ObjectId id, Archive::ObjectPtr<T> object)
    {
        Archive::addObject(getArrayIdForType<T>(), id, object, dbId);
    }
    void addSpace(Archive::ObjectId id, std::uint32_t parent, const QString& name)
    {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setUserId(UserObjectId(id + 100, name));
        space->setColour(0xff000000u + id);
        space->setLocation(SpaceLocation(parent, {}));
        add<Space>(id, space);
    }
    void addScene(Archive::ObjectId id, std::uint32_t space, const QString& name)
    {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setType(Scene::Static);
        scene->setUserObjectId(UserObjectId(id, name));
        scene->setLocation(SpaceLocation(space, {}));
        add<Scene>(id, scene);
    }
    void addGroup(Archive::ObjectId id, std::uint32_t space)
    {
        auto group = Archive::ObjectPtr<Group>::create();
        group->setUserId(UserObjectId(id, QStringLiteral("G%1").arg(id)));
        if (space != noId)
            group->setSpaceId(space);
        add<Group>(id, group);
    }
    void addTag(Archive::ObjectId id, std::uint32_t number, const QString& name)
    {
        auto tag = Archive::ObjectPtr<Tag>::create();
        tag->setUserObjectId(UserObjectId(number, name));
        add<Tag>(id, tag);
    }
    void addTagSet(Archive::ObjectId id, bool listed, const std::vector<std::uint32_t>& tags)
    {
        auto set = Archive::ObjectPtr<TagSet>::create();
        set->setUserObjectId(UserObjectId(7, QStringLiteral("Set %1").arg(id)));
        set->setEnabled(listed);
        set->setEditableByControlPanel(true);
        set->setColour(0x123456u);
        set->setTagIds(tags);
        add<TagSet>(id, set);
    }
    void addEvent(Archive::ObjectId id, std::uint32_t kind, std::uint32_t target, bool recurring)
    {
        auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
        event->setTargetType(kind);
        event->setTargetId(target);
        if (recurring) {
            Scheduling::RecurrencePattern daily;
            daily.makeDaily(1);
            event->setRecurrencePattern(daily);
        }
        add<Tovik::SchedulingEvent>(id, event);
    }
    Archive::ObjectId addStation(std::uint32_t space,
                                 const std::function<void(TouchStation&)>& setUp = {})
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto station = Archive::ObjectPtr<TouchStation>::create();
            station->setSpaceLocation(SpaceLocation(space, {}));
            if (setUp)
                setUp(*station);
            Archive::addObject(getArrayIdForType<TouchStation>(), id, station, dbId);
        });
        return id;
    }
    std::unique_ptr<Touch::ProjectData> build(Archive::ObjectId station)
    {
        return buildStationProjectData(station, dbId);
    }
    static std::set<std::uint32_t> keys(const std::map<std::uint32_t, Touch::SpaceEntry>& map)
    {
        std::set<std::uint32_t> ids;
        for (const auto& entry : map)
            ids.insert(entry.first);
        return ids;
    }
};

TEST_F(StationProjectDataTest, MissingStationGivesTheDefaults)
{
    const auto data = build(999);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->spaces.empty());
    EXPECT_TRUE(data->pageSets.empty());
    EXPECT_EQ(data->rootSpace, 0u);
    EXPECT_EQ(data->defaultSkin, 255);
    EXPECT_EQ(data->dateFormat, QStringLiteral("dd/MM/yyyy"));
}

TEST_F(StationProjectDataTest, StationWithoutPageSetsGetsTheRootSpacesSceneRecallPage)
{
    const auto data = build(addStation(1));
    ASSERT_EQ(data->pageSets.size(), 1u);
    const PageSet& pages = data->pageSets.front();
    const Touch::FixturePageKey root(Touch::FixturePageKey::SpaceOwner, 1);
    ASSERT_EQ(pages.fixturePages.size(), 1u);
    ASSERT_EQ(pages.fixturePages.count(root), 1u);
    EXPECT_EQ(pages.fixturePages.at(root),
              PageSet::Entries{PageTemplateEntry(Touch::PageTemplateType::SceneRecall, {})});
    EXPECT_TRUE(pages.projectPages.empty());
    EXPECT_EQ(pages.defaultPage.type, Touch::PageTemplateType::Invalid);
    EXPECT_FALSE(pages.defaultPage.isFixturePage);
    EXPECT_EQ(pages.welcomePageSettings.zoneA.mode, Touch::WelcomePageZoneMode::Nothing);
}

TEST_F(StationProjectDataTest, SubtreeGivesItsSpacesScenesAndGroupsOnly)
{
    const auto data = build(addStation(1));
    EXPECT_EQ(data->rootSpace, 1u);
    // The root's parent gets an entry for its child list.
    EXPECT_EQ(keys(data->spaces), (std::set<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(data->spaces.at(0).childSpaces, (std::set<std::uint32_t>{1}));
    EXPECT_EQ(data->spaces.at(1).childSpaces, (std::set<std::uint32_t>{2}));
    const Touch::SpaceEntry& lobby = data->spaces.at(1);
    EXPECT_EQ(lobby.name, QStringLiteral("Lobby"));
    EXPECT_EQ(lobby.userNumber, 101);
    EXPECT_EQ(lobby.colour, 0xff000001u);
    EXPECT_EQ(data->spaces.at(2).name, QStringLiteral("Space 102")) << "unnamed: its number";
    ASSERT_EQ(data->spaces.at(2).scenes.size(), 1u);
    EXPECT_EQ(data->spaces.at(2).scenes.at(10).name, QStringLiteral("Bright"));
    EXPECT_EQ(data->spaces.at(2).scenes.at(10).userNumber, 10);
    EXPECT_EQ(data->spaces.count(3), 0u) << "outside the subtree";
    EXPECT_EQ(data->groups.size(), 1u);
    EXPECT_EQ(data->groups.at(20).name, QStringLiteral("G20"));
    EXPECT_EQ(data->spaces.at(2).groups, (std::set<std::uint32_t>{20}));
    EXPECT_LT(data->spaces.at(1).sortOrder, data->spaces.at(2).sortOrder);
}

TEST_F(StationProjectDataTest, StationOfNoSpaceTakesEverySpaceButGroupsNeedASpace)
{
    const auto data = build(addStation(noId));
    EXPECT_EQ(keys(data->spaces), (std::set<std::uint32_t>{0, 1, 2, 3, 5, 6}));
    EXPECT_EQ(data->spaces.count(40), 0u) << "a space id past the capacity sets no bit";
    EXPECT_EQ(data->spaces.at(3).scenes.count(11), 1u);
    EXPECT_EQ(data->spaces.at(2).scenes.count(10), 1u);
    EXPECT_EQ(data->groups.size(), 2u);
    EXPECT_EQ(data->groups.count(22), 0u);
}

TEST_F(StationProjectDataTest, ParentCycleEndsAndSpacesPastTheCapacitySetNoBit)
{
    const Archive::ObjectId inLoop = addStation(5);
    const auto data = build(inLoop);
    // The sort order always numbers the project space, which so gets an entry.
    EXPECT_EQ(keys(data->spaces), (std::set<std::uint32_t>{0, 5, 6}));
    EXPECT_EQ(data->spaces.at(5).childSpaces, (std::set<std::uint32_t>{6}));
    const auto station = Archive::ConstObjectPtr<TouchStation>::find(inLoop, dbId);
    const Touch::IdBits loop = stationVisibleSpaces(*station, dbId);
    ASSERT_EQ(loop.size(), 30u);
    EXPECT_EQ(loop.count(), 2u);
    EXPECT_TRUE(loop.test(5) && loop.test(6));

    const auto lobby = Archive::ConstObjectPtr<TouchStation>::find(addStation(1), dbId);
    const Touch::IdBits bits = stationVisibleSpaces(*lobby, dbId);
    EXPECT_EQ(bits.count(), 2u) << "1 and 2";
    const auto none = Archive::ConstObjectPtr<TouchStation>::find(addStation(noId), dbId);
    EXPECT_EQ(stationVisibleSpaces(*none, dbId).count(), 30u);
    EXPECT_FALSE(isSpaceInSubtree(Archive::ConstObjectPtr<Space>::find(5, dbId), 0, dbId));
    EXPECT_TRUE(isSpaceInSubtree(Archive::ConstObjectPtr<Space>::find(2, dbId), 0, dbId));
}

TEST_F(StationProjectDataTest, WelcomeImagesBecomeUrlsAndAreReadOnce)
{
    QTemporaryDir folder;
    const QString file =
        TestFiles::writeFile(folder.path() + QStringLiteral("/logo.png"), "PNGDATA");
    const QUuid logo = QUuid::createUuid();
    edit([&] {
        auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::create();
        resources->addResource(1, logo, file);
        add<PendaxProjectResourceManager>(PendaxProjectResourceManager::fixedId, resources);
    });
    const auto setUp = [&](bool bothImages) {
        return [&, bothImages](TouchStation& station) {
            PageSet pages;
            pages.welcomePageSettings.zoneA = {Touch::WelcomePageZoneMode::Image, QString()};
            pages.welcomePageSettings.zoneB =
                bothImages
                    ? Touch::WelcomePageZoneSettings(Touch::WelcomePageZoneMode::Image, QString())
                    : Touch::WelcomePageZoneSettings(Touch::WelcomePageZoneMode::Text,
                                                     QStringLiteral("Hello"));
            station.setPageSets({pages});
            station.setImageResource(0, logo);
            if (bothImages)
                station.setImageResource(1, logo);
        };
    };
    const auto both = build(addStation(1, setUp(true)));
    const QString url =
        QStringLiteral("image://projectImages/") + logo.toString(QUuid::WithoutBraces);
    EXPECT_EQ(both->pageSets.at(0).welcomePageSettings.zoneA.value.toString(), url);
    EXPECT_EQ(both->pageSets.at(0).welcomePageSettings.zoneB.value.toString(), url);
    ASSERT_EQ(both->images.size(), 1u);
    EXPECT_EQ(both->images.at(logo), QByteArray("PNGDATA"));

    const auto text = build(addStation(1, setUp(false)));
    EXPECT_EQ(text->pageSets.at(0).welcomePageSettings.zoneB.value.toString(),
              QStringLiteral("Hello"));

    const auto unset = build(addStation(1, [](TouchStation& station) {
        PageSet pages;
        pages.welcomePageSettings.zoneA = {Touch::WelcomePageZoneMode::Image, QStringLiteral("x")};
        station.setPageSets({pages});
    }));
    EXPECT_EQ(unset->pageSets.at(0).welcomePageSettings.zoneA.value.toString(),
              QStringLiteral("image://projectImages/00000000-0000-0000-0000-000000000000"));
    EXPECT_TRUE(unset->images.empty());

    // A missing file leaves the image out.
    QFile::remove(file);
    EXPECT_TRUE(build(addStation(1, setUp(true)))->images.empty());
}

TEST_F(StationProjectDataTest, StationSettingsAndProjectLocale)
{
    const auto data = build(addStation(1, [](TouchStation& station) {
        station.setAccessCode(QStringLiteral("007"));
        station.setTheme({QUuid(QStringLiteral("{5f1c2a7e-3b9d-4e60-8a24-71d0c6b3e915}")), 4});
        station.setDefaultSkin(1);
        station.setTaggedSkins({{41, 0}});
        station.setPageNames({{200, QStringLiteral("Moods")}});
        station.setSettingsShortcutVisible(false);
        station.setTagSetDisplayMode(Touch::TagSetDisplayMode::Paginated);
        TouchStation::Bits hidden(50);
        hidden.set(43);
        station.setVisibleTagSets(hidden);
    }));
    EXPECT_EQ(data->accessCode, QStringLiteral("007"));
    EXPECT_EQ(data->themeRevision, 4u);
    EXPECT_EQ(data->defaultSkin, 1);
    EXPECT_EQ(data->tagSkins, (std::map<std::uint32_t, std::uint8_t>{{41, 0}}));
    EXPECT_EQ(data->pageNames.at(200), QStringLiteral("Moods"));
    EXPECT_FALSE(data->settingsShortcutVisible);
    EXPECT_EQ(data->tagSetDisplayMode, Touch::TagSetDisplayMode::Paginated);
    EXPECT_TRUE(data->visibleTagSets.test(43));
    EXPECT_TRUE(data->use12HourClock);
    EXPECT_EQ(data->dateFormat, QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(
        build(addStation(
                  1, [](TouchStation& station) { station.setAccessCode(QStringLiteral("12345")); }))
            ->accessCode,
        QStringLiteral("12345"));
}

TEST_F(StationProjectDataTest, ListedTagSetsAndEveryEvent)
{
    const auto data = build(addStation(1));
    ASSERT_EQ(data->tagSets.size(), 1u);
    const Touch::TagSetEntry& set = data->tagSets.front();
    EXPECT_EQ(set.id, 30u);
    EXPECT_EQ(set.name, QStringLiteral("Set 30"));
    EXPECT_EQ(set.userNumber, 7);
    EXPECT_EQ(set.colour, 0x123456u);
    EXPECT_TRUE(set.manualOverrideAllowed);
    ASSERT_EQ(set.tags.size(), 2u);
    EXPECT_EQ(set.tags[0].id, 42u);
    EXPECT_EQ(set.tags[0].name, QStringLiteral("Closed"));
    EXPECT_EQ(set.tags[1].userNumber, 1);
    ASSERT_EQ(data->events.size(), 2u);
    EXPECT_EQ(data->events[0].eventId, 60u);
    EXPECT_EQ(data->events[0].targetKind, 1);
    EXPECT_EQ(data->events[0].targetId, 10);
    EXPECT_TRUE(data->events[0].recurring);
    EXPECT_EQ(data->events[1].targetKind, 2);
    EXPECT_FALSE(data->events[1].recurring);
    EXPECT_EQ(buildTagSetList(dbId).size(), 1u);
}

} // namespace
